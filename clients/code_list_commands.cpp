// The main menu's code lists of the owners and patients: species, breeds, sex codes, cadastral
// areas and postcodes, each opened for maintenance.
#include "clients/breeds_form.h"
#include "clients/postcodes_form.h"
#include "clients/species_form.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"

namespace karmo {

namespace {

template <class Window>
Command openClientsCodeList() {
    return [](CommandContext& c) {
        Window window(c.session, c.parent);
        c.session.ui.runModal(window);
    };
}

}  // namespace

KARMO_REGISTER_COMMANDS(Subsystem::Clients, [](SubsystemCommands& r) {
    r.add("DruhyZvirat", openClientsCodeList<TfDruhy>());
    r.add("CiselnikPlemen", openClientsCodeList<TfPlemena>());
    r.add("CiselnikPohlavi", openClientsCodeList<TfSexy>());
    r.add("CiselnikKatastru", openClientsCodeList<TfCisKatastru>());
    r.add("CiselnikPSC", openClientsCodeList<TfCisPSC>());
});

}  // namespace karmo
