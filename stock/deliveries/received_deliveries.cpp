/*
 * Reads stored delivery items back from the database and turns them into a pageable list of
 * deliveries, text copies, spreadsheets and a per-item statement. A delivery has no row of its
 * own: it is the set of `dodavky` rows that agree in note number, time, store and supplier, and
 * the lowest id stands for it. The list functions hand out pieces of SQL and the values to bind,
 * and the copies of a whole list build their statement from the same condition and values, so both
 * cover the same deliveries. Rows then pass through shared line or cell formatters, with one
 * running sum beside them, into a report file. Failed reads travel up as an empty optional or
 * false, and the report is then not finished.
 */
#include "stock/deliveries/received_deliveries.h"

#include <QTime>
#include <array>
#include <functional>
#include <vector>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"
#include "core/routines/store_tables.h"

namespace karmo {

namespace {

// The items of one delivery, as a condition on an item `e` next to the item `d`.
const char* const kSameDelivery =
    "e.doklad = d.doklad AND e.datum = d.datum AND e.sklad = d.sklad AND e.dodavatel = d.dodavatel";

QString sameDelivery() {
    return QLatin1String(kSameDelivery);
}

// The expressions an order of the list may hold: the columns its titles sort by.
constexpr std::array<const char*, 5> kOrderExpressions{"d.doklad", "d.datum", "s.nazev", "d.dodavatel",
                                                       "d.sklad"};

// The list's order without its id, kept to the expressions above (the order is a fixed text of
// the list; anything else in it is dropped rather than put into a statement).
QStringList deliveryOrder(const QStringList& order) {
    // Keeps the caller's sequence, because the first entry is the main sort key. An entry has to
    // equal an allowed expression as a whole, apart from case and outer spaces: " D.Datum " is
    // kept as "d.datum", while "d.datum, d.id" matches nothing and is dropped.
    QStringList kept;
    for (const QString& e : order) {
        for (const char* allowed : kOrderExpressions) {
            // The allowed spelling is what gets stored, so a repeated column is found even when
            // its case differs, and no text from the caller reaches the statement.
            if (e.trimmed().compare(QLatin1String(allowed), Qt::CaseInsensitive) == 0 &&
                !kept.contains(allowed))
                kept << QLatin1String(allowed);
        }
    }
    return kept;
}

// Half-open range: `:od` is included and `:do` is not. It works only together with periodValues,
// which moves the upper bound to the following midnight.
QString periodCondition() {
    return QStringLiteral("d.datum >= :od AND d.datum < :do");
}

// The items of the period, of one supplier when `oneSupplier`.
QString itemsCondition(bool oneSupplier) {
    // `:dodavatel` appears only with `oneSupplier`, so the values bound must include a supplier in
    // exactly the same case.
    return periodCondition() + (oneSupplier ? QStringLiteral(" AND d.dodavatel = :dodavatel") : QString());
}

// Both days of the period count in full. For 1 to 31 March the bounds are 1 March 00:00 and 1
// April 00:00, so a delivery received on 31 March at 16:20 is still found.
QList<QPair<QString, QVariant>> periodValues(const DeliveryPeriod& period) {
    return {{QStringLiteral("od"), QDateTime(period.from, QTime(0, 0))},
            {QStringLiteral("do"), QDateTime(period.to.addDays(1), QTime(0, 0))}};
}

// Prints the last day as the user chose it, not the exclusive bound that is sent to the database.
QString periodText(const DeliveryPeriod& period, const QString& joint) {
    return period.from.toString(QStringLiteral("dd.MM.yyyy")) + joint +
           period.to.toString(QStringLiteral("dd.MM.yyyy"));
}

// printf's "%<width>.<decimals>f" for the two widths of these lists: two decimals with the
// locale's separator, or none.
QString fixed(double value, int decimals, int width) {
    QString text;
    if (decimals == 2) {
        text = FormatTwoDecimals(value).trimmed();
    } else {
        // A small negative value such as -0.3 rounds to "-0" here, which is why that text is
        // replaced by "0".
        text = QString::number(value, 'f', 0);
        if (text == QLatin1String("-0"))
            text = QStringLiteral("0");
    }
    // Pads on the left but does not cut: a number longer than `width` pushes the rest of its line
    // to the right. Width 0 gives the bare number, as used inside the brackets of the totals.
    return text.rightJustified(width, u' ');
}

// The item columns the copies and the statement read, with the supplier's name as DODNAZEV.
const QString kItemColumns = QStringLiteral(
    "d.id, d.doklad, d.datum, d.sklad, d.dodavatel, s.nazev AS dodnazev, d.nazev, d.dodavka, d.cena, "
    "d.cenasdph,"
    " d.dph, d.exp, d.sarze, d.pozn");
// The left join keeps items whose supplier is not in `dodavatele`; their DODNAZEV is then NULL and
// reads as an empty text.
const QString kItemFrom = QStringLiteral(" FROM dodavky d LEFT JOIN dodavatele s ON s.id = d.dodavatel");

QString storeText(const Row& r) {
    return GetStoreTableName(r.value(QStringLiteral("sklad")).toInt());
}

// A missing date becomes ten spaces, the length of "dd.MM.yyyy", so that the columns after it stay
// in place. Callers that want an empty value have to trim it.
QString dayText(const QVariant& value) {
    const QDate day = value.toDate();
    return day.isValid() ? day.toString(QStringLiteral("dd.MM.yyyy")) : QString(10, u' ');
}

// Supplier 12 with the note "akce" gives "12 - akce", and without a note just "12". It stands last
// in the line because its length is not fixed.
QString supplierEnd(const Row& r) {
    const QString note = r.value(QStringLiteral("pozn")).toString();
    return r.value(QStringLiteral("dodavatel")).toString() +
           (note.isEmpty() ? QString() : QStringLiteral(" - ") + note);
}

// The columns of an item line up to the VAT rate.
QString itemAmounts(const Row& r) {
    // The widths here (35, 7, 12, 10, 10 and 4, with the spaces between them) must agree with the
    // header and the dashed rule of both text reports. The line total is computed, not read: 3
    // packages at 12.50 print 37.50.
    const double packages = r.value(QStringLiteral("dodavka")).toDouble();
    const double price = r.value(QStringLiteral("cena")).toDouble();
    return PadRight(r.value(QStringLiteral("nazev")).toString(), 35, u' ') + u' ' + fixed(packages, 0, 7) +
           u' ' + fixed(packages * price, 2, 12) + u' ' + fixed(price, 2, 10) + u' ' +
           fixed(r.value(QStringLiteral("cenasdph")).toDouble(), 2, 10) + u' ' +
           fixed(r.value(QStringLiteral("dph")).toDouble(), 0, 4) + QStringLiteral("  ");
}

QString copyItemLine(const Row& r) {
    return itemAmounts(r) + PadRight(storeText(r), 6, u' ') + u' ' + dayText(r.value(QStringLiteral("exp"))) +
           u' ' + PadRight(r.value(QStringLiteral("sarze")).toString(), 20, u' ') + u' ' + supplierEnd(r);
}

// Same start as a copy's line, but the receipt date takes the place of the expiry and comes before
// the store, since the rows of a statement belong to different deliveries.
QString statementItemLine(const Row& r) {
    return itemAmounts(r) + dayText(r.value(QStringLiteral("datum"))) + u' ' +
           PadRight(storeText(r), 6, u' ') + u' ' +
           PadRight(r.value(QStringLiteral("sarze")).toString(), 20, u' ') + u' ' + supplierEnd(r);
}

QString copyHeader() {
    return tr(
        "název položky                       dodávka    celk.cena  cena/bal. cena s DPH  %DPH sklad  "
        "expirace   šarže                dodavatel");
}

QString copyRule() {
    return QStringLiteral(
        "-----------------------------------+-------+------------+----------+----------+-----+------+--------"
        "--+"
        "--------------------+--------->");
}

// The sums of a run of items.
struct ItemSums {
    int count = 0;
    double packages = 0;
    double total = 0;
    double totalWithVat = 0;

