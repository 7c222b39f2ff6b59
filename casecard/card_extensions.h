#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

#include "core/plugin/registration.h"

class QObject;
class QWidget;

namespace karmo {

class Session;
struct CardVisit;
struct CommandContext;

// What a button or tab of another subsystem sees of the case card it sits on.
class CaseCardView {
  public:
    virtual ~CaseCardView() = default;
    // The card itself: the parent of the windows a tab opens, and the owner of its named controls.
    virtual QWidget* widget() = 0;
    // The visit the card shows; 0 when none.
    virtual int currentVisitId() const = 0;
    // The case's visits as the card lists them, newest first.
    virtual const QList<CardVisit>& visits() const = 0;
    // Reads the visits again (after something outside the card changed them), keeping the selected one.
    virtual void reloadVisits() = 0;
    // Saves what was edited in the record of the selected visit.
    virtual void saveRecord() = 0;
    // A diagnosis picked for the case (the diagnosis list behind "Diagnóza"): it names the case
    // and goes into the record.
    virtual void diagnosisPicked(const QString& name) = 0;
    // Calls `then(visitId)` whenever the card shows another visit (0: none), while `receiver` lives.
    virtual void whenVisitSelected(QObject* receiver, std::function<void(int visitId)> then) = 0;
    // Calls `then` when the card closes, while `receiver` lives.
    virtual void whenClosed(QObject* receiver, std::function<void()> then) = 0;
    // Calls `then` after the card made another store current ("Změna skladu"), while `receiver`
    // lives.
    virtual void whenStoreSwitched(QObject* receiver, std::function<void()> then) = 0;
};

// What a subsystem adds to the case card from its own files: the action behind one of the card's
// buttons, or the page of one of its tabs. The card has every such button and tab in its layout;
// one that nobody filled stays disabled. A button or tab is filled once: a second registration of
// it is refused with a warning.
//
//     KARMO_REGISTER_CASE_CARD_EXTENSIONS([](CaseCardExtensions& r) {
//         r.setButtonAction("UctenkaBtn", [](CommandContext& c, CaseCardView& card) { ... });
//     });
//
// The context given is the card's: its parent is the card, so the windows opened through it are
// the card's children.
class CaseCardExtensions {
  public:
    using ButtonAction = std::function<void(CommandContext& context, CaseCardView& card)>;
    // Whether the action can run at all on the card's context (e.g. the window it opens is
    // registered); a button whose action cannot stays disabled whatever the card's rules say.
    using ButtonAvailable = std::function<bool(CommandContext& context)>;
    // Builds the content of a tab page inside `page` and reads what it shows; run when the tab
    // is first shown.
    using TabPage = std::function<void(CommandContext& context, CaseCardView& card, QWidget* page)>;

    // false (with a warning) when the button or tab was filled already. Without `available` the
    // action can always run.
    bool setButtonAction(const QString& button, ButtonAction action, ButtonAvailable available = {});
    bool setTabPage(const QString& tab, TabPage page);
    // A page in two steps, for a page of the tab most openings show: `build` makes its widgets
    // with the card, which may be built ahead before anybody knows the case it will show, so it
    // reads nothing and takes nothing from the session's state; `fill` reads what the page shows
    // when its tab is first shown.
    bool setTabPage(const QString& tab, TabPage build, TabPage fill);

    // The one set the registrations of the program filled.
    static const CaseCardExtensions& registered();

    const ButtonAction* buttonAction(const QString& button) const;
    // Whether the button is filled and its action can run on `context`.
    bool buttonAvailable(const QString& button, CommandContext& context) const;
    // What fills the tab when it is first shown; for a page in two steps, its `fill`.
    const TabPage* tabPage(const QString& tab) const;
    // The `build` of a page in two steps; nullptr for a page built when its tab is first shown.
    const TabPage* tabBuild(const QString& tab) const;

  private:
    QHash<QString, ButtonAction> buttons_;
    QHash<QString, ButtonAvailable> available_;
    QHash<QString, TabPage> tabs_;
    QHash<QString, TabPage> builds_;
};

using CaseCardExtensionsFunction = void (*)(CaseCardExtensions&);
// Registers a function that fills the extensions; run once, when the card first asks.
bool RegisterCaseCardExtensions(CaseCardExtensionsFunction fill);

}  // namespace karmo

#define KARMO_REGISTER_CASE_CARD_EXTENSIONS(fn)                                                       \
    namespace {                                                                                       \
    const bool KARMO_UNIQUE_NAME(karmoCaseCardExtensions_) = ::karmo::RegisterCaseCardExtensions(fn); \
    }
