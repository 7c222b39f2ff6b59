#pragma once

#include <QHash>
#include <QString>
#include <functional>

#include "core/plugin/registration.h"

class QWidget;

namespace karmo {

class Session;

// What a subsystem adds to the case card from its own files: the action behind one of the card's
// buttons, or the page of one of its tabs. The card has every such button and tab in its layout;
// one that nobody filled stays disabled.
//
//     KARMO_REGISTER_CASE_CARD_EXTENSIONS([](CaseCardExtensions& r) {
//         r.setButtonAction("UctenkaBtn", [](Session& s, QWidget* card) { ... });
//     });
class CaseCardExtensions {
  public:
    using ButtonAction = std::function<void(Session& session, QWidget* card)>;
    // Builds the content of a tab page inside `page` when the card is created.
    using TabPage = std::function<void(Session& session, QWidget* page)>;

    void setButtonAction(const QString& button, ButtonAction action);
    void setTabPage(const QString& tab, TabPage page);

    // The one set the registrations of the program filled.
    static const CaseCardExtensions& registered();

    const ButtonAction* buttonAction(const QString& button) const;
    const TabPage* tabPage(const QString& tab) const;

  private:
    QHash<QString, ButtonAction> buttons_;
    QHash<QString, TabPage> tabs_;
};

using CaseCardExtensionsFunction = void (*)(CaseCardExtensions&);
// Registers a function that fills the extensions; run once, when the card first asks.
bool RegisterCaseCardExtensions(CaseCardExtensionsFunction fill);

}  // namespace karmo

#define KARMO_REGISTER_CASE_CARD_EXTENSIONS(fn)                                                       \
    namespace {                                                                                       \
    const bool KARMO_UNIQUE_NAME(karmoCaseCardExtensions_) = ::karmo::RegisterCaseCardExtensions(fn); \
    }
