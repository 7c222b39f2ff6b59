// The owner register of the main menu and the owner windows other subsystems open by name.
#include "clients/owner_card.h"
#include "clients/owners_list.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"

namespace karmo {

KARMO_REGISTER_COMMANDS(Subsystem::Clients, [](SubsystemCommands& r) {
    // The register may change owners the card index shows, so the card index is read again.
    r.add("RegistrMajitelu", [](CommandContext& c) {
        {
            TfMajitele list(c.session, c.parent);
            list.PickMode = false;
            list.FormShow();
            c.session.ui.runModal(list);
        }
        c.main.refreshCardIndex();
    });
    // DialogId 0 opens the card for a new owner; DialogOk and DialogId tell the opener what was saved.
    r.addWindow("TfMajitel", [](CommandContext& c) {
        c.session.DialogOk = RunOwnerCard(c.session, c.parent, c.session.DialogId);
    });
    r.addWindow("TfMajitele",
                [](CommandContext& c) { c.session.DialogOk = RunOwnerPick(c.session, c.parent); });
});

}  // namespace karmo
