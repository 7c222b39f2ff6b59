/*
 * Carries out the ward's actions: opening an animal's card or admission form, opening its case,
 * and admitting a new patient. The first two take the ids from a ward row and move the card index
 * there before opening anything, while an admission starts from the session's current owner. The
 * card index is refreshed after a save.
 */
#include "clinical/hospital_actions.h"

#include "casecard/api.h"
#include "clients/windows.h"
#include "clinical/admission.h"
#include "clinical/admission_form.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/plugin/commands.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// A NULL or missing field reads as 0.
int wardRowId(const QSqlRecord& row, const char* field) {
    return row.value(QLatin1String(field)).toInt();
}

}  // namespace

bool OpenWardAnimalCard(CommandContext& c, const QSqlRecord& row, bool admissionForm,
                        bool numberFromPatientNumber) {
    Session& s = c.session;
    const int owner = wardRowId(row, "MAJITEL");
    const int patient = wardRowId(row, "PACIENT");
    // The card index stays on this animal even if the window is then cancelled.
    c.main.moveCardIndexTo(owner, patient);
    bool saved = false;
    if (admissionForm) {
        const auto request = AdmissionEditRequest(s, owner, patient, numberFromPatientNumber);
        if (!request)
            return false;
        saved = TfZvPrijem::run(c, *request).has_value();
    } else {
        saved = c.windows.open(clients::PatientCard, c, {owner, patient}).value_or(false);
    }
    if (saved)
        c.main.refreshCardIndex();
    return saved;
}

bool OpenWardCase(CommandContext& c, const QSqlRecord& row) {
    Session& s = c.session;
    if (!HasRight(s, RightTreat))
        return false;
    // KartaPripBtnClick receives just the context and no ids, so the card index must already stand
    // on the case and the visit be reset before it is called.
    if (!c.main.moveCardIndexTo(wardRowId(row, "MAJITEL"), wardRowId(row, "PACIENT"), wardRowId(row, "ID")))
        return false;
    s.CurrentVisitId = 0;
    KartaPripBtnClick(c);
    return true;
}

std::optional<int> AdmitToWard(CommandContext& c) {
    Session& s = c.session;
    if (s.ReadOnlyUser)
        return std::nullopt;
    // An id of 0 or below counts as no owner chosen, and the form is not opened.
    if (s.CurrentOwner.Id <= 0) {
        s.ui.message(Severity::Error, tr("Před zapsáním nového pacienta vyberte nejdříve majitele."));
        return std::nullopt;
    }
    clinical::AdmissionRequest request;
    request.isNew = true;
    request.admit = true;
    request.ownerId = s.CurrentOwner.Id;
    request.ownerName = s.CurrentOwner.Surname + u' ' + s.CurrentOwner.FirstName;
    const auto saved = TfZvPrijem::run(c, request);
    if (!saved)
        return std::nullopt;
    c.main.refreshCardIndex();
    c.main.refreshAppointments();
    return saved->caseId;
}

}  // namespace karmo
