#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "core/report/report_model.h"

// The items one document billed, broken down per patient ("Rozpis položek faktury na jednotlivá
// zvířata"), each patient with its totals without and with VAT.
namespace karmo {

class Session;

struct BreakdownLine {
    QDate date;
    QString name;
    double count = 0;
    double unitPrice = 0;
    double total = 0;  // without VAT
    double vatRate = 0;
    double totalWithVat = 0;  // the line's total × (1 + rate / 100) to the cent
    QString herdAnimal;
};

struct BreakdownPatient {
    QString line;  // the animal, or the farm and stable of a herd
    QList<BreakdownLine> lines;
    double total = 0;
    double totalWithVat = 0;  // the sum of the lines' rounded totals with VAT
};

struct ItemBreakdownData {
    QString docNumber;
    QList<BreakdownPatient> patients;
};

// Orders the lines of a patient by date (days compared), lines of one day by herd animal (ignoring
// case); with `byHerdAnimal` by herd animal, lines of one animal by date. Lines equal in both keep
// their order.
void OrderBreakdownLines(QList<BreakdownLine>& lines, bool byHerdAnimal);

// The patients of the visits the document billed, by species, breed and name, each with the drugs,
// services and materials the document billed for it, ordered. Nothing after a failed statement
// (reported).
std::optional<ItemBreakdownData> ReadItemBreakdown(Session& session, const QString& docNumber,
                                                   bool byHerdAnimal);
ReportDocument PaintItemBreakdown(const Session& session, const ItemBreakdownData& breakdown);

// The breakdown by its caller's two fields.
class TfrepKalkulaceF : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepKalkulaceF)

  public:
    explicit TfrepKalkulaceF(Session& session);

    QString DocNumber;
    bool ByHerdAnimal = false;

    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
};

}  // namespace karmo
