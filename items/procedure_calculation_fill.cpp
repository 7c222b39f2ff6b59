#include "items/procedure_calculation_fill.h"

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/dialogs/input_dialogs.h"
#include "items/booking_line.h"
#include "items/price_list_pick.h"
#include "items/procedure_calculation.h"
#include "stock/stock_pick.h"

namespace karmo {

namespace {

template <typename Form>
int nextFreeLine(const Form& form) {
    for (int n = 1; n <= form.lineCount(); ++n)
        if (form.lineIsFree(n))
            return n;
    return 0;
}

// The flat quantity when one was given, else the count asked (0 when none was given).
double calculationCount(Session& session, double flat, int decimals) {
    return flat > 0 ? flat : AskCount(session, decimals, 1);
}

bool fillPriceListLine(Session& session, PriceListBookingForm& form, const char* table, int id,
                       double count) {
    const auto row = session.db.selectFirst(
        Sql(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(QLatin1String(table))).bind("id", id));
    const int n = nextFreeLine(form);
    if (!row || !*row || n == 0 || count == 0)
        return false;
    PriceListBookingLine line;
    line.name = (*row)->value("nazev").toString();
    line.code = (*row)->contains("kod") ? (*row)->value("kod").toString() : QString();
    line.count = count;
    line.price = (*row)->value("cena").toDouble();
    line.vat = session.CurrentUser.PracticeVatPayer ? (*row)->value("dph").toDouble() : 0;
    line.total = LineTotal(count, line.price);
    form.fillLine(n, line);
    return true;
}

}  // namespace

std::optional<ProcedureCalculation> TakePendingCalculation(Session& session) {
    const int id = session.PackageSelection.CalculationId;
    session.PackageSelection.CalculationId = 0;
    if (id <= 0)
        return std::nullopt;
    return LoadProcedureCalculation(session.db, id);
}

int FillServicesFromCalculation(Session& session, PriceListBookingForm& form, const ProcedureCalculation& c) {
    int filled = 0;
    for (int id : c.serviceIds) {
        if (id <= 0 || nextFreeLine(form) == 0)
            continue;
        const double count = calculationCount(session, session.PackageSelection.PackageCount, 0);
        filled += fillPriceListLine(session, form, "cis_vykonu", id, count) ? 1 : 0;
    }
    session.PackageSelection.PackageCount = 0;
    form.linesChanged();
    return filled;
}

int FillMaterialsFromCalculation(Session& session, PriceListBookingForm& priceLines,
                                 StockBookingForm& stockLines, const ProcedureCalculation& c) {
    const QString table = KnownStoreTable(c.store);
    int filled = 0;
    for (int k = 0; k < 10; ++k) {
        const int id = c.materialIds[k];
        if (id <= 0 || nextFreeLine(stockLines) == 0)
            continue;
        const double count = calculationCount(session, session.PackageSelection.MaterialFee, 3);
        if (c.materialFromPriceList[k]) {
            filled += fillPriceListLine(session, priceLines, "cis_pzt", id, count) ? 1 : 0;
            continue;
        }
        if (table.isEmpty() || count == 0)
            continue;
        const auto card = session.db.selectFirst(
            Sql(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(table)).bind("id", id));
        if (!card || !*card)
            continue;
        StockBookingLine line;
        line.name = (*card)->value("nazev").toString();
        line.count = count;
        line.price = (*card)->value("prodej").toDouble();
        line.vat = session.CurrentUser.PracticeVatPayer ? (*card)->value("dph").toDouble() : 0;
        line.total = LineTotal(count, line.price);
        line.writeOff = true;
        line.storeTable = table;
        line.cardId = id;
        line.purchasePrice = (*card)->value("cena").toDouble();
        line.classId = (*card)->value("klasid").toInt();
        stockLines.fillLine(nextFreeLine(stockLines), line);
        ++filled;
    }
    session.PackageSelection.MaterialFee = 0;
    stockLines.linesChanged();
    return filled;
}

}  // namespace karmo
