/*
 * Turns the slots of a stored calculation into lines of a booking form, reading name, price and
 * VAT afresh from the price lists or the store's cards. RequestedCalculation loads the calculation
 * a booking request names, and one of the three fill functions then books the services, drugs or
 * materials. Services and materials go to the next free line, while drugs keep the row of their
 * slot. Quantities come from the pick when it gives a flat one and are asked for otherwise. Each
 * fill ends with linesChanged and returns how many lines it filled.
 */
#include "items/procedure_calculation_fill.h"

#include <cmath>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/count_dialog.h"
#include "core/routines/routines.h"
#include "items/booking_line.h"
#include "items/price_list_pick.h"
#include "items/procedure_calculation.h"
#include "stock/api.h"

namespace karmo {

namespace {

// Lines are numbered from 1, which leaves 0 free to mean that the form is full.
template <typename Form>
int nextFreeLine(const Form& form) {
    for (int n = 1; n <= form.lineCount(); ++n)
        if (form.lineIsFree(n))
            return n;
    return 0;
}

// The flat quantity when one was given, else the count asked (0 when none was given).
double calculationCount(Session& session, double flat, int decimals) {
    // A flat quantity of 0 means none was given: 2 is used without asking, 0 brings up the
    // question.
    return flat > 0 ? flat : AskCount(session, decimals, 1);
}

// Books one price-list item on the form's next free line. False, with the form untouched, when the
// read fails, the row is gone, the form is full or the count is 0.
bool fillPriceListLine(Session& session, PriceListBookingForm& form, const char* table, int id,
                       double count) {
    // A table name cannot be a bound parameter, so it is put into the text; it comes from the
    // constants the callers below pass. The id is bound.
    const auto row = session.db.selectFirst(
        Sql(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(QLatin1String(table))).bind("id", id));
    const int n = nextFreeLine(form);
    if (!row || !*row || n == 0 || count == 0)
        return false;
    PriceListBookingLine line;
    line.name = (*row)->value("nazev").toString();
    // The column is tested first because this function serves more than one table; a table without
    // it gives an empty code.
    line.code = (*row)->contains("kod") ? (*row)->value("kod").toString() : QString();
    line.count = count;
    line.price = (*row)->value("cena").toDouble();
    // VAT is 0 on the line unless the practice pays VAT; the other fills follow the same rule.
    line.vat = session.CurrentUser.PracticeVatPayer ? (*row)->value("dph").toDouble() : 0;
    line.total = LineTotal(count, line.price);
    form.fillLine(n, line);
    return true;
}

}  // namespace

// A request without a calculation gives nothing silently; one whose calculation cannot be loaded
// also warns the user.
std::optional<ProcedureCalculation> RequestedCalculation(Session& session,
                                                         const items::BookingRequest& request) {
    if (!request.calculation || request.calculation->calculationId <= 0)
        return std::nullopt;
    const auto c = LoadProcedureCalculation(session.db, request.calculation->calculationId);
    if (!c)
        session.ui.message(Severity::Warning, karmo::tr("Záznam kalkulací nenalezen"));
    return c;
}

int FillServicesFromCalculation(Session& session, PriceListBookingForm& form, const ProcedureCalculation& c,
                                const items::CalculationPick& pick) {
    int filled = 0;
    for (int id : c.serviceIds) {
        // The free line is checked before the count, so the user is not asked about a service that
        // has nowhere to go.
        if (id <= 0 || nextFreeLine(form) == 0)
            continue;
        const double count = calculationCount(session, pick.packageCount, 0);
        filled += fillPriceListLine(session, form, "cis_vykonu", id, count) ? 1 : 0;
    }
    form.linesChanged();
    return filled;
}

// Slot k goes to row k + 1 without looking for a free line, so the loop is bounded by the form's
// rows as well as by the slots. The rows of skipped slots are not written.
int FillDrugsFromCalculation(Session& session, StockBookingForm& form, const ProcedureCalculation& c,
                             const items::CalculationPick& pick) {
    const QString table = KnownStoreTable(c.store);
    // For a case of kind "S" the line is priced from the column "cena" instead of "prodej", and
    // the batch is added to its name.
    const bool stateOrder = session.CurrentCase.Kind == QLatin1String("S");
    int filled = 0;
    for (int k = 0; k < int(c.drugIds.size()) && k < form.lineCount(); ++k) {
        const int id = c.drugIds[k];
        if (id <= 0)
            continue;
        std::optional<Row> card;
        // With no known store table the card stays empty and the slot gets the same warning as a
        // missing card.
        if (!table.isEmpty()) {
            const auto read = session.db.selectFirst(
                Sql(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(table)).bind("id", id));
            if (!read)
                break;  // reported by the database layer
            card = *read;
        }
        if (!card) {
            session.ui.message(Severity::Warning, karmo::tr("Skladová karta č. ") + QString::number(id) +
                                                      karmo::tr(" na skladě ") + c.store +
                                                      karmo::tr(" neexistuje!"));
            continue;
        }
        const QString name = card->value("nazev").toString();
        const double stock = card->value("stav").toDouble();
        // A flat drugMultiplier is used directly as the count of every drug: 2 books 2 of each,
        // with no questions.
        double count = pick.drugMultiplier > 0 ? pick.drugMultiplier
                                               : AskCountWithStock(session, false, name, 3, stock, 0, 1);
        if (count <= 0)
            continue;
        // A card with a nonzero "minusodpis" may go below its stock. Otherwise, with stock 3 and
        // count 5, the user is warned and the line is still filled and counted, with count 0 and
        // total 0, ready to be corrected by hand.
        if (session.Settings.TrackStock && card->value("minusodpis").toInt() == 0 && stock < count) {
            session.ui.message(Severity::Warning,
                               karmo::tr("Vyskladňujete větší množství než je na skladové kartě.") +
                                   QStringLiteral("\r\n") + karmo::tr("Na skladové kartě je ") +
                                   FloatToSqlText(stock) + karmo::tr(" jednotek.") + QStringLiteral("\r\n") +
                                   karmo::tr("Zboží bude vyskladněno v nulovém množství.") +
                                   QStringLiteral("\r\n") +
                                   karmo::tr("Položku opravte individuálně na kartě vkládání léků!"));
            count = 0;
        }
        StockBookingLine line;
        line.batch = card->value("sarze").toString();
        line.name = stateOrder ? name + QStringLiteral(" č.š.:") + line.batch : name;
        line.price = card->value(stateOrder ? "cena" : "prodej").toDouble();
        line.count = count;
        line.vat = session.CurrentUser.PracticeVatPayer ? card->value("dph").toDouble() : 0;
        line.total = count * line.price;
        line.prescribed = false;
        line.writeOff = true;
        line.storeTable = table;
        line.cardId = card->value("id").toInt();
        line.drugGroup = card->value("skupina").toInt();
        line.package = card->value("baleni").toString().left(10);
        line.purchasePrice = RoundToHundredth(card->value("cena").toDouble());
        // Rounds to a whole number; in the default rounding mode halves go to the even neighbour,
        // so 2.5 gives 2 and 3.5 gives 4.
        line.withdrawalDays = int(std::nearbyint(card->value("ochrana").toDouble()));
        line.classId = card->value("klasid").toInt();
        form.fillLine(k + 1, line);
        ++filled;
    }
    // Reached after a failed read too, so the form learns of the lines filled before it.
    form.linesChanged();
    return filled;
}

// Each material comes from the price list or from a store card, as its slot's flag says. Both form
// arguments are one form seen through two interfaces, so testing stockLines for a free line covers
// both kinds.
int FillMaterialsFromCalculation(Session& session, PriceListBookingForm& priceLines,
                                 StockBookingForm& stockLines, const ProcedureCalculation& c,
                                 const items::CalculationPick& pick) {
    const QString table = KnownStoreTable(c.store);
    int filled = 0;
    for (int k = 0; k < 10; ++k) {
        const int id = c.materialIds[k];
        if (id <= 0 || nextFreeLine(stockLines) == 0)
            continue;
        const double count = calculationCount(session, pick.materialFee, 3);
        // Price-list materials need no store table, so they are booked before the table is tested.
        if (c.materialFromPriceList[k]) {
            filled += fillPriceListLine(session, priceLines, "cis_pzt", id, count) ? 1 : 0;
            continue;
        }
        if (table.isEmpty() || count == 0)
            continue;
        const auto card = session.db.selectFirst(
            Sql(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(table)).bind("id", id));
        // A failed read and a missing card both just skip the slot, and the loop goes on to the
        // next one.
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
        // The free line is looked up again for each card, since the lines filled before it have
        // moved it on.
        stockLines.fillLine(nextFreeLine(stockLines), line);
        ++filled;
    }
    stockLines.linesChanged();
    return filled;
}

}  // namespace karmo
