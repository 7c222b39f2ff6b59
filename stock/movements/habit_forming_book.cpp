/*
 * Builds the register book of habit-forming substances for one store and period and writes it as a
 * spreadsheet. HabitFormingBookRows reads the cards first, then the journal three ways: the rows
 * inside the period, the latest row before it and the earliest row after it. A card takes its
 * levels from the first of these readings that knows it, in that order. The readings share one
 * card filter and the same midnight bounds, so no journal row falls into two of them or between
 * them. ExportHabitFormingBook lays the finished rows out in cells and stops early when the
 * reading failed.
 */
#include "stock/movements/habit_forming_book.h"

#include <QDateTime>
#include <QHash>
#include <iterator>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/store_tables.h"

namespace karmo {

namespace {

// Which rows of the journal the book counts as received and as issued.
const char* const kBookReceipt = "(pohyb IN (0, 1, 2, 17, 18) OR (pohyb IN (3, 19, 20) AND zmena > 0))";
// Kinds 3, 19 and 20 can go either way, so the sign of the change decides; a zero change counts as
// an issue. The two conditions must stay disjoint, or a row would be added to both sums.
const char* const kBookIssue = "(pohyb BETWEEN 4 AND 16 OR (pohyb IN (3, 19, 20) AND zmena <= 0))";

// What the period's rows say about one card. It is filled from one or two rows, since a card with
// a single movement has its first and last row in one.
struct BookBounds {
    double first = 0;  // the level before the first row
    double last = 0;   // the level after the last row
    double receipts = 0;
    double issues = 0;
};

QString bookDay(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The text of an expiry, without leading zeros: 5 March 2025 gives "5.3.2025". A null date, 1
// January 1900 and days up to 30 December 1899 mean that no expiry is set and give an empty text.
QString bookExpiry(const QVariant& value) {
    const QDate date = value.toDate();
    if (!date.isValid() || date == QDate(1900, 1, 1) || date <= QDate(1899, 12, 30))
        return {};
    return date.toString(QStringLiteral("d.M.yyyy"));
}

}  // namespace

std::optional<QList<HabitFormingBookRow>> HabitFormingBookRows(Session& session, const QString& storeTable,
                                                               const QDate& from, const QDate& to) {
    // The table name goes into the SQL text and cannot be bound, so it is taken from the known
    // stores and not from the argument. An unknown name ends here with a report.
    const StoreTable* store = FindStoreTable(storeTable);
    if (!store) {
        session.db.reportFailure(storeTable, QStringLiteral("Not a store table: ") + storeTable);
        return std::nullopt;
    }
    const QString table = QLatin1String(store->table);
    const auto cards = session.db.select(Sql(
        QStringLiteral("SELECT c.id, c.nazev, d.nazev, c.sarze, c.exp, c.ean, c.pocjedn, c.baleni FROM %1 c"
                       " LEFT JOIN dodavatele d ON d.ID = c.dodavatel WHERE c.navyk = 1"
                       " ORDER BY c.nazev, c.exp, c.id")
            .arg(table)));
    if (!cards)
        return std::nullopt;
    // Journal rows carry the card's id within its own store, so this filter belongs together with
    // the condition on sklad in every statement that uses it.
    const QString cardsOfBook =
        QStringLiteral(" AND idsklad IN (SELECT id FROM %1 WHERE navyk = 1)").arg(table);
    // The period is half open: from the first midnight up to, but not including, the midnight
    // after the last day. For 1 to 31 March the upper bound is 1 April 00:00, so a movement at
    // 23:59 on the 31st still counts.
    const QDateTime start(from, QTime(0, 0));
    const QDateTime after(to.addDays(1), QTime(0, 0));

    // The period: per card the level before its first row and after its last, and the sums.
    const auto period = session.db.select(
        Sql(QStringLiteral(
                "SELECT idsklad, oldstav, zmena, f, l, prijem, vydej FROM (SELECT idsklad, oldstav, zmena,"
                " ROW_NUMBER() OVER (PARTITION BY idsklad ORDER BY datum, id) AS f,"
                " ROW_NUMBER() OVER (PARTITION BY idsklad ORDER BY datum DESC, id DESC) AS l,"
                " SUM(CASE WHEN %1 THEN zmena ELSE 0 END) OVER (PARTITION BY idsklad) AS prijem,"
                " SUM(CASE WHEN %2 THEN zmena ELSE 0 END) OVER (PARTITION BY idsklad) AS vydej"
                " FROM pohyby WHERE sklad = :sklad AND datum >= :od AND datum < :do%3)"
                " WHERE f = 1 OR l = 1")
                .arg(QLatin1String(kBookReceipt), QLatin1String(kBookIssue), cardsOfBook))
            .bind("sklad", store->number)
            .bind("od", start)
            .bind("do", after));
    if (!period)
        return std::nullopt;
    // With two rows in the period, level 10 with change +5 (kind 1) and then level 15 with change
    // -3 (kind 10), a card gets first 10, last 12, receipts 5 and issues -3.
    QHash<int, BookBounds> moved;
    for (const Row& row : *period) {
        BookBounds& b = moved[row.value(0).toInt()];
        if (row.value(3).toInt() == 1)
            b.first = row.value(1).toDouble();
        // Not an else: a card's only row is numbered 1 from both ends and has to supply both
        // levels.
        if (row.value(4).toInt() == 1)
            b.last = row.value(1).toDouble() + row.value(2).toDouble();
        // The sums are taken over all the card's rows before the outer WHERE thins them out, so
        // either surviving row holds the full totals and setting them twice does no harm.
        b.receipts = row.value(5).toDouble();
        b.issues = row.value(6).toDouble();
    }
    // The level a card held before the period (after its latest earlier row), and the one it held
    // before its first row after the period.
    auto nearest = [&](const QString& where, const char* order,
                       bool after) -> std::optional<QHash<int, double>> {
        // The parameter `after` hides the outer date of that name, which is why the upper bound is
        // worked out again in the bind.
        const auto rows = session.db.select(
            Sql(QStringLiteral("SELECT idsklad, oldstav, zmena FROM (SELECT idsklad, oldstav, zmena,"
                               " ROW_NUMBER() OVER (PARTITION BY idsklad ORDER BY %1) AS n FROM pohyby"
                               " WHERE sklad = :sklad AND %2%3) WHERE n = 1")
                    .arg(QLatin1String(order), where, cardsOfBook))
                .bind("sklad", store->number)
                .bind("at", after ? QDateTime(to.addDays(1), QTime(0, 0)) : start));
        if (!rows)
            return std::nullopt;
        QHash<int, double> levels;
        // An earlier row gives the level it left behind, oldstav plus zmena; a later row gives the
        // level it found, oldstav alone.
        for (const Row& row : *rows)
            levels.insert(row.value(0).toInt(),
                          row.value(1).toDouble() + (after ? 0 : row.value(2).toDouble()));
        return levels;
    };
    const auto before = nearest(QStringLiteral("datum < :at"), "datum DESC, id DESC", false);
    if (!before)
        return std::nullopt;
    const auto later = nearest(QStringLiteral("datum >= :at"), "datum, id", true);
    if (!later)
        return std::nullopt;

    QList<HabitFormingBookRow> book;
    for (const Row& card : *cards) {
        HabitFormingBookRow r;
        const int id = card.value(0).toInt();
        r.name = card.value(1).toString();
        r.supplier = card.value(2).toString();
        r.batch = card.value(3).toString();
        r.expiry = bookExpiry(card.value(4));
        r.ean = card.value(5).toString();
        r.unitsPerPackage = card.value(6).toInt();
        r.package = card.value(7).toString();
        // Movements in the period win. Without them the level could not change, so opening and
        // closing are the same figure, and a remark takes the place of receipts and issues. A card
        // with no journal rows keeps the levels at 0.
        if (const auto m = moved.constFind(id); m != moved.constEnd()) {
            r.opening = m->first;
            r.closing = m->last;
            r.receipts = m->receipts;
            r.issues = m->issues;
        } else if (const auto b = before->constFind(id); b != before->constEnd()) {
            r.opening = r.closing = *b;
            r.remark = tr("Položka byla ve zvoleném období bez pohybu.");
        } else if (const auto l = later->constFind(id); l != later->constEnd()) {
            r.opening = r.closing = *l;
            r.remark = tr("Položka byla ve zvoleném období bez pohybu.");
        } else {
            r.remark = tr("Položka nemá záznamy o pohybech.");
        }
        book.append(r);
    }
    return book;
}

bool ExportHabitFormingBook(Session& session, const QString& storeTable, const QDate& from, const QDate& to) {
    session.ui.setBusy(true);
    const auto book = HabitFormingBookRows(session, storeTable, from, to);
    // Switched off before the result is checked, so a failed reading does not leave the busy state
    // on.
    session.ui.setBusy(false);
    if (!book)
        return false;
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setReportPage(true);
    const double widths[] = {30, 10, 10, 9, 12, 8, 6, 6, 6, 6, 6};
    for (int column = 0; column < int(std::size(widths)); ++column) {
        sheet.setColumnWidth(column, widths[column]);
        sheet.setColumnNumberFormat(column, QStringLiteral("General"));
    }
    sheet.writeText(0, 0,
                    tr("Evidenční kniha skladových položek s návykovými látkami na skladě ") +
                        GetStoreNumberText(storeTable) + tr(" za období ") + bookDay(from) +
                        QStringLiteral(" - ") + bookDay(to),
                    {.fontSize = 9, .bold = true});
    const char* const titles[] = {
        QT_TRANSLATE_NOOP("karmo", "Název"),    QT_TRANSLATE_NOOP("karmo", "Dodavatel"),
        QT_TRANSLATE_NOOP("karmo", "Šarže"),    QT_TRANSLATE_NOOP("karmo", "Expirace"),
        QT_TRANSLATE_NOOP("karmo", "EAN"),      QT_TRANSLATE_NOOP("karmo", "Jedn./balení"),
        QT_TRANSLATE_NOOP("karmo", "Jednotka"), QT_TRANSLATE_NOOP("karmo", "Poč.stav"),
        QT_TRANSLATE_NOOP("karmo", "Kon.stav"), QT_TRANSLATE_NOOP("karmo", "Příjem"),
        QT_TRANSLATE_NOOP("karmo", "Výdej")};
    for (int column = 0; column < int(std::size(titles)); ++column)
        sheet.writeText(1, column, tr(titles[column]), {.bottomBorder = true});
    // Row 0 holds the heading and row 1 the column titles. The lambda below holds `row` by
    // reference and so follows each increment.
    int row = 2;
    // Empty texts leave their cells empty.
    auto text = [&sheet, &row](int column, const QString& value) {
        if (!value.isEmpty())
            sheet.writeText(row, column, value);
    };
    for (const HabitFormingBookRow& r : *book) {
        text(0, r.name);
        text(1, r.supplier);
        text(2, r.batch);
        text(3, r.expiry);
        text(4, r.ean);
        sheet.writeNumber(row, 5, r.unitsPerPackage);
        text(6, r.package);
        sheet.writeNumber(row, 7, r.opening);
        sheet.writeNumber(row, 8, r.closing);
        // Tests whether there is a figure, not whether it is zero: a card that moved but received
        // nothing shows 0, one that did not move has an empty cell.
        if (r.receipts)
            sheet.writeNumber(row, 9, *r.receipts);
        if (r.issues)
            sheet.writeNumber(row, 10, *r.issues);
        text(13, r.remark);
        ++row;
    }
    return file.finish();
}

}  // namespace karmo
