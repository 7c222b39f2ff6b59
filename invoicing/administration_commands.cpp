// The list of veterinary administrations, as the main menu and the composer open it.
#include <QCoreApplication>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/openers.h"
#include "invoicing/administrations.h"
#include "invoicing/administrations_list.h"
#include "invoicing/windows.h"

namespace karmo {

namespace {

bool mayMaintain(CommandContext& c) {
    if (MayMaintainAdministrations(c.session))
        return true;
    c.session.ui.message(Severity::Warning,
                         QCoreApplication::translate("karmo::Tfmain", "Nemáte oprávnění pro tuto operaci!"));
    return false;
}

}  // namespace

KARMO_REGISTER_OPENERS(Subsystem::Invoicing, {
                                                 {"miOVSky",
                                                  "TfOVSky",
                                                  Opener::Life::PerUse,
                                                  mayMaintain,
                                                  [](CommandContext& c) {
                                                      TfOVSky list(c.session, c.parent);
                                                      list.PickMode = false;
                                                      list.FormShow();
                                                      ShowCentredModal(c, list);
                                                      return false;
                                                  },
                                                  {}},
                                             });

// The composer's payer button picks from the list; picking needs no right of its own.
KARMO_REGISTER_WINDOWS(Subsystem::Invoicing, [](SubsystemWindows& w) {
    w.add<Nothing, invoicing::AdministrationPick>(invoicing::AdministrationList,
                                                  [](CommandContext& c, const Nothing&) {
                                                      TfOVSky list(c.session, c.parent);
                                                      list.PickMode = true;
                                                      list.FormShow();
                                                      ShowCentredModal(c, list);
                                                      return list.pick();
                                                  });
});

}  // namespace karmo
