// The owner register of the main menu, and the owner card and register as other windows open them.
#include "clients/owner_card_form.h"
#include "clients/owners_list.h"
#include "clients/windows.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"

namespace karmo {

KARMO_REGISTER_COMMANDS(Subsystem::Clients, [](SubsystemCommands& r) {
    // The register may change owners the card index shows, so the card index is read again.
    r.add("RegistrMajitelu", [](CommandContext& c) {
        TfMajitele* list = OwnerRegisterForOpening(c);
        list->PickMode = false;
        list->FormShow();
        c.session.ui.runModal(*list);
        ReleaseOwnerRegister(c, list);
        c.main.refreshCardIndex();
    });
});

KARMO_REGISTER_WINDOWS(Subsystem::Clients, [](SubsystemWindows& w) {
    w.add<clients::OwnerCardRequest, int>(clients::OwnerCard,
                                          [](CommandContext& c, const clients::OwnerCardRequest& r) {
                                              return RunOwnerCard(c.session, c.parent, r.ownerId);
                                          });
    w.add<Nothing, clients::PickedOwner>(clients::OwnerRegister,
                                         [](CommandContext& c, const Nothing&) { return RunOwnerPick(c); });
});

}  // namespace karmo
