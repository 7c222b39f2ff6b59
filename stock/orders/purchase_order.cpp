/*
 * Reads a supplier's articles from a store table and keeps this workstation's order lines in
 * `objednavka`. Each statement on that table is limited by the key from OrderWorkstation, so the
 * reads, changes and deletes here reach only the lines stored under it. The automatic order joins
 * the two sides: it reads the articles and the present lines, works out the packs and inserts what
 * is absent, all in one transaction. Failed reads come back as nullopt, which callers must tell
 * from an empty result.
 */
#include "stock/orders/purchase_order.h"

#include <QLocale>
#include <QSet>
#include <QSysInfo>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "core/routines/store_tables.h"

namespace karmo {

namespace {

// The width of `objednavka.stanice`.
constexpr int kOrderWorkstationWidth = 45;

// Two batches with levels 3 and 4 and otherwise equal fields give one row with `suma` 7; if their
// `minstav` differs they stay two rows, possibly with the same code. A table name cannot be bound
// as a parameter, so it is put into the text and must come from a StoreTable.
Sql orderCardsStatement(const StoreTable& store, int supplierId) {
    // Cards of one article spread over several rows (batches) make one line.
    return Sql(QStringLiteral(
                   "SELECT nazev, koddod, minstav, pocjedn, minobjed, MinusOdpis, SUM(stav) AS suma "
                   "FROM %1 WHERE dodavatel = :dodavatel "
                   "GROUP BY nazev, koddod, minstav, pocjedn, minobjed, MinusOdpis ORDER BY nazev")
                   .arg(QLatin1String(store.table)))
        .bind("dodavatel", supplierId);
}

}  // namespace

OrderCard OrderCardOf(const Row& row) {
    OrderCard card;
    card.name = row.value(QStringLiteral("nazev")).toString();
    card.code = row.value(QStringLiteral("koddod")).toString();
    card.minStock = row.value(QStringLiteral("minstav")).toDouble();
    // `suma` is the alias given in orderCardsStatement; the two names have to change together.
    card.stock = row.value(QStringLiteral("suma")).toDouble();
    card.unitsPerPack = row.value(QStringLiteral("pocjedn")).toInt();
    card.minOrder = row.value(QStringLiteral("minobjed")).toInt();
    card.mayGoNegative = row.value(QStringLiteral("MinusOdpis")).toInt() == 1;
    return card;
}

namespace {

Sql insertOrderLine(const QString& workstation, const QString& name, const QString& code, int packs) {
    return Sql(QStringLiteral("INSERT INTO objednavka (stanice, KODDOD, NAZEV, POCET) "
                              "VALUES (:stanice, :koddod, :nazev, :pocet)"))
        .bind("stanice", workstation)
        .bind("koddod", code)
        .bind("nazev", name)
        .bind("pocet", packs);
}

}  // namespace

std::optional<QList<SupplierName>> SuppliersByName(Database& db) {
    // The ID settles the order of suppliers that share a name, so the list comes out the same each
    // time.
    const auto rows = db.select(Sql(QStringLiteral("SELECT ID, nazev FROM dodavatele ORDER BY nazev, ID")));
    if (!rows)
        return std::nullopt;
    QList<SupplierName> suppliers;
    for (const Row& row : *rows)
        suppliers.append({row.value(0).toInt(), row.value(1).toString()});
    return suppliers;
}

std::optional<double> OrderCard::packCount() const {
    if (unitsPerPack == 0)
        return std::nullopt;
    return stock / unitsPerPack;
}

QString OrderPackCountText(const OrderCard& card) {
    const auto packs = card.packCount();
    if (!packs)
        return {};
    // "0.###": three decimals at most, no trailing zeros, no group separator.
    const double rounded = RoundToDecimals(3, *packs);
    // A small negative level can round to minus zero, which would print as "-0"; the comparison
    // replaces it with plain zero.
    QString text = QString::number(rounded == 0 ? 0.0 : rounded, 'f', 3);
    // The decimal point stops this loop, so zeros of the whole part survive: "10.000" becomes
    // "10." and then "10", while "2.500" becomes "2.5".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // The local separator comes last, because the trimming above looks for a point.
    return text.replace(u'.', QLocale().decimalPoint());
}

std::optional<Rows> OrderCardRows(Session& session, const QString& storeTable, int supplierId) {
    const StoreTable* store = FindStoreTable(storeTable);
    // Only names found in the table list reach the SQL text; an unknown one gives an empty result,
    // not a failure.
    if (!store)
        return Rows();
    return session.db.select(orderCardsStatement(*store, supplierId));
}

// With minimum 10, level 3, 4 units per pack and `minOrder` 1, one pack reaches 7 and two reach
// 11, so the answer is 2.
int PacksToOrder(double minStock, double stock, int unitsPerPack, int minOrder) {
    const double minimum = RoundToDecimals(0, minStock);
    const double level = RoundToDecimals(0, stock);
    for (int more = 0; more < 100; ++more) {
        const int packs = minOrder + more;
        // Multiplying as double keeps a large pack size from overflowing int.
        if (double(packs) * unitsPerPack + level >= minimum)
            return packs;
    }
    return minOrder + 100;
}

QString OrderWorkstation(const Session& session) {
    const QString address = session.Workstation.ClientIp.trimmed();
    // The key is cut here, in one place, so that the value inserted and the value searched for are
    // the same even for a long host name.
    return (address.isEmpty() ? QSysInfo::machineHostName() : address).left(kOrderWorkstationWidth);
}

bool ClearOrder(Session& session) {
    return session.db
        .execute(Sql(QStringLiteral("DELETE FROM objednavka WHERE stanice = :stanice"))
                     .bind("stanice", OrderWorkstation(session)))
        .has_value();
}

std::optional<Rows> OrderLineRows(Session& session) {
    return session.db.select(Sql(QStringLiteral("SELECT NAZEV, KODDOD, POCET FROM objednavka WHERE stanice = "
                                                ":stanice ORDER BY NAZEV, KODDOD"))
                                 .bind("stanice", OrderWorkstation(session)));
}

OrderLine OrderLineOf(const Row& row) {
    return {row.value(QStringLiteral("NAZEV")).toString(), row.value(QStringLiteral("KODDOD")).toString(),
            row.value(QStringLiteral("POCET")).toInt()};
}

std::optional<QList<OrderLine>> ReadOrder(Session& session) {
    const auto rows = OrderLineRows(session);
    if (!rows)
        return std::nullopt;
    QList<OrderLine> lines;
    for (const Row& row : *rows)
        lines.append(OrderLineOf(row));
    return lines;
}

OrderLineAdded AddOrderLine(Session& session, const QString& name, const QString& code, int packs) {
    // Has to be in place before the insert runs, since a code already ordered is an ordinary
    // answer here and not an error.
    Database::Expecting duplicate(session.db, SqlFailure::DuplicateKey);
    if (session.db.execute(insertOrderLine(OrderWorkstation(session), name, code.trimmed(), packs)))
        return OrderLineAdded::Added;
    // Read straight after the insert, before another statement can replace the last failure.
    return session.db.lastFailure() == SqlFailure::DuplicateKey ? OrderLineAdded::Duplicate
                                                                : OrderLineAdded::Failed;
}

std::optional<int> OrderBelowMinimum(Session& session, const QString& storeTable, int supplierId) {
    const QString workstation = OrderWorkstation(session);
    int added = 0;
    const bool done = session.db.transaction([&] {
        // Starts the count afresh should the body be run again.
        added = 0;
        const auto cards = OrderCardRows(session, storeTable, supplierId);
        const auto lines = ReadOrder(session);
        if (!cards || !lines)
            return false;
        // The order is keyed by the code: an article already ordered keeps its line, and of two
        // articles with one code (cards differing in their minimum, say) the first is ordered.
        QSet<QString> ordered;
        // Codes are compared trimmed on both sides, as they are also inserted trimmed.
        for (const OrderLine& line : *lines)
            ordered.insert(line.code.trimmed());
        for (const Row& row : *cards) {
            const OrderCard card = OrderCardOf(row);
            const QString code = card.code.trimmed();
            if (!card.orderable() || !card.belowMinimum() || ordered.contains(code))
                continue;
            const int packs = PacksToOrder(card.minStock, card.stock, card.unitsPerPack, card.minOrder);
            if (!session.db.execute(insertOrderLine(workstation, card.name, code, packs)))
                return false;
            // Without this, a second article with the same code would be inserted too, hit the
            // duplicate key and undo the whole run.
            ordered.insert(code);
            ++added;
        }
        return true;
    });
    if (!done)
        return std::nullopt;
    return added;
}

// The code is bound as given, unlike in AddOrderLine, so pass it as the line holds it. True means
// that the statement ran, even if no line matched.
bool SetOrderLinePacks(Session& session, const QString& code, int packs) {
    return session.db
        .execute(
            Sql(QStringLiteral(
                    "UPDATE objednavka SET POCET = :pocet WHERE stanice = :stanice AND KODDOD = :koddod"))
                .bind("pocet", packs)
                .bind("stanice", OrderWorkstation(session))
                .bind("koddod", code))
        .has_value();
}

bool DeleteOrderLine(Session& session, const QString& code) {
    return session.db
        .execute(Sql(QStringLiteral("DELETE FROM objednavka WHERE stanice = :stanice AND KODDOD = :koddod"))
                     .bind("stanice", OrderWorkstation(session))
                     .bind("koddod", code))
        .has_value();
}

}  // namespace karmo
