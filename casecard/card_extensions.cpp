/*
 * Collects what other subsystems attach to the case card, actions for its buttons and pages for
 * its tabs, each looked up by name. RegisterCaseCardExtensions only queues a function; the first
 * call of registered() runs the queue in order on one set, which is const from then on. Lookups on
 * that set give nullptr or false for a name nobody filled.
 */
#include "casecard/card_extensions.h"

#include <QtGlobal>
#include <vector>

#include "core/base/session.h"
#include "core/plugin/commands.h"

namespace karmo {

namespace {

std::vector<CaseCardExtensionsFunction>& fillers() {
    // A local static is built on first use, so registrations made by other files' static
    // initialisers find the list ready in whatever order they run.
    static std::vector<CaseCardExtensionsFunction> list;
    return list;
}

}  // namespace

bool CaseCardExtensions::setButtonAction(const QString& button, ButtonAction action,
                                         ButtonAvailable available) {
    if (!action || buttons_.contains(button)) {
        qWarning("The case card's button %s is filled already; the second filling is refused.",
                 qPrintable(button));
        return false;
    }
    buttons_.insert(button, std::move(action));
    if (available)
        available_.insert(button, std::move(available));
    return true;
}

bool CaseCardExtensions::setTabPage(const QString& tab, TabPage page) {
    if (!page || tabs_.contains(tab)) {
        qWarning("The case card's tab %s is filled already; the second filling is refused.", qPrintable(tab));
        return false;
    }
    tabs_.insert(tab, std::move(page));
    return true;
}

bool CaseCardExtensions::setTabPage(const QString& tab, TabPage build, TabPage fill) {
    if (!build)
        return setTabPage(tab, TabPage());  // refused, as an empty page is
    // The fill step goes first because the one-step overload refuses empty pages and filled tabs;
    // a build step is thus kept only for a tab that has a fill step.
    if (!setTabPage(tab, std::move(fill)))
        return false;
    builds_.insert(tab, std::move(build));
    return true;
}

const CaseCardExtensions& CaseCardExtensions::registered() {
    // Runs once; a function registered after this first call never reaches the set.
    static const CaseCardExtensions all = [] {
        CaseCardExtensions r;
        for (CaseCardExtensionsFunction fill : fillers())
            fill(r);
        return r;
    }();
    return all;
}

const CaseCardExtensions::ButtonAction* CaseCardExtensions::buttonAction(const QString& button) const {
    const auto it = buttons_.constFind(button);
    return it == buttons_.constEnd() ? nullptr : &*it;
}

bool CaseCardExtensions::buttonAvailable(const QString& button, CommandContext& context) const {
    if (!buttons_.contains(button))
        return false;
    const auto it = available_.constFind(button);
    return it == available_.constEnd() || (*it)(context);
}

const CaseCardExtensions::TabPage* CaseCardExtensions::tabPage(const QString& tab) const {
    const auto it = tabs_.constFind(tab);
    return it == tabs_.constEnd() ? nullptr : &*it;
}

const CaseCardExtensions::TabPage* CaseCardExtensions::tabBuild(const QString& tab) const {
    const auto it = builds_.constFind(tab);
    return it == builds_.constEnd() ? nullptr : &*it;
}

bool RegisterCaseCardExtensions(CaseCardExtensionsFunction fill) {
    fillers().push_back(fill);
    return true;
}

}  // namespace karmo
