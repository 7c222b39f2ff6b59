// The commands on the animal selected in the card index: its card, and its medical documentation
// previewed or exported; and the windows other subsystems open for the current patient: the
// patient card and the documentation of the whole patient or the current case.
#include <QCoreApplication>
#include <QWidget>

#include "casecard/api.h"
#include "clients/card_index.h"
#include "clients/card_index_panel.h"
#include "clients/patient_card.h"
#include "clients/patient_card_form.h"
#include "clients/windows.h"
#include "clinical/windows.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/plugin/commands.h"
#include "core/report/preview_form.h"

namespace karmo {

namespace {

class PatientCardCommandTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::PatientCardCommandTexts)
};

CardIndexPanel* pccCardIndex(CommandContext& c) {
    return c.parent ? c.parent->findChild<CardIndexPanel*>() : nullptr;
}

void pccFocusPatients(CommandContext& c) {
    if (CardIndexPanel* panel = pccCardIndex(c))
        panel->focusPatientGrid();
}

// The card of the selected animal; with admissions on, the admission form, when there is one.
void pKartaClick(CommandContext& c) {
    Session& s = c.session;
    if (!s.LoggedIn)
        return;
    const int patient = s.CurrentPatient.Id;
    if (patient <= 0) {
        s.ui.message(Severity::Error, PatientCardCommandTexts::tr("Vyberte nejdříve pacienta!"));
        pccFocusPatients(c);
        return;
    }
    bool changed = false;
    if (s.Settings.AdmissionMode) {
        changed = c.windows.has(clinical::Admission) &&
                  c.windows.open(clinical::Admission, c, AdmissionOfPatient(s, s.CurrentOwner.Id, patient))
                      .has_value();
    } else {
        changed = OpenPatientCard(c, {s.CurrentOwner.Id, patient}).value_or(false);
    }
    if (changed) {
        if (CardIndexPanel* panel = pccCardIndex(c)) {
            panel->cardIndex().reload();
            panel->cardIndex().locatePatient(patient);
        }
    }
    pccFocusPatients(c);
}

// Whether a logged-in user has an animal selected; says so when none is.
bool pccPatientChosen(Session& s) {
    if (!s.LoggedIn)
        return false;
    if (s.CurrentPatient.Id <= 0) {
        s.ui.message(Severity::Information, PatientCardCommandTexts::tr("Vyberte nejdříve pacienta!"));
        return false;
    }
    return true;
}

// The documentation of the current patient, of all his cases or of the current one, previewed.
void pccPreviewDocumentation(Session& s, clients::DocumentationScope scope) {
    CaseDocumentationReport report(s, scope == clients::DocumentationScope::WholePatient);
    PreviewReport(s, report);
}

// The documentation of every visit of the selected animal, previewed.
void eDokumentClick(CommandContext& c) {
    Session& s = c.session;
    if (!pccPatientChosen(s))
        return;
    const auto anyCase = s.db.selectFirst(
        Sql("SELECT FIRST 1 id FROM pripady WHERE pacient = :p").bind("p", s.CurrentPatient.Id));
    if (!anyCase)
        return;
    if (!*anyCase) {
        s.ui.message(Severity::Information,
                     PatientCardCommandTexts::tr("Vybraný pacient ještě nemá žádnou dokumentaci."));
    } else {
        pccPreviewDocumentation(s, clients::DocumentationScope::WholePatient);
    }
    pccFocusPatients(c);
}

// The same documentation as a rich-text file.
void ExpDocClick(CommandContext& c) {
    Session& s = c.session;
    if (!pccPatientChosen(s))
        return;
    ExportCaseDocumentation(s);
}

}  // namespace

KARMO_REGISTER_COMMANDS(Subsystem::Clients, [](SubsystemCommands& r) {
    r.add(QStringLiteral("pKarta"), &pKartaClick);
    r.add(QStringLiteral("eDokument"), &eDokumentClick);
    r.add(QStringLiteral("ExpDoc"), &ExpDocClick);
});

KARMO_REGISTER_WINDOWS(Subsystem::Clients, [](SubsystemWindows& w) {
    w.add<clients::PatientCardRequest, bool>(
        clients::PatientCard,
        [](CommandContext& c, const clients::PatientCardRequest& r) -> std::optional<bool> {
            if (!c.session.LoggedIn || r.patientId <= 0)
                return std::nullopt;
            return OpenPatientCard(c, r);
        });
    w.add<clients::DocumentationRequest, Nothing>(
        clients::Documentation,
        [](CommandContext& c, const clients::DocumentationRequest& r) -> std::optional<Nothing> {
            if (!c.session.LoggedIn || c.session.CurrentPatient.Id <= 0)
                return std::nullopt;
            pccPreviewDocumentation(c.session, r.scope);
            return Nothing{};
        });
});

}  // namespace karmo
