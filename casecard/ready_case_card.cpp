#include "casecard/ready_case_card.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <optional>

#include "casecard/case_card.h"
#include "casecard/case_card_window.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"

namespace karmo {

namespace {

const QString kReadyCardKeeperName = QStringLiteral("ReadyCaseCard");

// What a card was built for: the user and the database of the session then.
struct ReadyCardBuiltFor {
    int userId = 0;
    QString userName;
    QString database;
    bool operator==(const ReadyCardBuiltFor&) const = default;
};

ReadyCardBuiltFor readyCardBuiltFor(const Session& s) {
    return {s.CurrentUser.UserId, s.CurrentUser.UserName, s.db.location().file};
}

// Keeps the one card of a main window; a child of that window, so it goes with it.
class ReadyCardKeeper : public QObject {
  public:
    ReadyCardKeeper(CommandContext& c, QWidget* owner)
        : QObject(owner), session_(c.session), main_(c.main), owner_(owner) {
        setObjectName(kReadyCardKeeperName);
    }
    ~ReadyCardKeeper() override { delete card_.data(); }

    bool serves(const CommandContext& c) const { return &c.session == &session_ && &c.main == &main_; }
    TfKartaPripadu* ready() const { return card_.data(); }

    void prepareWhenIdle() {
        if (scheduled_)
            return;
        scheduled_ = true;
        QTimer::singleShot(0, this, [this] {
            scheduled_ = false;
            prepare();
        });
    }

    TfKartaPripadu* take(QWidget* parent) {
        if (card_ && builtFor_ != readyCardBuiltFor(session_))
            drop();
        TfKartaPripadu* card = card_.data();
        if (!card)
            return nullptr;
        card->removeEventFilter(this);
        card_.clear();
        card->setParent(parent, card->windowFlags());
        return card;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The texts the card's tabs built in code stay in the old language: a new card is built.
        if (watched == card_.data() && event->type() == QEvent::LanguageChange) {
            card_->removeEventFilter(this);
            card_->deleteLater();  // the card is handling the event
            card_.clear();
            prepareWhenIdle();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void prepare() {
        if (card_ && builtFor_ == readyCardBuiltFor(session_))
            return;
        drop();
        CommandContext context(session_, owner_, main_);
        const ReadyCardBuiltFor now = readyCardBuiltFor(session_);
        // Once for a session's user and database: the engine keeps what it compiled for them.
        if (!readsPreparedFor_ || *readsPreparedFor_ != now) {
            PrepareCardOpeningReads(session_);
            readsPreparedFor_ = now;
        }
        builtFor_ = now;
        card_ = new TfKartaPripadu(context, owner_);
        card_->installEventFilter(this);
    }

    void drop() {
        delete card_.data();
        card_.clear();
    }

    Session& session_;
    MainWindowServices& main_;
    QWidget* owner_;
    QPointer<TfKartaPripadu> card_;
    ReadyCardBuiltFor builtFor_;
    std::optional<ReadyCardBuiltFor> readsPreparedFor_;
    bool scheduled_ = false;
};

// The keeper of the main window behind `c`; made when `make` says so. nullptr where the window
// host has no owner, or the keeper there serves another session.
ReadyCardKeeper* readyCardKeeperOf(CommandContext& c, bool make) {
    QWidget* owner = c.host.owner();
    if (!owner)
        return nullptr;
    if (auto* found = dynamic_cast<ReadyCardKeeper*>(
            owner->findChild<QObject*>(kReadyCardKeeperName, Qt::FindDirectChildrenOnly)))
        return found->serves(c) ? found : nullptr;
    return make ? new ReadyCardKeeper(c, owner) : nullptr;
}

}  // namespace

void PrepareCaseCardWhenIdle(CommandContext& c) {
    if (ReadyCardKeeper* keeper = readyCardKeeperOf(c, true))
        keeper->prepareWhenIdle();
}

TfKartaPripadu* CaseCardForOpening(CommandContext& c) {
    ReadyCardKeeper* keeper = readyCardKeeperOf(c, false);
    if (TfKartaPripadu* ready = keeper ? keeper->take(c.parent) : nullptr)
        return ready;
    return new TfKartaPripadu(c, c.parent);
}

void ReleaseCaseCard(CommandContext& c, TfKartaPripadu* card) {
    PrepareCaseCardWhenIdle(c);
    if (readyCardKeeperOf(c, false))
        card->deleteLater();
    else
        delete card;
}

QWidget* ReadyCaseCard(CommandContext& c) {
    ReadyCardKeeper* keeper = readyCardKeeperOf(c, false);
    return keeper ? keeper->ready() : nullptr;
}

}  // namespace karmo
