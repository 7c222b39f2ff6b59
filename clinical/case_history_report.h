#pragma once

#include <QCoreApplication>
#include <QSqlRecord>
#include <QString>
#include <optional>

#include "core/report/report_model.h"

namespace karmo {

class Session;

// The two in-house laboratory sheets: biochemistry (JOPLAB01) and haematology (JOPLAB02).
enum class LabSheet { Biochemistry, Haematology };

// The results of one laboratory sheet as the case history prints them: the sheet's line with the
// sampling time, then each section whose tests are marked in the sheet's masks, with its heading
// and the marked tests' values and units. The tests and sections come from one table per sheet.
QString LabSheetText(LabSheet sheet, const QSqlRecord& row);

// The laboratory results of a visit: its biochemistry sheets, then its haematology sheets, an
// empty line between two sheets. Nothing when a sheet could not be read (reported).
std::optional<QString> VisitLabResultsText(Session& session, int visitId);

// The outcome of a visit (navsteva.hodnoceni) as the case history names it; empty for an outcome
// it does not name.
QString CaseHistoryOutcomeText(int outcome);

// "TfrepChorobopis": the whole current case, its head with the patient and owner, then every
// visit in date order with its weight, outcome, record, drugs, laboratory results and attending
// vet. A visit whose vet is no longer a user prints with an empty vet.
class CaseHistoryReport : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepChorobopis)

  public:
    explicit CaseHistoryReport(Session& session);

    ReportDocument build(const ReportProgress& progress) override;

  private:
    ReportBand head();

    Session& session_;
};

}  // namespace karmo
