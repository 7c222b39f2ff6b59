/*
 * Computes a store's closing statement for a period and saves it as a text file. One query sums
 * the deliveries, and three more sum drugs, materials and sales slips, each split into lines with
 * and without a purchase price. All four must succeed before any text is laid out, so a failure
 * yields no partial statement. The sums then become six sales rows, whose rounded amounts feed the
 * total row and whose margins feed an unweighted average.
 */
#include "stock/statements/closing_statement.h"

#include <QCoreApplication>
#include <QDateTime>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"
#include "core/routines/store_tables.h"
#include "stock/statements/statement_texts.h"

namespace karmo {

namespace {

// The purchase and sale sums of one source, split by whether the line had a purchase price.
struct ClosingSourceSums {
    // Lines with nakup above zero; only these can give a margin in percent.
    double purchaseWithPrice = 0, saleWithPrice = 0;
    // Lines with nakup equal to zero, so their purchase sum comes to nothing and the whole sale
    // amount counts as margin.
    double purchaseWithout = 0, saleWithout = 0;
};

// One statement per source: the lines with a purchase price and those without are summed together,
// so the source's lines of the period are read once.
std::optional<ClosingSourceSums> closingSourceSums(Session& session, const char* table, const char* saleExpression,
                                     int store, const QDate& from, const QDate& to) {
    const QString sale = QLatin1String(saleExpression);
    // Each CASE has no ELSE and gives NULL for lines of the other group, which SUM skips. A line
    // whose nakup is NULL or negative meets neither condition and is left out of all four sums.
    // The day after the period's end is the exclusive bound, so times during the last day still
    // count.
    const auto row = session.db.selectFirst(
        Sql(QStringLiteral("SELECT SUM(CASE WHEN nakup > 0 THEN pocet * nakup END), "
                           "SUM(CASE WHEN nakup > 0 THEN %1 END), "
                           "SUM(CASE WHEN nakup = 0 THEN pocet * nakup END), "
                           "SUM(CASE WHEN nakup = 0 THEN %1 END) "
                           "FROM %2 WHERE datum >= :od AND datum < :do AND sklad = :sklad")
                .arg(sale, QLatin1String(table)))
            .bind("od", QDateTime(from, QTime(0, 0)))
            .bind("do", QDateTime(to.addDays(1), QTime(0, 0)))
            .bind("sklad", store));
    if (!row)
        return std::nullopt;
    ClosingSourceSums sums;
    // Two levels are told apart: an empty outer optional was a failed query and has already
    // returned, while an empty inner one means no row and leaves the sums at zero.
    if (*row) {
        const Row& r = **row;
        sums = {r.value(0).toDouble(), r.value(1).toDouble(), r.value(2).toDouble(), r.value(3).toDouble()};
    }
    return sums;
}

}  // namespace

std::optional<QStringList> ClosingStatementLines(Session& session, const QString& storeTable, const QDate& from,
                                                 const QDate& to) {
    const int store = GetStoreNumber(storeTable);
    const auto deliveries = session.db.selectFirst(
        Sql("SELECT SUM(dodavka * cena), SUM(dodavka * cenasdph) FROM dodavky "
            "WHERE sklad = :sklad AND datum >= :od AND datum < :do")
            .bind("sklad", store)
            .bind("od", QDateTime(from, QTime(0, 0)))
            .bind("do", QDateTime(to.addDays(1), QTime(0, 0))));
    if (!deliveries)
        return std::nullopt;
    const auto drugs = closingSourceSums(session, "leky", "celkem", store, from, to);
    if (!drugs)
        return std::nullopt;
    const auto materials = closingSourceSums(session, "pzt", "celkem", store, from, to);
    if (!materials)
        return std::nullopt;
    const auto slips = closingSourceSums(session, "prodejky", "pocet * cena", store, from, to);
    if (!slips)
        return std::nullopt;

    QStringList lines;
    lines << session.CurrentUser.PracticeName << QString();
    lines << StockStatements::tr("Ú Č E T N Í  U Z Á V Ě R K A  S K L A D U: ") + storeTable;
    lines << PeriodLine(from, to) << QString();

    // The outer optional was checked above; this one only says whether a row came back, and
    // without one both delivery figures print as zero.
    const std::optional<Row>& sums = *deliveries;
    const double delivered = sums ? sums->value(0).toDouble() : 0;
    const double deliveredVat = sums ? sums->value(1).toDouble() : 0;
    lines << StockStatements::tr("Dodávky na sklad:")
          << StockStatements::tr("typ položky          suma bez DPH  suma vč.DPH")
          << QStringLiteral("--------------------+------------+------------+")
          << StockStatements::tr("načtené dodací listy ") + FormatFixed(12, 2, delivered) + u' ' +
                 FormatFixed(12, 2, deliveredVat);

    lines << QString() << StockStatements::tr("Prodeje ze skladu:")
          << StockStatements::tr("typ položky               suma nákup     suma prodej           marže  pr.marže  ")
          << QStringLiteral("--------------------+---------------+---------------+---------------+---------+");

    struct SalesLine {
        const char* label;
        double purchase, sale;
        bool withPrice;
    };
    // The order matters: the rows come in pairs with and without a purchase price, and the loop
    // below sets its separators by index after the first and second pair.
    const SalesLine sales[] = {
        {QT_TRANSLATE_NOOP("karmo::StockStatements", "léky nákup>0"), drugs->purchaseWithPrice, drugs->saleWithPrice, true},
        {QT_TRANSLATE_NOOP("karmo::StockStatements", "léky nákup=0"), drugs->purchaseWithout, drugs->saleWithout, false},
        {QT_TRANSLATE_NOOP("karmo::StockStatements", "PZT nákup>0"), materials->purchaseWithPrice,
         materials->saleWithPrice, true},
        {QT_TRANSLATE_NOOP("karmo::StockStatements", "PZT nákup=0"), materials->purchaseWithout, materials->saleWithout,
         false},
        {QT_TRANSLATE_NOOP("karmo::StockStatements", "prodejky nákup>0"), slips->purchaseWithPrice, slips->saleWithPrice,
         true},
        {QT_TRANSLATE_NOOP("karmo::StockStatements", "prodejky nákup=0"), slips->purchaseWithout, slips->saleWithout,
         false},
    };
    double purchaseTotal = 0, saleTotal = 0, marginSum = 0;
    int marginCount = 0;
    for (int i = 0; i < 6; ++i) {
        const SalesLine& l = sales[i];
        // Totals add the amounts as rounded for print, so the column adds up on paper. Two
        // purchases of 10.004 print as 10.00 each and total 20.00, where the unrounded sum would
        // print as 20.01.
        const double p = RoundToDecimals(2, l.purchase);
        const double s = RoundToDecimals(2, l.sale);
        QString line = PadRight(StockStatements::tr(l.label), 20, u' ') + u' ' + FormatFixed(15, 2, l.purchase) + u' ' +
                       FormatFixed(15, 2, l.sale) + u' ' + FormatFixed(15, 2, s - p);
        if (l.withPrice) {
            // Markup on the purchase sum, taken from the unrounded figures: a purchase of 100 sold
            // for 130 gives 30 %. A purchase sum of zero or less prints 0 instead of being divided
            // by.
            const double margin = l.purchase > 0 ? (l.sale / l.purchase - 1) * 100 : 0;
            line += u' ' + FormatFixed(7, 2, margin) + u'%';
            // The average is over exactly the lines it adds: those with purchases.
            if (l.purchase > 0) {
                // Each row weighs the same whatever its turnover: margins of 30 % and 10 %, with
                // no purchases in the third priced row, average to 20 %.
                marginSum += margin;
                ++marginCount;
            }
        }
        lines << line;
        purchaseTotal += p;
        saleTotal += s;
        if (i == 1 || i == 3)
            lines << QStringLiteral(" ");
    }
    lines << QString(79, u'-');
    // The percentage is the average of the row margins, not the margin of the totals, so it can
    // differ from what the two total sums would give. With no row counted, the divisor of 1 makes
    // it 0.
    lines << PadRight(StockStatements::tr("celkem"), 20, u' ') + u' ' + FormatFixed(15, 2, purchaseTotal) + u' ' +
                 FormatFixed(15, 2, saleTotal) + u' ' + FormatFixed(15, 2, saleTotal - purchaseTotal) + u' ' +
                 FormatFixed(7, 2, marginSum / (marginCount > 0 ? marginCount : 1)) + u'%';
    return lines;
}

// The lines are complete before the report file object is created, so a failed query returns
// without touching an earlier file. The file is only saved here, without the finish() call the
// other statements end with.
bool WriteClosingStatement(Session& session, const QString& storeTable, const QDate& from, const QDate& to) {
    const auto lines = ClosingStatementLines(session, storeTable, from, to);
    if (!lines)
        return false;
    TextReportFile file(session, QLatin1String(kClosingStatementFile));
    file.addLines(*lines);
    return file.save();
}

}  // namespace karmo
