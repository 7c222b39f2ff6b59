#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "core/db/database.h"
#include "core/report/report_model.h"

class QChart;

namespace karmo {

class Session;

// One measurement of temperature, pulse and respiration (table triasy).
struct VitalSigns {
    int id = 0;
    int visitId = 0;  // 0: entered in the list window, tied to no visit
    QDateTime at;
    double temperature = 0;
    int pulse = 0;
    int respiration = 0;
};

// Vital signs are kept when the practice keeps them and the case is not a state order.
bool VitalSignsOn(const Session& session);

// The row the case card shows for the visit: an empty inner optional when none; nullopt when the
// statement failed (reported).
std::optional<std::optional<VitalSigns>> ReadVisitVitalSigns(Session& session, int caseId, int visitId);
// The measurements of the case in time order, as rows of triasy; nullopt on failure (reported).
std::optional<Rows> ReadCaseVitalSignRows(Session& session, int caseId);
// The measurement of one of those rows.
VitalSigns VitalSignsOf(const Row& row);
// The measurements of the case in time order; nullopt on failure (reported).
std::optional<QList<VitalSigns>> ReadCaseVitalSigns(Session& session, int caseId);

// Writes the three values the card shows for its current visit: an update of row `rowId`, or,
// when it is 0, a new row of the visit at `at`. The row's id; nullopt on failure (reported).
std::optional<int> SaveCardVitalSigns(Session& session, int rowId, int caseId, int visitId, int patientId,
                                      const QDateTime& at, double temperature, int pulse, int respiration);
// A measurement of the list window (visit 0); its id, nullopt on failure.
std::optional<int> InsertVitalSigns(Session& session, int caseId, int patientId, const QDateTime& at,
                                    double temperature, int pulse, int respiration);
// Corrects a measurement, its time included; false on failure.
bool CorrectVitalSigns(Session& session, int id, const QDateTime& at, double temperature, int pulse,
                       int respiration);
bool DeleteVitalSigns(Session& session, int id);

// The chart of the list window and the printed record.
struct VitalSignsChartSettings {
    int series = 3;  // 0 temperature, 1 pulse, 2 respiration, 3 all three
    bool autoRange = true;
    int yMin = 0, yMax = 100;
    bool showValues = true;
};
// A new line chart of the measurements, one series per value, as the settings show them.
QChart* BuildVitalSignsChart(const QList<VitalSigns>& rows, const VitalSignsChartSettings& settings);

// "Pacient: pes, bígl, Bety, samec" (herds: "Farma: <breed>  Stáj: <name>").
QString VitalSignsPatientLine(const Session& session);
// "Majitel: Ing. Petr Dvořák, Street 12, 11000  Praha, IČ: ..., DIČ: ...".
QString VitalSignsOwnerLine(const Session& session);

// The printed record of the case's measurements with the chart.
class VitalSignsReport : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::VitalSignsReport)

  public:
    VitalSignsReport(Session& session, VitalSignsChartSettings settings);
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    VitalSignsChartSettings settings_;
};

}  // namespace karmo
