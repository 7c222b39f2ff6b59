#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include "core/report/report_model.h"

namespace karmo {

class Session;
struct tmajitel;
struct tpacient;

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

// The current patient's documentation of every visit as a rich-text document.
QByteArray CaseDocumentationRtf(Session& session);
// Writes it to temp/Dokumentace.rtf, says where it went and opens it; false when the visits could
// not be read or the file not written (reported).
bool ExportCaseDocumentation(Session& session);

}  // namespace karmo
