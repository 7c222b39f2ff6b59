// The main menu's code lists of the owners and patients: species, breeds, sex codes, cadastral
// areas and postcodes, each opened for maintenance.
#include "clients/breeds_form.h"
#include "clients/postcodes_form.h"
#include "clients/species_form.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/openers.h"

namespace karmo {

namespace {

// Opened for maintenance (the windows' default pick mode 0, all breeds).
template <class Window>
Opener clientsCodeListOpener(const char* item, const char* window) {
    return {QLatin1String(item),
            QLatin1String(window),
            Opener::Life::PerUse,
            {},
            [](CommandContext& c) {
                Window list(c.session, c.parent);
                ShowCentredModal(c, list);
                return false;
            },
            {}};
}

}  // namespace

KARMO_REGISTER_OPENERS(Subsystem::Clients,
                       {
                           clientsCodeListOpener<TfDruhy>("DruhyZvirat", "TfDruhy"),
                           clientsCodeListOpener<TfPlemena>("CiselnikPlemen", "TfPlemena"),
                           clientsCodeListOpener<TfSexy>("CiselnikPohlavi", "TfSexy"),
                           clientsCodeListOpener<TfCisKatastru>("CiselnikKatastru", "TfCisKatastru"),
                           clientsCodeListOpener<TfCisPSC>("CiselnikPSC", "TfCisPSC"),
                       });

}  // namespace karmo
