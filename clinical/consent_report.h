#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/base/session.h"
#include "core/report/report_model.h"

namespace karmo {

// The owner as the printed statements of the practice address him: the name with the title, the
// street, the postcode and town, the company and VAT ids (four lines, the last may be empty).
QStringList StatementOwnerLines(const tmajitel& owner);

// The body of a confirmation: the practice's own text from Sablony/TextNaRevers.txt (kind "R"),
// TextNaUtratu.txt ("E") or TextNaUhyn.txt ("U") as it stands, read as UTF-8 or, when it is not,
// as Windows-1250; without the file the program's own text, with the visit date `visitDate` or a
// line to fill it in.
QString ConsentBodyText(const Session& session, const QString& kind, const QString& visitDate);

// The lines of the visit's record; nothing when it could not be read (reported).
std::optional<QStringList> VisitRecordLines(Session& session, int visitId);

// "TfrepRevers": the owner's signed statement ("R"), the confirmation of a euthanasia ("E") or of a
// death ("U") for the session's animal and owner. The practice, owner and animal blocks, the title
// and the body, the visit's record (`PrintVisitRecord`, the lines of `Zaznam`), the date of printing
// and the signature line, with the practice's stamp above it for "E" and "U" (`StampOnPrint`).
class ConsentReport : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepRevers)

  public:
    explicit ConsentReport(Session& session);

    QString ConsentKind = QStringLiteral("R");
    bool PrintVisitRecord = false;
    bool StampOnPrint = false;
    QStringList Zaznam;

    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
};

}  // namespace karmo
