/*
 * Reads write-offs from `odpisy` for the list and the period reports, and returns a write-off to
 * its card. The list part supplies data only: what to read, which orders are allowed and what
 * value a typed text stands for. A return deletes the row and posts the stock movement in one
 * transaction, so both happen or neither does. The reports share one period query; its order
 * matters, because groups are found by comparing neighbouring rows. A failed statement travels up
 * as an empty optional and ends as false, before an output file is begun.
 */
#include "stock/writeoffs/writeoffs.h"

#include <QDateTime>
#include <QLocale>
#include <iterator>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"

namespace karmo {

namespace {

// An invalid date gives an empty text.
QString writeOffDay(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// Shows the days as the user chose them, both included, though the query works with the midnight
// after the last one.
QString writeOffPeriod(const QDate& from, const QDate& to) {
    return writeOffDay(from) + QStringLiteral(" - ") + writeOffDay(to);
}

// "%<width>.<decimals>f"
QString writeOffNumber(double value, int decimals, int width) {
    // Three decimals only when asked for exactly 3, otherwise two. The text is trimmed first so
    // that the width is decided here alone: 0.5 with 3 decimals in width 8 becomes "   0,500". A
    // longer number is not cut and pushes the rest of the line to the right.
    const QString text = decimals == 3 ? FormatThreeDecimals(value) : FormatTwoDecimals(value);
    return text.trimmed().rightJustified(width, u' ');
}

// Follows the default locale, as does the reading of typed numbers in WriteOffSearchValue.
QString writeOffCurrency() {
    return QLocale().currencySymbol();
}

// The write-offs of the period in an order (fixed texts of this file).
std::optional<Rows> writeOffRows(Session& session, const QDate& from, const QDate& to,
                                 const QString& condition, const QString& order) {
    // The condition and the order become part of the statement text, so they must be constants
    // from the code and never user input. The upper bound is exclusive: a period ending on 31
    // March takes everything before 1 April 00:00, including the last evening.
    Sql sql(
        QStringLiteral("SELECT datum, nazev, cena, prodej, dph, odpis, stav, duvod, exp, dodavatel, sklad,"
                       " skladid, odepsal FROM odpisy WHERE datum >= :od AND datum < :do") +
        condition + QStringLiteral(" ORDER BY ") + order);
    sql.bind("od", QDateTime(from, QTime(0, 0))).bind("do", QDateTime(to.addDays(1), QTime(0, 0)));
    // A condition that is not empty must contain :duvod, since the value is bound whenever there
    // is one; without a condition the statement has no such parameter.
    if (!condition.isEmpty())
        sql.bind("duvod", QStringLiteral("odběr%"));
    return session.db.select(sql);
}

// The name of the store's table serves as the store's label in the reports.
QString writeOffStore(const Row& row) {
    return GetStoreTableName(row.value(QStringLiteral("sklad")).toInt());
}

// An empty optional means the query failed, which is different from a report without rows: that
// one is still written.
bool writeOffText(Session& session, const std::optional<QStringList>& lines) {
    if (!lines)
        return false;
    TextReportFile file(session);
    file.addLines(*lines);
    return file.finish(ReportSavedMessage(session.paths, QStringLiteral("sestava.txt")));
}

}  // namespace

// `dph` is left out, as only the take-off report needs it. The id is read because ReturnWriteOff
// identifies a write-off by it.
ListPaging WriteOffListPaging() {
    return {
        .columns = QStringLiteral("id, datum, nazev, cena, prodej, odpis, stav, duvod, exp, dodavatel, sklad,"
                                  " skladid, odepsal"),
        .from = QStringLiteral("odpisy")};
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const QList<WriteOffSort>& WriteOffSorts() {
    static const QList<WriteOffSort> sorts = [] {
        QList<WriteOffSort> list{
            {QStringLiteral("DATUM"), {QStringLiteral("datum"), QStringLiteral("nazev")}},
            {QStringLiteral("NAZEV"), {QStringLiteral("nazev"), QStringLiteral("datum")}}};
        // The field is kept in capitals, as used in the index names, and the order in small
        // letters: "CENA" gives cena, nazev. A field added here also needs a forward and a
        // backward index, or the list would have to sort the table for every window.
        for (const char* field :
             {"CENA", "PRODEJ", "ODPIS", "STAV", "DUVOD", "DODAVATEL", "SKLADID", "ODEPSAL"})
            list.append(
                {QLatin1String(field), {QString::fromLatin1(field).toLower(), QStringLiteral("nazev")}});
        return list;
    }();
    return sorts;
}

QStringList WriteOffSortOrder(const QString& field) {
    for (const WriteOffSort& sort : WriteOffSorts()) {
        // Case is ignored, so a field name matches in capitals or small letters. `exp` is in no
        // entry and ends with the empty order below.
        if (sort.field.compare(field, Qt::CaseInsensitive) == 0)
            return sort.order;
    }
    return {};
}

// Called with text that may still be half typed, so an invalid result is normal and means there is
// no position to go to yet.
QVariant WriteOffSearchValue(const QString& field, const QString& text) {
    const QString f = field.toUpper();
    if (f == QLatin1String("DATUM")) {
        // "01.03" is not a day yet and gives nothing; "01.03.2026" gives its midnight, which is
        // not later than any write-off of that day.
        const QDate day = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant();
    }
    bool ok = false;
    if (f == QLatin1String("DODAVATEL") || f == QLatin1String("SKLADID")) {
        // Whole numbers only: a text with a decimal part is refused, not rounded.
        const int number = QLocale().toInt(text, &ok);
        return ok ? QVariant(number) : QVariant();
    }
    if (f == QLatin1String("CENA") || f == QLatin1String("PRODEJ") || f == QLatin1String("ODPIS") ||
        f == QLatin1String("STAV")) {
        // The decimal sign is that of the locale, so where it is a comma "12,5" is read as 12.5.
        const double number = QLocale().toDouble(text, &ok);
        return ok ? QVariant(number) : QVariant();
    }
    // Item name, reason and the person who wrote off are searched as typed; a field not handled
    // above also ends here.
    return text;
}

std::optional<bool> WriteOffCardExists(Session& session, int storeNumber, int cardId) {
    // A table name cannot be a bound parameter, so it is inserted into the text. It comes from the
    // store number and not from input; the id is bound.
    const auto row = session.db.selectFirst(
        Sql(QStringLiteral("SELECT id FROM %1 WHERE id = :id").arg(GetStoreTableName(storeNumber)))
            .bind("id", cardId));
    // Two levels of absence: no outer value is a failed statement, an outer value without a row is
    // a card that no longer exists. A caller must not take the first for the second.
    if (!row)
        return std::nullopt;
    return row->has_value();
}

// The outcome is carried out of the transaction body by reference, because the body itself can
// only say whether to commit.
WriteOffReturn ReturnWriteOff(Session& session, int writeOffId) {
    auto outcome = WriteOffReturn::Failed;
    const bool done = session.db.transaction([&] {
        // Set again inside, so that a run of the body cannot start from the outcome of an earlier
        // one.
        outcome = WriteOffReturn::Failed;
        // Deleted first: a second return of the same write-off finds nothing to return.
        const auto row = session.db.executeReturning(
            Sql("DELETE FROM odpisy WHERE id = :id RETURNING nazev, odpis, cena, sklad, skladid")
                .bind("id", writeOffId));
        // The statement failed; the outcome is still Failed and the transaction is rolled back.
        if (!row)
            return false;
        // An empty row means that nothing was deleted. A write-off without a card number gets the
        // same answer, but there the rollback puts its deleted row back.
        if (row->isEmpty() || row->value(4).isNull()) {
            outcome = WriteOffReturn::AlreadyReturned;
            return false;
        }
        // Positions follow the RETURNING list: 0 name, 1 quantity, 2 price, 3 store, 4 card. The
        // deleted row is the only source of these values now, so a change to that list must be
        // made here too.
        const QString name = row->value(0).toString();
        const int cardId = row->value(4).toInt();
        StockMovement m;
        m.relatedDate = session.clock.now();
        m.itemName = name;
        m.unitPrice = row->value(2).toDouble();
        m.kind = StockMovementKind::WriteOffReturned;
        m.note = QStringLiteral("vrácení odpisu");
        // The quantity is passed as positive to raise the level: a write-off of 2.5 returned to a
        // card with 4 makes 6.5. It runs inside the open transaction, so a refusal below undoes
        // the delete as well.
        const auto posting =
            PostStockMovement(session, row->value(3).toInt(), cardId, name, 0, row->value(1).toDouble(), m);
        if (!posting)
            return false;
        // The card of the write-off, not another of its name.
        if (!posting->posted || posting->cardId != cardId) {
            // Returning false restores the write-off and takes back a posting made to a different
            // card.
            outcome = WriteOffReturn::CardGone;
            return false;
        }
        outcome = WriteOffReturn::Returned;
        return true;
    });
    // The body finished but the transaction did not succeed, for example at the commit, so nothing
    // was returned. The other outcomes already describe a rollback and pass unchanged.
    if (!done && outcome == WriteOffReturn::Returned)
        return WriteOffReturn::Failed;
    return outcome;
}

std::optional<QStringList> WriteOffReportLines(Session& session, const QDate& from, const QDate& to) {
    // Sorted by name first, which the item totals below rely on; the id settles the order of rows
    // with equal name and time.
    const auto rows = writeOffRows(session, from, to, {}, QStringLiteral("nazev, datum, id"));
    if (!rows)
        return std::nullopt;
    QStringList lines{
        session.CurrentUser.PracticeName,
        QString(),
        tr("Seznam odpisů za období: ") + writeOffPeriod(from, to),
        QString(),
        tr("název                                       odpis    nákup dodavatel   datum    sklad  důvod"),
        QStringLiteral("----------------------------------------+--------+--------+---------+----------+"
                       "------+----------->")};
    double itemCount = 0;
    double itemValue = 0;
    double total = 0;
    for (qsizetype i = 0; i < rows->size(); ++i) {
        const Row& r = rows->at(i);
        const QString name = r.value(QStringLiteral("nazev")).toString();
        const double count = r.value(QStringLiteral("odpis")).toDouble();
        const double price = r.value(QStringLiteral("cena")).toDouble();
        // Column widths must match the titles and the rule above. The supplier gets at least eight
        // digits: 11 becomes 00000011, and -1 becomes -00000001, one character wider.
        lines.append(
            PadRight(name, 40, u' ') + u' ' + writeOffNumber(count, 3, 8) + u' ' +
            writeOffNumber(price, 2, 8) + u' ' +
            QString::asprintf("%.8d", r.value(QStringLiteral("dodavatel")).toInt()) + QStringLiteral("  ") +
            r.value(QStringLiteral("datum")).toDate().toString(QStringLiteral("dd.MM.yyyy")) + u' ' +
            PadRight(writeOffStore(r), 6, u' ') + u' ' + r.value(QStringLiteral("duvod")).toString() + u' ');
        itemCount += count;
        itemValue += count * price;
        // Sums are kept unrounded and rounded only for printing, so a total may differ by a
        // hundredth from the sum of the printed values.
        total += count * price;
        // The item ends at the last row or when the next name differs. The size is tested first,
        // so the row after the last is not read. Amoxicilin with 0.5 and 2 at price 10 closes with
        // 2,500 and 25,00, and both item sums start again at zero.
        if (i + 1 == rows->size() || rows->at(i + 1).value(QStringLiteral("nazev")).toString() != name) {
            lines << tr("položka celkem: ") + writeOffNumber(itemCount, 3, 9) + tr("  za ") +
                         writeOffNumber(itemValue, 2, 9) + writeOffCurrency()
                  << QString();
            itemCount = 0;
            itemValue = 0;
        }
    }
    // Printed without any rows too: the headings are then followed by a total of zero.
    lines << QString() << tr("celkem odepsáno za: ") + writeOffNumber(total, 2, 10) + writeOffCurrency();
    return lines;
}

bool ExportWriteOffsText(Session& session, const QDate& from, const QDate& to) {
    session.ui.setBusy(true);
    const auto lines = WriteOffReportLines(session, from, to);
    // Ended before the result is examined, so the busy state is cleared after a failed query too
    // and does not last into the saving.
    session.ui.setBusy(false);
    return writeOffText(session, lines);
}

bool ExportWriteOffsSpreadsheet(Session& session, const QDate& from, const QDate& to) {
    session.ui.setBusy(true);
    const auto rows = writeOffRows(session, from, to, {}, QStringLiteral("datum, nazev, id"));
    session.ui.setBusy(false);
    if (!rows)
        return false;
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setReportPage(false);
    // One width for each of the twelve titles, in the same order; a new column needs an entry in
    // both arrays and a cell in the row loop.
    const double widths[] = {8, 35, 6, 6, 6, 6, 20, 8, 10, 6, 5, 20};
    for (int column = 0; column < int(std::size(widths)); ++column)
        sheet.setColumnWidth(column, widths[column]);
    sheet.writeText(0, 0, tr("Seznam odpisů za období ") + writeOffPeriod(from, to),
                    {.fontSize = 9, .bold = true});
    const char* const titles[] = {
        QT_TRANSLATE_NOOP("karmo", "datum"),     QT_TRANSLATE_NOOP("karmo", "položka"),
        QT_TRANSLATE_NOOP("karmo", "nákup"),     QT_TRANSLATE_NOOP("karmo", "cena"),
        QT_TRANSLATE_NOOP("karmo", "odpis"),     QT_TRANSLATE_NOOP("karmo", "ze stavu"),
        QT_TRANSLATE_NOOP("karmo", "důvod"),     QT_TRANSLATE_NOOP("karmo", "expirace"),
        QT_TRANSLATE_NOOP("karmo", "dodavatel"), QT_TRANSLATE_NOOP("karmo", "skl.karta"),
        QT_TRANSLATE_NOOP("karmo", "sklad"),     QT_TRANSLATE_NOOP("karmo", "odepsal")};
    for (int column = 0; column < int(std::size(titles)); ++column) {
        // Right-aligned titles stand over the cells written as numbers: 2 to 5 and 9. The supplier
        // in column 8 is written as text and keeps the general alignment.
        const bool right = (column >= 2 && column <= 5) || column == 9;
        sheet.writeText(1, column, tr(titles[column]),
                        {.align = right ? SheetAlign::Right : SheetAlign::General, .bottomBorder = true});
    }
    int line = 2;
    // Takes the line by reference, so it writes to the current row as the loop moves on; an empty
    // value leaves the cell untouched.
    auto text = [&sheet, &line](int column, const QString& value) {
        if (!value.isEmpty())
            sheet.writeText(line, column, value);
    };
    for (const Row& r : *rows) {
        text(0, r.value(QStringLiteral("datum")).toDate().toString(QStringLiteral("dd.MM.yyyy")));
        text(1, r.value(QStringLiteral("nazev")).toString());
        sheet.writeNumber(line, 2, r.value(QStringLiteral("cena")).toDouble());
        sheet.writeNumber(line, 3, r.value(QStringLiteral("prodej")).toDouble());
        sheet.writeNumber(line, 4, r.value(QStringLiteral("odpis")).toDouble());
        sheet.writeNumber(line, 5, r.value(QStringLiteral("stav")).toDouble());
        text(6, r.value(QStringLiteral("duvod")).toString());
        const QDate expiry = r.value(QStringLiteral("exp")).toDate();
        // 1 January 1900 is how a missing expiry is stored, so it is shown as empty just like an
        // invalid date.
        text(7, expiry.isValid() && expiry != QDate(1900, 1, 1)
                    ? expiry.toString(QStringLiteral("dd.MM.yyyy"))
                    : QString());
        text(8, r.value(QStringLiteral("dodavatel")).toString());
        sheet.writeNumber(line, 9, r.value(QStringLiteral("skladid")).toInt());
        text(10, writeOffStore(r));
        text(11, r.value(QStringLiteral("odepsal")).toString());
        ++line;
    }
    return file.finish();
}

std::optional<QStringList> TakeOffReportLines(Session& session, const QDate& from, const QDate& to) {
    // The reason comes first in the order, so each one forms a single block of neighbouring rows,
    // by time within it.
    const auto rows = writeOffRows(session, from, to, QStringLiteral(" AND duvod LIKE :duvod"),
                                   QStringLiteral("duvod, datum, nazev, id"));
    if (!rows)
        return std::nullopt;
    const QString header =
        tr("datum      položka                                     počet     cena    celkem");
    const QString separator =
        QStringLiteral("----------+----------------------------------------+--------+--------+---------");
    QStringList lines{tr("Seznam odběrů zaměstnanců za období: ") + writeOffPeriod(from, to), QString()};
    // Keeps the frame of a group with an empty name; the loop below would print no titles at all
    // without rows.
    if (rows->isEmpty())
        return lines << QString() << header << separator;
    double groupTotal = 0;
    for (qsizetype i = 0; i < rows->size(); ++i) {
        const Row& r = rows->at(i);
        const QString reason = r.value(QStringLiteral("duvod")).toString();
        // Looks back one row to open a group, as the titles have to precede its first line; the
        // end is found by looking ahead.
        if (i == 0 || rows->at(i - 1).value(QStringLiteral("duvod")).toString() != reason)
            lines << reason << header << separator;
        const double count = r.value(QStringLiteral("odpis")).toDouble();
        // The unit price with VAT is rounded before it is multiplied, so that the line agrees with
        // the price printed on it. At 21 %, 1.11 becomes 1.34 and three pieces cost 4.02; rounding
        // only at the end would give 4.03.
        const double price = RoundToHundredth(r.value(QStringLiteral("cena")).toDouble() *
                                              (r.value(QStringLiteral("dph")).toDouble() / 100 + 1));
        const double lineTotal = RoundToHundredth(count * price);
        lines.append(r.value(QStringLiteral("datum")).toDate().toString(QStringLiteral("dd.MM.yyyy")) + u' ' +
                     PadRight(r.value(QStringLiteral("nazev")).toString(), 40, u' ') + u' ' +
                     writeOffNumber(count, 3, 8) + u' ' + writeOffNumber(price, 2, 8) + u' ' +
                     writeOffNumber(lineTotal, 2, 9));
        // Adds the rounded line amounts, unlike the report by item, so the printed lines add up to
        // the group's total: 6,05 + 4,60 = 10,65.
        groupTotal += lineTotal;
        if (i + 1 == rows->size() || rows->at(i + 1).value(QStringLiteral("duvod")).toString() != reason) {
            // The 63 spaces after "celkem:" bring the amount under the last column: 7 + 63 = 70
            // characters, the same as the date, item, count and price with their separators.
            lines << separator
                  << tr("celkem:") + QString(63, u' ') + writeOffNumber(groupTotal, 2, 9) + writeOffCurrency()
                  << QString();
            groupTotal = 0;
        }
    }
    return lines;
}

// Shares the output name sestava.txt with ExportWriteOffsText, so the later of the two reports is
// the one found there.
bool ExportTakeOffs(Session& session, const QDate& from, const QDate& to) {
    session.ui.setBusy(true);
    const auto lines = TakeOffReportLines(session, from, to);
    session.ui.setBusy(false);
    return writeOffText(session, lines);
}

}  // namespace karmo
