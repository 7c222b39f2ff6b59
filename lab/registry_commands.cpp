// The registrations of an animal: the pet-passport registry and the chip registration as the
// patient card and the main menu open them.
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/users/rights_check.h"
#include "lab/passport_registration_form.h"
#include "lab/rfid_registration.h"
#include "lab/rfid_registration_dialog.h"
#include "lab/windows.h"

namespace karmo {

namespace {

// The registry learns the practice's owner and animal: any account but the read-only one, as the
// patient card that opens it.
std::optional<Nothing> rcOpenPassportRegistration(CommandContext& c, const lab::PassportRegistrationRequest& r) {
    if (c.session.ReadOnlyUser || !RightsGrant(c.session.CurrentUser.Rights, 0))
        return std::nullopt;
    TfRegPasu form(c.session, r, c.parent);
    form.FormShow();
    ShowCentredModal(c, form);
    return Nothing{};
}

std::optional<Nothing> rcOpenRfidRegistration(CommandContext& c, const lab::RfidRegistrationRequest& r) {
    TfRegRFID form(c.session, r, c.parent);
    form.FormShow();
    ShowCentredModal(c, form);
    return Nothing{};
}

// "Registrace do registrů zvířat": the animal selected in the card index.
void rcRegKarta(CommandContext& c) {
    if (c.session.CurrentPatient.Id <= 0) {
        c.session.ui.message(Severity::Information, tr("Vyberte nejdříve pacienta!"));
        return;
    }
    const auto animal = RfidPrefillOfCurrentPatient(c.session);
    if (!animal)
        return;
    c.windows.open(lab::RfidRegistration, c, *animal);
}

}  // namespace

KARMO_REGISTER_WINDOWS(Subsystem::Lab, [](SubsystemWindows& w) {
    w.add(lab::PassportRegistration, rcOpenPassportRegistration);
    w.add(lab::RfidRegistration, rcOpenRfidRegistration);
});

// The statistics menu tags the registration as its own item; it works on the selected animal.
KARMO_REGISTER_COMMANDS(Subsystem::Statistics, [](SubsystemCommands& r) { r.add("RegKarta", rcRegKarta); });

}  // namespace karmo
