#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <optional>

#include "core/base/session.h"
#include "core/report/report_model.h"

namespace karmo {

class Session;

// The line that names the animal in the documentation: species, breed, name and sex, those given,
// joined by ", "; a herd by its farm and stable.
QString DocumentationPatientText(const tpacient& patient);
// The further details of an animal: birth date and sex, then chip, colour, tattoo and rabies tag
// when given, each followed by four blanks. Empty for a herd.
QString DocumentationPatientDetails(const tpacient& patient);
// The owner: title, name, street, postcode and town, company and VAT ids and phones, those given.
QString DocumentationOwnerText(const tmajitel& owner);

// The printed medical documentation "TfrepDokumentace" of the current patient: every visit of the
// patient over all its cases, or with `ofPatient` false the visits of the current case, oldest
// first, each with its case, weight, outcome, record, drugs, results, next visit and vet.
class CaseDocumentationReport : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::CaseDocumentationReport)

  public:
    CaseDocumentationReport(Session& session, bool ofPatient);

    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    bool ofPatient_;
};

// What the medical documentation as rich text holds and how its variants differ: the card index
// writes every visit of a patient, the case card and the diagnosis analysis those of one case.
struct DocumentationRtfForm {
    QString title;
    int titleSize = 24;  // in half points
    int textSize = 18;
    tpacient patient;  // BirthDate as the variant shows it
    tmajitel owner;
    bool ofPatient = true;  // every visit of the patient, else those of case `caseId`
    int caseId = 0;
    bool tabAfterPatientLabel = true;  // "Pacient: " followed by a tab
    bool tabAfterOwnerLabel = true;    // "Majitel: " followed by a tab
    bool spacedTagLabel = false;       // "   lysetka: " instead of "lysetka: "
    int emptyLinesAfterHead = 1;
    bool outcomeAfterBlank = true;  // "hodnocení: " + outcome, else "hodnocení" + outcome
    int outcomes = 9;               // how many outcome texts are known
    bool widerWeightLabel = false;  // five blanks before "váha:" instead of four
    bool boldDrugHeading = false;
    bool labResults = false;  // an empty line, "laboratorní výsledky:", "name text"
    bool nextVisit = true;    // the next visit before the vet, when there is one
    bool emptyLineAfterVisit = false;
};

// The documentation as rich text; nullopt when the visits could not be read (reported). A section
// of a visit whose table cannot be read is left out.
std::optional<QByteArray> DocumentationRtf(Session& session, const DocumentationRtfForm& form);

// Writes the documentation to temp/Dokumentace.rtf and says where it went; false when it was not
// written (reported). The caller opens it with OpenSavedDocumentation.
bool SaveDocumentationRtf(Session& session, const QByteArray& rtf);
bool OpenSavedDocumentation(Session& session);

// The current patient's documentation of every visit as a rich-text document; empty when the
// visits could not be read.
QByteArray CaseDocumentationRtf(Session& session);
// Writes it to temp/Dokumentace.rtf, says where it went and opens it; false when the visits could
// not be read or the file not written (reported).
bool ExportCaseDocumentation(Session& session);

}  // namespace karmo
