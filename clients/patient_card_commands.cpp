// The commands on the animal selected in the card index: its card, and its medical documentation
// previewed or exported; and the windows other subsystems open for the current patient: the
// patient card and the documentation of the current case.
#include <QCoreApplication>
#include <QWidget>

#include "clients/card_index.h"
#include "clients/card_index_panel.h"
#include "clients/case_documentation.h"
#include "clients/patient_card_form.h"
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
        s.DialogOk = false;
        changed = c.main.hasWindow(QStringLiteral("TfZvPrijem")) &&
                  c.main.openWindow(QStringLiteral("TfZvPrijem")) && s.DialogOk;
    } else {
        changed = OpenPatientCard(c);
    }
    if (changed) {
        if (CardIndexPanel* panel = pccCardIndex(c)) {
            panel->cardIndex().reload();
            panel->cardIndex().locatePatient(patient);
        }
    }
    pccFocusPatients(c);
}

// The documentation of every visit of the selected animal, previewed.
void eDokumentClick(CommandContext& c) {
    Session& s = c.session;
    if (!s.LoggedIn)
        return;
    if (s.CurrentPatient.Id <= 0) {
        s.ui.message(Severity::Information, PatientCardCommandTexts::tr("Vyberte nejdříve pacienta!"));
        return;
    }
    const auto anyCase = s.db.selectFirst(
        Sql("SELECT FIRST 1 id FROM pripady WHERE pacient = :p").bind("p", s.CurrentPatient.Id));
    if (!anyCase)
        return;
    if (!*anyCase) {
        s.ui.message(Severity::Information,
                     PatientCardCommandTexts::tr("Vybraný pacient ještě nemá žádnou dokumentaci."));
    } else {
        CaseDocumentationReport report(s, true);
        PreviewReport(s, report);
    }
    pccFocusPatients(c);
}

// The same documentation as a rich-text file.
void ExpDocClick(CommandContext& c) {
    Session& s = c.session;
    if (!s.LoggedIn)
        return;
    if (s.CurrentPatient.Id <= 0) {
        s.ui.message(Severity::Information, PatientCardCommandTexts::tr("Vyberte nejdříve pacienta!"));
        return;
    }
    ExportCaseDocumentation(s);
}

}  // namespace

KARMO_REGISTER_COMMANDS(Subsystem::Clients, [](SubsystemCommands& r) {
    r.add(QStringLiteral("pKarta"), &pKartaClick);
    r.add(QStringLiteral("eDokument"), &eDokumentClick);
    r.add(QStringLiteral("ExpDoc"), &ExpDocClick);
    // For the session's current owner and patient, made current by the opener.
    r.addWindow(QStringLiteral("TfKartaPac"), [](CommandContext& c) {
        if (c.session.LoggedIn && c.session.CurrentPatient.Id > 0)
            OpenPatientCard(c);
    });
    // The documentation of the current case.
    r.addWindow(QStringLiteral("TfrepDokumentace"), [](CommandContext& c) {
        if (!c.session.LoggedIn || c.session.CurrentPatient.Id <= 0)
            return;
        CaseDocumentationReport report(c.session, false);
        PreviewReport(c.session, report);
    });
});

}  // namespace karmo
