// The vaccination and deworming windows: the packages, as the case card books one at its visit and
// the cost estimate picks one, and the record of a treatment given elsewhere, from the patient card.
#include "clinical/vaccination_windows.h"

#include "clinical/external_treatment_dialog.h"
#include "clinical/vaccination_form.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/windows.h"

namespace karmo {

std::optional<clinical::VaccinationResult> OpenVaccinationWindow(CommandContext& c,
                                                                 const clinical::VaccinationRequest& r) {
    // A booking goes onto the visit the program works on, and onto no other.
    if (r.bookOnVisit && (r.visitId <= 0 || r.visitId != c.session.CurrentVisitId))
        return std::nullopt;
    TfOckovani form(c, c.parent);
    form.Deworming = r.deworming;
    form.BookAtVisit = r.bookOnVisit;
    form.Record = r.record;
    form.FormShow();
    ShowCentredModal(c, form);
    if (form.Booked)
        return clinical::VaccinationResult{.booked = true};
    if (!form.PackageText.isEmpty())
        return clinical::VaccinationResult{.packageText = form.PackageText};
    return std::nullopt;
}

std::optional<Nothing> OpenExternalTreatmentWindow(CommandContext& c,
                                                   const clinical::ExternalTreatmentRequest& r) {
    TfExVakcinace dialog(c, c.parent);
    dialog.Vaccination = r.kind == clinical::ExternalTreatmentKind::Vaccination;
    dialog.PatientId = r.patientId;
    dialog.FormShow();
    ShowCentredModal(c, dialog);
    return Nothing{};
}

KARMO_REGISTER_WINDOWS(Subsystem::Clinical, [](SubsystemWindows& w) {
    w.add(clinical::Vaccination, OpenVaccinationWindow);
    w.add(clinical::ExternalTreatment, OpenExternalTreatmentWindow);
});

}  // namespace karmo
