// The drug code list and the emergency surcharges, as the main menu and other windows open them.
#include <QCoreApplication>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/users/rights_check.h"
#include "items/drug_code_list.h"
#include "items/surcharges_dialog.h"
#include "items/windows.h"

namespace karmo {

namespace {

constexpr int kDrugCodeListRight = 1;
constexpr int kSurchargesRight = 0x18;

bool drugCommandsRight(CommandContext& c, int mask) {
    if (HasRight(c.session, mask))
        return true;
    c.session.ui.message(Severity::Warning,
                         QCoreApplication::translate("karmo::Tfmain", "Nemáte oprávnění pro tuto operaci!"));
    return false;
}

}  // namespace

KARMO_REGISTER_OPENERS(Subsystem::Items,
                       {
                           {"CiselnikLeku",
                            "TfCisLeku",
                            Opener::Life::LongLived,
                            [](CommandContext& c) { return drugCommandsRight(c, kDrugCodeListRight); },
                            [](CommandContext& c) {
                                TfCisLeku& list = DrugCodeList(c.host, c.session);
                                list.PickMode = false;
                                list.BulkPick = false;
                                list.BulkTarget = nullptr;
                                list.prepare();
                                ShowLongLivedModal(c, list);
                                return false;
                            },
                            {}},
                           {"Priplatky",
                            "TfPriplatky",
                            Opener::Life::PerUse,
                            [](CommandContext& c) { return drugCommandsRight(c, kSurchargesRight); },
                            [](CommandContext& c) {
                                TfPriplatky window(c.session, c.parent);
                                window.FormShow();
                                ShowCentredModal(c, window);
                                return false;
                            },
                            {}},
                       });

// The drug code list opened by another window to pick one drug.
KARMO_REGISTER_WINDOWS(Subsystem::Items, [](SubsystemWindows& w) {
    w.add<Nothing, items::CodeListPick>(items::DrugCodeList, [](CommandContext& c, const Nothing&) {
        if (!drugCommandsRight(c, kDrugCodeListRight))
            return std::optional<items::CodeListPick>();
        return PickFromDrugCodeList(c.host, c.session);
    });
});

}  // namespace karmo
