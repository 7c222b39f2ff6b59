#include "core/plugin/built_ahead.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"

namespace karmo {

namespace {

// What a window was built for: the user and the database of the session then.
struct BuiltFor {
    int userId = 0;
    QString userName;
    QString database;
    bool operator==(const BuiltFor&) const = default;
};

BuiltFor builtFor(const Session& s) {
    return {s.CurrentUser.UserId, s.CurrentUser.UserName, s.db.location().file};
}

// Keeps the one window of its kind of a main window; a child of that window, so it goes with it.
class Keeper : public QObject {
  public:
    Keeper(const QString& name, WindowBuiltAhead::Build build, WindowBuiltAhead::Warm warm, CommandContext& c,
           QWidget* owner)
        : QObject(owner),
          build_(std::move(build)),
          warm_(std::move(warm)),
          session_(c.session),
          main_(c.main),
          owner_(owner) {
        setObjectName(name);
    }
    ~Keeper() override { delete window_.data(); }

    bool serves(const CommandContext& c) const { return &c.session == &session_ && &c.main == &main_; }
    QWidget* ready() const { return window_.data(); }

    void prepareWhenIdle() {
        if (scheduled_)
            return;
        scheduled_ = true;
        QTimer::singleShot(0, this, [this] {
            scheduled_ = false;
            prepare();
        });
    }

    QWidget* take(QWidget* parent) {
        if (window_ && builtFor_ != builtFor(session_))
            drop();
        QWidget* window = window_.data();
        if (!window)
            return nullptr;
        window->removeEventFilter(this);
        window_.clear();
        window->setParent(parent, window->windowFlags());
        return window;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Texts a window built in code stay in the old language: a new one is built.
        if (watched == window_.data() && event->type() == QEvent::LanguageChange) {
            window_->removeEventFilter(this);
            window_->deleteLater();  // the window is handling the event
            window_.clear();
            prepareWhenIdle();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void prepare() {
        if (window_ && builtFor_ == builtFor(session_))
            return;
        drop();
        CommandContext context(session_, owner_, main_);
        const BuiltFor now = builtFor(session_);
        // Once for a session's user and database: what it does stays with them.
        if (warm_ && (!warmedFor_ || *warmedFor_ != now)) {
            warm_(session_);
            warmedFor_ = now;
        }
        builtFor_ = now;
        window_ = build_(context, owner_);
        window_->installEventFilter(this);
    }

    void drop() {
        delete window_.data();
        window_.clear();
    }

    const WindowBuiltAhead::Build build_;
    const WindowBuiltAhead::Warm warm_;
    Session& session_;
    MainWindowServices& main_;
    QWidget* owner_;
    QPointer<QWidget> window_;
    BuiltFor builtFor_;
    std::optional<BuiltFor> warmedFor_;
    bool scheduled_ = false;
};

// The keeper of `name` of the main window behind `c`. nullptr where the window host has no owner,
// where none was made yet, or where the one made serves another session.
Keeper* keeperOf(const QString& name, CommandContext& c) {
    QWidget* owner = c.host.owner();
    if (!owner)
        return nullptr;
    auto* found = dynamic_cast<Keeper*>(owner->findChild<QObject*>(name, Qt::FindDirectChildrenOnly));
    return found && found->serves(c) ? found : nullptr;
}

}  // namespace

WindowBuiltAhead::WindowBuiltAhead(QString name, Build build, Warm warm)
    : name_(std::move(name)), build_(std::move(build)), warm_(std::move(warm)) {}

void WindowBuiltAhead::prepareWhenIdle(CommandContext& c) const {
    Keeper* keeper = keeperOf(name_, c);
    QWidget* owner = c.host.owner();
    if (!keeper && owner && !owner->findChild<QObject*>(name_, Qt::FindDirectChildrenOnly))
        keeper = new Keeper(name_, build_, warm_, c, owner);
    if (keeper)
        keeper->prepareWhenIdle();
}

QWidget* WindowBuiltAhead::forOpening(CommandContext& c) const {
    Keeper* keeper = keeperOf(name_, c);
    if (QWidget* ready = keeper ? keeper->take(c.parent) : nullptr)
        return ready;
    return build_(c, c.parent);
}

void WindowBuiltAhead::release(CommandContext& c, QWidget* window) const {
    prepareWhenIdle(c);
    if (keeperOf(name_, c))
        window->deleteLater();
    else
        delete window;
}

QWidget* WindowBuiltAhead::ready(CommandContext& c) const {
    Keeper* keeper = keeperOf(name_, c);
    return keeper ? keeper->ready() : nullptr;
}

}  // namespace karmo