    // Adds unrounded products; rounding happens only when the sums are printed, so a total can
    // differ slightly from the sum of the printed lines. For 3 packages at 10.00 (11.20 with VAT)
    // and 2 at 5.00 (5.60), the count is 2, the packages 5, the total 40.00 and the total with VAT
    // 44.80.
    void add(const Row& r) {
        const double packages_ = r.value(QStringLiteral("dodavka")).toDouble();
        ++count;
        packages += packages_;
        total += packages_ * r.value(QStringLiteral("cena")).toDouble();
        totalWithVat += packages_ * r.value(QStringLiteral("cenasdph")).toDouble();
    }
    // The first three parts use the widths of itemAmounts (35, 7 and 12), which puts the sums
    // under the columns they add up. The total with VAT follows in brackets, outside the columns.
    QString line() const {
        return PadRight(tr("Celkem: ") + QString::number(count) + tr(" položek"), 35, u' ') + u' ' +
               fixed(packages, 0, 7) + u' ' + fixed(total, 2, 12) + QStringLiteral(" (") +
               fixed(totalWithVat, 2, 0) + tr(" s DPH)");
    }
};

// One delivery's block of a text copy, from its items.
QStringList copyBlock(const Rows& items) {
    // The heading is taken from the first item, so an empty list has to leave before it. The copy
    // then consists of what the caller puts around the block.
    if (items.isEmpty())
        return {};
    // Any item would do for the heading: number, time and supplier are the same for all items of a
    // delivery.
    const Row& first = items.first();
    QStringList lines{
        tr("Dodávka č.: ") + first.value(QStringLiteral("doklad")).toString() + tr(" z ") +
            first.value(QStringLiteral("datum")).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
        tr("dodavatel: ") + first.value(QStringLiteral("dodnazev")).toString(), QString(), copyHeader(),
        copyRule()};
    ItemSums sums;
    for (const Row& r : items) {
        lines << copyItemLine(r);
        sums.add(r);
    }
    lines << copyRule() << sums.line();
    return lines;
}

// Tests the same four columns as kSameDelivery, here against bound values; a change in what makes
// up a delivery has to be made in both. The time is compared for equality, so it must be the
// stored value and not one rounded for display.
Sql deliveryItems(const ReceivedDelivery& delivery) {
    return Sql(QStringLiteral("SELECT ") + kItemColumns + kItemFrom +
               QStringLiteral(" WHERE d.doklad = :doklad AND d.datum = :datum AND d.sklad = :sklad"
                              " AND d.dodavatel = :dodavatel ORDER BY d.id"))
        .bind("doklad", delivery.noteNo)
        .bind("datum", delivery.receivedAt)
        .bind("sklad", delivery.store)
        .bind("dodavatel", delivery.supplier);
}

// Every item of the listed deliveries, delivery after delivery in the list's order (a delivery
// by its first item, as the list orders them), each delivery's items by id. LEADER holds the
// delivery's first item.
Sql listedItems(const DeliveryPeriod& period, std::optional<int> supplier, const QStringList& order) {
    // The columns allowed here have one value throughout a delivery, so sorting by them cannot
    // split it. LEADER then separates deliveries that tie on them, and the id orders the items
    // inside. Sorting by an item's own column, such as its name, would scatter a delivery and
    // break the grouping in forEachListedDelivery.
    QStringList by = deliveryOrder(order);
    by << QStringLiteral("15") << QStringLiteral("d.id");  // 15: LEADER
    // LEADER is column 15 because kItemColumns holds 14; adding or removing a column there means
    // changing the number in the ORDER BY. The inner select needs no period or supplier test, as
    // items of one delivery share both the time and the supplier.
    Sql sql(QStringLiteral("SELECT ") + kItemColumns +
            QStringLiteral(", (SELECT MIN(e.id) FROM dodavky e WHERE ") + sameDelivery() +
            QStringLiteral(") AS leader") + kItemFrom + QStringLiteral(" WHERE ") +
            itemsCondition(supplier.has_value()) + QStringLiteral(" ORDER BY ") +
            by.join(QStringLiteral(", ")));
    for (const auto& [name, value] : ReceivedDeliveriesValues(period, supplier))
        sql.bind(name, value);
    return sql;
}

// Streams the listed items a delivery at a time; false on failure (reported).
bool forEachListedDelivery(Session& session, const DeliveryPeriod& period, std::optional<int> supplier,
                           const QStringList& order, const std::function<void(const Rows&)>& fn) {
    // Holds the items of the current delivery only, so a long period does not have to fit in
    // memory as rows.
    Rows delivery;
    QVariant leader;
    const bool ok = session.db.forEachRow(listedItems(period, supplier, order), [&](const Row& r) {
        const QVariant itemLeader = r.value(QStringLiteral("leader"));
        // A new leader closes the delivery gathered so far. With leaders 10, 10, 14 the third row
        // hands over the first two items, and the last one waits for the end of the loop.
        if (!delivery.isEmpty() && itemLeader != leader) {
            fn(delivery);
            delivery.clear();
        }
        leader = itemLeader;
        delivery.append(r);
        return true;
    });
    // No further row announces the end of the last delivery, so it is handed over here. After a
    // failure it is withheld, but `fn` may already have run for earlier deliveries, so callers
    // must discard what they gathered when this returns false.
    if (ok && !delivery.isEmpty())
        fn(delivery);
    return ok;
}

QString copySavedMessage(Session& session) {
    return tr("Dodávka byla uložena do souboru ") +
           ShownTempPath(session.paths, QStringLiteral("sestava.txt"));
}

// Lines without a value mean the read failed: no report is created and the message is not shown.
// An empty result is not a failure and is still written.
bool writeLines(Session& session, const std::optional<QStringList>& lines, const QString& message) {
    if (!lines)
        return false;
    TextReportFile file(session);
    file.addLines(*lines);
    return file.finish(message);
}

// ---- Spreadsheets ----

void sheetSetup(SpreadsheetWriter& sheet, const std::vector<double>& widths,
                std::initializer_list<int> money) {
    // Column numbers count from 0, in `widths` by position and in `money` by value. Both must be
    // shifted together when columns are put in front of the item's cells.
    sheet.setReportPage(true);
    for (int column = 0; column < int(widths.size()); ++column)
        sheet.setColumnWidth(column, widths[column]);
    for (int column : money)
        sheet.setColumnNumberFormat(column, QStringLiteral("0.00"));
}

// A row of titles (or of empty cells) with a thin line below or above it across `columns`.
void sheetRuledRow(SpreadsheetWriter& sheet, int row, const QStringList& texts, int columns, bool below) {
    // Borders belong to single cells, so cells without a text are written too; otherwise the line
    // would have gaps.
    for (int column = 0; column < columns; ++column) {
        SheetCellStyle style;
        style.bottomBorder = below;
        style.topBorder = !below;
        if (column < texts.size())
            sheet.writeText(row, column, texts.at(column), style);
        else
            sheet.writeText(row, column, QString(), style);
    }
}

// The item's cells from `column` on: name, packages, total, price, price with VAT, VAT, store,
// expiry, batch, supplier, note.
void sheetItem(SpreadsheetWriter& sheet, int row, int column, const Row& r) {
    // Empty texts leave their cell untouched, while numbers are written even when they are 0.
    auto text = [&](int at, const QString& value) {
        if (!value.isEmpty())
            sheet.writeText(row, at, value);
    };
    const double packages = r.value(QStringLiteral("dodavka")).toDouble();
    const double price = r.value(QStringLiteral("cena")).toDouble();
    text(column, r.value(QStringLiteral("nazev")).toString());
    sheet.writeNumber(row, column + 1, packages);
    sheet.writeNumber(row, column + 2, packages * price);
    sheet.writeNumber(row, column + 3, price);
    sheet.writeNumber(row, column + 4, r.value(QStringLiteral("cenasdph")).toDouble());
    sheet.writeNumber(row, column + 5, r.value(QStringLiteral("dph")).toDouble());
    text(column + 6, storeText(r));
    // Trimming turns the ten spaces of a missing expiry into an empty text, which is then skipped.
    text(column + 7, dayText(r.value(QStringLiteral("exp"))).trimmed());
    text(column + 8, r.value(QStringLiteral("sarze")).toString());
    sheet.writeNumber(row, column + 9, r.value(QStringLiteral("dodavatel")).toInt());
    text(column + 10, r.value(QStringLiteral("pozn")).toString());
}

// Eleven titles in the order of sheetItem's cells; the two have to change together.
QStringList itemTitles() {
    return {tr("Název položky"), tr("Dodávka"),   tr("Celk.cena"), tr("Cena/bal"),
            tr("Cena s DPH"),    tr("%DPH"),      tr("Sklad"),     tr("Expirace"),
            tr("Šarže"),         tr("Dodavatel"), tr("Poznámka")};
}

// The totals row: "Celkem:", the packages and the total in the columns after `first`, and the total
// with VAT as a text in the next one.
void sheetTotals(SpreadsheetWriter& sheet, int row, int columns, int first, const ItemSums& sums) {
    // The ruled row goes first and the values are then written over some of its cells. They carry
    // the same top border, so the line stays whole across the row.
    sheetRuledRow(sheet, row, {}, columns, false);
    const SheetCellStyle above{.topBorder = true};
    sheet.writeText(row, 0, tr("Celkem:"), above);
    // `first` must be the packages column of sheetItem, its starting column plus 1: 1 for a single
    // delivery and 4 where three columns stand in front.
    sheet.writeNumber(row, first, sums.packages, above);
    sheet.writeNumber(row, first + 1, sums.total, above);
    sheet.writeText(row, first + 2, QStringLiteral(" (") + fixed(sums.totalWithVat, 2, 0) + tr(" s DPH)"),
                    above);
}

}  // namespace

ListPaging ReceivedDeliveriesPaging() {
    // Template for the two totals, with the price column put in for %1. The sum runs over all
    // items of the delivery although the list row itself is only the first one.
    const QString sum = QStringLiteral("(SELECT SUM(e.dodavka * e.%1) FROM dodavky e WHERE ") +
                        sameDelivery() + QStringLiteral(")");
    return {.columns = QStringLiteral("d.id, d.doklad, d.datum, d.sklad, d.dodavatel, s.nazev, ") +
                       sum.arg(QStringLiteral("cena")) + QStringLiteral(" AS celkem, ") +
                       sum.arg(QStringLiteral("cenasdph")) + QStringLiteral(" AS celkemsdph"),
            .from = QStringLiteral("dodavky d LEFT JOIN dodavatele s ON s.id = d.dodavatel"),
            .id = QStringLiteral("d.id")};
}

// Keeps an item only if no item of the same delivery has a lower id. Of the items 10, 11 and 12
// only 10 passes, which gives one row per delivery.
QString ReceivedDeliveriesCondition(bool oneSupplier) {
    // "e.id + 0" keeps the engine off the key's index: the delivery's index finds its few items.
    return itemsCondition(oneSupplier) + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM dodavky e WHERE ") +
           sameDelivery() + QStringLiteral(" AND e.id + 0 < d.id)");
}

// The names have to match the placeholders of ReceivedDeliveriesCondition. Pass a supplier here
// exactly when `oneSupplier` is true there.
QList<QPair<QString, QVariant>> ReceivedDeliveriesValues(const DeliveryPeriod& period,
                                                         std::optional<int> supplier) {
    auto values = periodValues(period);
    if (supplier)
        values.append({QStringLiteral("dodavatel"), *supplier});
    return values;
}

QStringList ReceivedDeliveriesInitialOrder() {
    return {QStringLiteral("d.datum"), QStringLiteral("d.doklad")};
}

QList<QStringList> ReceivedDeliveriesIndexedOrders() {
    return {ReceivedDeliveriesInitialOrder(),
            {QStringLiteral("d.dodavatel"), QStringLiteral("d.doklad"), QStringLiteral("d.datum")},
            {QStringLiteral("d.sklad"), QStringLiteral("d.doklad"), QStringLiteral("d.datum")}};
}

// Expects a row of the list, where NAZEV is the supplier's name. In the item statements NAZEV is
// the item's name and the supplier is DODNAZEV, so their rows must not be passed here.
ReceivedDelivery ReceivedDeliveryOf(const QSqlRecord& row) {
    return {row.value(QStringLiteral("doklad")).toString(), row.value(QStringLiteral("datum")).toDateTime(),
            row.value(QStringLiteral("sklad")).toInt(), row.value(QStringLiteral("dodavatel")).toInt(),
            row.value(QStringLiteral("nazev")).toString()};
}

std::optional<QList<QPair<int, QString>>> ReceivedDeliverySuppliers(Session& session) {
    const auto rows = session.db.select(Sql("SELECT id, nazev FROM dodavatele ORDER BY nazev, id"));
    if (!rows)
        return std::nullopt;
    QList<QPair<int, QString>> suppliers;
    for (const Row& r : *rows)
        suppliers.append({r.value(0).toInt(), r.value(1).toString()});
    return suppliers;
}

std::optional<QVariant> ReceivedDeliveryRowId(Session& session, const QString& noteNo,
                                              const QDateTime& receivedAt) {
    // Store and supplier are left out of the search, so it also finds the delivery after these
    // were changed. Should several deliveries share the number and time, the lowest id among them
    // is returned.
    const auto row =
        session.db.selectFirst(Sql("SELECT MIN(id) FROM dodavky WHERE doklad = :doklad AND datum = :datum")
                                   .bind("doklad", noteNo)
                                   .bind("datum", receivedAt));
    if (!row)
        return std::nullopt;
    return *row ? (*row)->value(0) : QVariant();
}

std::optional<QStringList> DeliveryCopyLines(Session& session, const ReceivedDelivery& delivery) {
    const auto items = session.db.select(deliveryItems(delivery));
    if (!items)
        return std::nullopt;
    // A delivery whose items are gone gives just the practice's name and an empty line, which
    // differs from the empty optional of a failed read.
    return QStringList{session.CurrentUser.PracticeName, QString()} + copyBlock(*items);
}

bool WriteDeliveryCopy(Session& session, const ReceivedDelivery& delivery) {
    session.ui.setBusy(true);
    const auto lines = DeliveryCopyLines(session, delivery);
    // Busy ends before the result is looked at, so it is cleared after a failed read too, and
    // before the message of writeLines appears.
    session.ui.setBusy(false);
    return writeLines(session, lines, copySavedMessage(session));
}

std::optional<QStringList> DeliveryCopiesLines(Session& session, const DeliveryPeriod& period,
                                               std::optional<int> supplier, const QStringList& order) {
    QStringList lines{session.CurrentUser.PracticeName, QString()};
    // Each block is followed by an empty line. If reading breaks off midway, the blocks gathered
    // so far are dropped, so a partial list is not returned as a whole one.
    if (!forEachListedDelivery(session, period, supplier, order,
                               [&lines](const Rows& items) { lines << copyBlock(items) << QString(); }))
        return std::nullopt;
    return lines;
}

bool WriteDeliveryCopies(Session& session, const DeliveryPeriod& period, std::optional<int> supplier,
                         const QStringList& order) {
    session.ui.setBusy(true);
    const auto lines = DeliveryCopiesLines(session, period, supplier, order);
    session.ui.setBusy(false);
    return writeLines(session, lines, copySavedMessage(session));
}

bool ExportDeliveryCopy(Session& session, const ReceivedDelivery& delivery) {
    session.ui.setBusy(true);
    // The items are read before the report is created, so a failed read leaves without having
    // started a sheet.
    const auto items = session.db.select(deliveryItems(delivery));
    session.ui.setBusy(false);
    if (!items)
        return false;
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheetSetup(sheet, {35, 7, 8, 8, 8, 5, 5, 8, 15, 8, 12}, {2, 3, 4});
    const SheetCellStyle title{.fontSize = 9, .bold = true};
    sheet.writeText(0, 0,
                    tr("Dodávka č.: ") + delivery.noteNo + tr(" z ") +
                        delivery.receivedAt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
                    title);
    sheet.writeText(1, 0, tr("dodavatel: ") + delivery.supplierName, title);
    sheetRuledRow(sheet, 2, itemTitles(), 11, true);
    // Rows 0 to 2 hold the two headings and the column titles. With 4 items the rows 3 to 6 are
    // filled and the totals land in row 7, where `row` stands after the loop.
    int row = 3;
    ItemSums sums;
    for (const Row& r : *items) {
        sheetItem(sheet, row++, 0, r);
        sums.add(r);
    }
    sheetTotals(sheet, row, 11, 1, sums);
    return file.finish();
}

bool ExportDeliveryCopies(Session& session, const DeliveryPeriod& period, std::optional<int> supplier,
                          const QStringList& order) {
    // The sheet is created before the read because its rows are filled while the items stream in.
    // After a failure the function returns without calling finish().
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    // Three columns (number, time, supplier's name) precede the eleven of sheetItem. Everything is
    // therefore shifted by 3 against the single copy: money in 5 to 7, items from 3, packages in
    // 4, 14 columns in all.
    sheetSetup(sheet, {10, 12, 12, 35, 7, 8, 8, 8, 5, 5, 8, 15, 8, 12}, {5, 6, 7});
    sheet.writeText(0, 0, tr("Seznam načtených dodávek za období ") + periodText(period, tr(" až ")),
                    {.fontSize = 9, .bold = true});
    sheetRuledRow(sheet, 1, QStringList{tr("Dodávka č."), tr("Datum"), tr("Dodavatel")} + itemTitles(), 14,
                  true);
    int row = 2;
    // One sum for the whole list: the sheet has a single totals row at its end, while the text
    // copies total each delivery separately.
    ItemSums sums;
    session.ui.setBusy(true);
    const bool ok = forEachListedDelivery(session, period, supplier, order, [&](const Rows& items) {
        for (const Row& r : items) {
            sheet.writeText(row, 0, r.value(QStringLiteral("doklad")).toString());
            sheet.writeText(
                row, 1,
                r.value(QStringLiteral("datum")).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
            const QString name = r.value(QStringLiteral("dodnazev")).toString();
            if (!name.isEmpty())
                sheet.writeText(row, 2, name);
            // `row` moves on here, so the cells in front of the item have to be written before
            // this call.
            sheetItem(sheet, row++, 3, r);
            sums.add(r);
        }
    });
    session.ui.setBusy(false);
    if (!ok)
        return false;
    sheetTotals(sheet, row, 14, 4, sums);
    return file.finish();
}

// Looks at the period alone, across all stores and suppliers; a name delivered several times is
// listed once.
std::optional<QStringList> DeliveredItemNames(Session& session, const DeliveryPeriod& period) {
    Sql sql(QStringLiteral("SELECT DISTINCT d.nazev FROM dodavky d WHERE ") + periodCondition() +
            QStringLiteral(" ORDER BY d.nazev"));
    for (const auto& [name, value] : periodValues(period))
        sql.bind(name, value);
    const auto rows = session.db.select(sql);
    if (!rows)
        return std::nullopt;
    QStringList names;
    for (const Row& r : *rows)
        names << r.value(0).toString();
    return names;
}

std::optional<QStringList> ItemDeliveriesLines(Session& session, const DeliveryPeriod& period,
                                               const ItemChoice& choice) {
    // `:vzor` is in the statement only when a name or beginning was chosen, and is bound below
    // under the same test. The pattern goes to LIKE as given: "Ibu%" finds names that begin so,
    // and a text without wildcards has to match the whole name.
    Sql sql(QStringLiteral("SELECT ") + kItemColumns + kItemFrom + QStringLiteral(" WHERE ") +
            (choice.all ? QString() : QStringLiteral("d.nazev LIKE :vzor AND ")) + periodCondition() +
            QStringLiteral(" ORDER BY d.nazev, d.datum, d.id"));
    for (const auto& [name, value] : periodValues(period))
        sql.bind(name, value);
    if (!choice.all)
        sql.bind("vzor", choice.pattern);
    QStringList lines{session.CurrentUser.PracticeName, QString()};
    ItemSums sums;
    const bool ok = session.db.forEachRow(sql, [&](const Row& r) {
        // The heading is added with the first row, so a period without deliveries yields only the
        // two opening lines.
        if (sums.count == 0) {
            lines << tr("Seznam dodávek položky: ") + (choice.all ? tr("všechno") : choice.pattern)
                  << tr("za období: ") + periodText(period, QStringLiteral(" - ")) << QString()
                  << tr("název položky                       dodávka    celk.cena  cena/bal. cena s DPH  "
                        "%DPH datum  "
                        "    sklad  šarže                dodavatel")
                  << QStringLiteral(
                         "-----------------------------------+-------+------------+----------+----------+"
                         "-----+----------+------+--------------------+--------->");
        }
        lines << statementItemLine(r);
        sums.add(r);
        return true;
    });
    if (!ok)
        return std::nullopt;
    if (sums.count > 0)
        lines << lines.at(6) << sums.line();
    return lines;
}

bool WriteItemDeliveries(Session& session, const DeliveryPeriod& period, const ItemChoice& choice) {
    session.ui.setBusy(true);
    const auto lines = ItemDeliveriesLines(session, period, choice);
    session.ui.setBusy(false);
    return writeLines(
        session, lines,
        tr("Seznam byl uložen do souboru ") + ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

}  // namespace karmo
