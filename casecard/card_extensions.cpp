#include "casecard/card_extensions.h"

#include <vector>

namespace karmo {

namespace {

std::vector<CaseCardExtensionsFunction>& fillers() {
    static std::vector<CaseCardExtensionsFunction> list;
    return list;
}

}  // namespace

void CaseCardExtensions::setButtonAction(const QString& button, ButtonAction action) {
    buttons_.insert(button, std::move(action));
}

void CaseCardExtensions::setTabPage(const QString& tab, TabPage page) {
    tabs_.insert(tab, std::move(page));
}

const CaseCardExtensions& CaseCardExtensions::registered() {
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

const CaseCardExtensions::TabPage* CaseCardExtensions::tabPage(const QString& tab) const {
    const auto it = tabs_.constFind(tab);
    return it == tabs_.constEnd() ? nullptr : &*it;
}

bool RegisterCaseCardExtensions(CaseCardExtensionsFunction fill) {
    fillers().push_back(fill);
    return true;
}

}  // namespace karmo
