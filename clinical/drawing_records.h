#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

#include "core/base/session.h"
#include "core/report/report_model.h"

namespace karmo {

class Session;

// One drawing of a case (a row of `kresby`).
struct CaseDrawing {
    int id = 0;
    QDateTime at;
    QString title;
    QByteArray picture;  // as stored: a BMP, possibly after the 8-byte header
};

// The case's drawings by their date; nothing when the statement failed (reported).
std::optional<QList<CaseDrawing>> ReadCaseDrawings(Session& session, int caseId);

// What the template catalogue gives back when a template went to the paint program.
struct DrawingPick {
    QDateTime at;
    QString title;  // at most 20 characters
};

// The paint program's result in the work file as the picture of a new drawing (a plain BMP);
// nothing, after the message, when it cannot be read as a picture.
std::optional<QByteArray> ReadDrawingWorkFile(Session& session);
// A new drawing of the session's case, visit and patient, its picture included, in one statement;
// its id, or nothing when the user may only read or the statement failed (reported).
std::optional<int> InsertDrawing(Session& session, const DrawingPick& pick, const QByteArray& picture);
// Changes the drawing's date, time and title; false when the date or time is none (their message
// shown), the user may only read, or the statement failed (reported).
bool UpdateDrawing(Session& session, int id, const QString& date, const QString& time, const QString& title);
bool DeleteDrawing(Session& session, int id);

// ---- The comparison prints ----------------------------------------------------------------------

// What the prints show of the case: its patient and owner and its drawings.
struct DrawingsReportData {
    QString patientLine;
    QString birthDate;
    QString sex;
    bool herd = false;
    QString ownerLine;
    QString imprint;
    QDateTime printed;
    QList<CaseDrawing> drawings;
};
// The session's case as the prints show it; nothing when its drawings could not be read.
// `spacedVatId` writes ", DIČ: " (print B) instead of ", DIČ:".
std::optional<DrawingsReportData> DrawingsReportDataOf(Session& session, bool spacedVatId);
// The owner as the prints name him.
QString DrawingsOwnerLine(const tmajitel& owner, bool spacedVatId);

// "Tisk A" (TfrepKresby1): one drawing a band, stretched into its box, with its date and title.
ReportDocument DrawingsReportA(const DrawingsReportData& data);
// "Tisk B" (TfrepKresby): two drawings side by side a band, odd ones left, even ones right.
ReportDocument DrawingsReportB(const DrawingsReportData& data);

// The two prints as the preview builds them.
class TfrepKresby1 : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepKresby1)

  public:
    explicit TfrepKresby1(Session& session) : session_(session) {}
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
};

class TfrepKresby : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepKresby)

  public:
    explicit TfrepKresby(Session& session) : session_(session) {}
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
};

}  // namespace karmo
