/*
 * Reads, checks, saves and deletes the cards of a store table, moves their stock and works out
 * their prices. A level moves through moveLevel, and the same transaction writes a StockMovement
 * with the level before and the change; a deletion instead journals the whole level as gone. The
 * register's list is described once, in StockCardRowsQuery, and the paging reader and the EAN
 * search build on it. Inside a transaction a failed step makes the callback return false, so that
 * card, level and journal change together or not at all.
 */
#include "stock/cards/stock_cards.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>
#include <limits>

#include "core/base/clock.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"

namespace karmo {

namespace {

// The store table as SQL may name it: only a name of the fixed list.
QString tableOf(const QString& storeTable) {
    // A table name can't be bound as a parameter and has to be put into the SQL text, so it is
    // taken from the list and not from the argument. A name that isn't listed gives "sklad".
    const StoreTable* store = FindStoreTable(storeTable);
    return QString::fromLatin1(store ? store->table : "sklad");
}

// A card without an expiry is stored with 1900-01-01, not with NULL; LoadStockCard turns that date
// back into an invalid one.
QVariant expiryValue(const QDate& expiry) {
    return expiry.isValid() ? expiry : NoExpiryDate();
}

// A journal row of a card edited or written off by hand, dated now.
StockMovement cardMovement(Session& session, const QString& storeTable, int cardId, StockMovementKind kind) {
    // Item name, price, previous level and change are left for the caller to fill in.
    StockMovement m;
    m.relatedDate = session.clock.now();
    m.storeNumber = GetStoreNumber(storeTable);
    m.cardId = cardId;
    m.kind = kind;
    return m;
}

// Moves the level by `change` through the shared posting, in the caller's unit of work.
std::optional<StockPosting> moveLevel(Session& session, const QString& storeTable, int cardId,
                                      double change) {
    // The posting takes two amounts, neither of them negative: a change of -3 goes in as 3 and 0,
    // a change of 2 as 0 and 2. A posting that ran but booked nothing counts as a failure, so that
    // the caller gives up its transaction.
    auto posting = AdjustCardStockInTable(session, tableOf(storeTable), cardId, change < 0 ? -change : 0,
                                          change > 0 ? change : 0);
    if (!posting || !posting->posted)
        return std::nullopt;
    return posting;
}

}  // namespace

QDate NoExpiryDate() {
    return QDate(1900, 1, 1);
}

// A missing date and 1900-01-01 both give an empty text, so the date that marks "no expiry" isn't
// shown to the user.
QString ExpiryText(const QVariant& expiry) {
    const QDate date = expiry.toDate();
    if (!date.isValid() || date == NoExpiryDate())
        return {};
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The LEFT JOIN keeps cards whose supplier is missing, and the alias Nazev_1 tells the supplier's
// name from the card's. Within one name the cards in stock come first, then the earlier expiry; a
// card without an expiry, stored as 1900-01-01, sorts before the dated ones.
ListRowsQuery StockCardRowsQuery(const QString& storeTable, bool onlyInStock) {
    ListRowsQuery q;
    q.list = QStringLiteral("fSklad");
    q.paging = ListPaging{
        .columns = QStringLiteral(
            "c.ID, c.Nazev, c.Baleni, c.DruhLeku, c.Ean, c.Stav, c.Cena, c.DPH, c.Rabat, c.Prodej, c.MinStav,"
            " c.Ochrana, c.Exp, c.Sarze, c.Skupina, c.MINUSODPIS, c.KLASID, c.NAVYK, d.Nazev AS Nazev_1"),
        .from = tableOf(storeTable) + QStringLiteral(" c LEFT JOIN dodavatele d ON d.ID = c.dodavatel"),
        .id = QStringLiteral("c.id")};
    if (onlyInStock)
        q.condition = QStringLiteral("c.stav > 0");
    q.order = {QStringLiteral("c.nazev"), QStringLiteral("c.IsStav DESC"), QStringLiteral("c.exp")};
    q.idField = QStringLiteral("ID");
    return q;
}

Sql StockCardListQuery(const QString& storeTable, bool onlyInStock) {
    return StockCardRowsQuery(storeTable, onlyInStock).whole();
}

// Reads just the name and the id, without the supplier join. The id makes each key unique, which
// the list's own order of name, stock and expiry doesn't. The condition is taken from the list, so
// that both see the same cards.
KeysetQuery StockCardKeysetQuery(const QString& storeTable, bool onlyInStock) {
    const ListRowsQuery list = StockCardRowsQuery(storeTable, onlyInStock);
    return {.columns = QStringLiteral("c.nazev AS KEY1, c.id AS KEYID"),
            .from = tableOf(storeTable) + QStringLiteral(" c"),
            .condition = list.condition,
            .values = list.values,
            .key = {QStringLiteral("c.nazev"), QStringLiteral("c.id")},
            .keyFields = {QStringLiteral("KEY1"), QStringLiteral("KEYID")}};
}

namespace {

// The register's cards a window of names at a time. A probe walks the index on (nazev, id) for
// the window's rows and so finds the name the window reaches; the window then reads every card of
// the names up to that one, in the register's order (the engine sorts those few rows).
class StockCardWindowRows : public ListRows {
  public:
    // The probe needs the same store and filter as the list query; otherwise the names it finds
    // wouldn't match the cards the window reads.
    StockCardWindowRows(Database& db, ListRowsQuery query, const QString& storeTable, bool onlyInStock)
        : ListRows(db, std::move(query)),
          table_(tableOf(storeTable)),
          probe_(db, StockCardKeysetQuery(storeTable, onlyInStock)) {}

    bool openAtStart() override {
        const auto window = read(Direction::Forward, Bound::None, {});
        // When the read fails, the window is left empty and marked as complete at both ends, so
        // that scrolling asks for nothing more.
        setWindow(window ? window->rows : Rows(), true, window ? window->reachesEnd : true);
        return window.has_value();
    }
    std::optional<bool> openAtPrefix(const QVariant& prefix) override {
        const auto window = read(Direction::Forward, Bound::From, prefix);
        // After a successful read the start counts as not reached, even if no name comes before
        // the prefix; a later read backward finds that out.
        setWindow(window ? window->rows : Rows(), !window, window ? window->reachesEnd : true);
        if (!window)
            return std::nullopt;
        return true;
    }
    // Opens at the card's name, not at the card itself. A window holds all the cards of each name
    // it covers, so the card is among its rows. False means that the list doesn't hold the card,
    // because it is gone or the filter leaves it out.
    std::optional<bool> openAtId(const QVariant& id) override {
        Sql sql(QStringLiteral("SELECT c.nazev FROM ") + table_ + QStringLiteral(" c") +
                query_.where(QStringLiteral("c.id = :lsid")));
        const auto row = db_.selectFirst(query_.bindValues(sql).bind("lsid", id));
        if (!row)
            return std::nullopt;
        if (!*row)
            return false;
        const QVariant name = (*row)->value(0);
        // Cards without a name come first.
        if (name.isNull())
            return openAtStart() ? std::optional<bool>(true) : std::nullopt;
        return openAtPrefix(name);
    }
    std::optional<Extension> readMore(Direction direction) override {
        const bool forward = direction == Direction::Forward;
        if (rows_.isEmpty() || (forward ? endReached_ : startReached_))
            return Extension{direction, {}, true, {}};
        // Since a name is never split between two windows, the next one can start strictly beyond
        // the name of the edge row.
        const QVariant edge = (forward ? rows_.last() : rows_.first()).value(QStringLiteral("Nazev"));
        if (!forward && edge.isNull())  // the cards without a name are the list's first
            return Extension{direction, {}, true, {}};
        return read(direction, Bound::Beyond, edge);
    }
    void add(const Extension& extension) override { addRows(extension); }
    std::optional<int> count() override { return probe_.count(); }

  private:
    // Where a window starts: the list's start, the first name not before a text, or the names
    // beyond one (after it forward, before it backward).
    enum class Bound { None, From, Beyond };

    // The window's rows in the list's order, and whether they reach the list's end that way.
    std::optional<Extension> read(Direction direction, Bound bound, const QVariant& at) {
        const bool forward = direction == Direction::Forward;
        const int n = window();
        std::optional<Rows> probe;
        // Each bound has its own way to probe. The range read pairs the name with the largest id
        // going forward and the smallest going backward, so that it starts past all the cards of
        // the anchor's name.
        if (bound == Bound::None)
            probe = probe_.readFirst(n);
        else if (bound == Bound::From)
            probe = probe_.readFromPrefix(at, n);
        else
            probe = probe_.readRange(
                forward ? KeysetReader::Direction::Forward : KeysetReader::Direction::Backward,
                {at, forward ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min()}, false, n);
        if (!probe)
            return std::nullopt;
        if (probe->isEmpty())
            return Extension{direction, {}, true, {}};
        // Fewer rows than asked for mean that the end is reached. Exactly n rows leave this open
        // even when nothing follows; the next read then comes back empty and reports the end.
        bool reachesEnd = probe->size() < n;
        // The name the window reaches (the probe reads nearest first).
        const QVariant far = probe->last().value(QStringLiteral("KEY1"));

        // The names on the anchor's side…
        QStringList conditions;
        QList<QPair<QString, QVariant>> values;
        if (bound == Bound::From) {
            conditions << QStringLiteral("c.nazev >= :lslo");
            values.append({QStringLiteral("lslo"), at});
        } else if (bound == Bound::Beyond && forward) {
            // A comparison with NULL is never true, so cards without a name need conditions of
            // their own. They stand first in the list: going forward from them leaves all the
            // named cards, and going backward has to include them.
            if (at.isNull()) {
                conditions << QStringLiteral("c.nazev IS NOT NULL");
            } else {
                conditions << QStringLiteral("c.nazev > :lslo");
                values.append({QStringLiteral("lslo"), at});
            }
        } else if (bound == Bound::Beyond) {
            conditions << QStringLiteral("(c.nazev < :lshi OR c.nazev IS NULL)");
            values.append({QStringLiteral("lshi"), at});
        }
        // …up to the far name, with all of its cards.
        if (forward && !reachesEnd) {
            // Nameless cards come first, so a probe that ends on one has found nothing else, and
            // the window takes just those cards.
            if (far.isNull()) {
                conditions << QStringLiteral("c.nazev IS NULL");
            } else {
                // Only a window from the list's start can hold nameless cards; the other bounds
                // begin past them.
                conditions << (bound == Bound::None ? QStringLiteral("(c.nazev <= :lsfar OR c.nazev IS NULL)")
                                                    : QStringLiteral("c.nazev <= :lsfar"));
                values.append({QStringLiteral("lsfar"), far});
            }
        } else if (!forward && !reachesEnd) {
            if (far.isNull()) {
                reachesEnd = true;  // the cards without a name, the list's first, all come
            } else {
                conditions << QStringLiteral("c.nazev >= :lsfar");
                values.append({QStringLiteral("lsfar"), far});
            }
        }
        // The id closes the order, so that cards equal in name, stock and expiry keep the same
        // order from one read to the next.
        const ListPaging& paging = *query_.paging;
        Sql sql(QStringLiteral("SELECT ") + paging.columns + QStringLiteral(" FROM ") + paging.from +
                query_.where(conditions.join(QStringLiteral(" AND "))) + QStringLiteral(" ORDER BY ") +
                query_.order.join(QStringLiteral(", ")) + QStringLiteral(", ") + paging.id);
        query_.bindValues(sql);
        for (const auto& [name, value] : values)
            sql.bind(name, value);
        auto rows = db_.select(sql);
        if (!rows)
            return std::nullopt;
        return Extension{direction, std::move(*rows), reachesEnd, {}};
    }

    QString table_;
    KeysetReader probe_;
};

}  // namespace

std::unique_ptr<ListRows> StockCardRows(Database& db, const QString& storeTable, bool onlyInStock,
                                        int window) {
    ListRowsQuery query = StockCardRowsQuery(storeTable, onlyInStock);
    // A window of 0 or less keeps the size the query already has.
    if (window > 0)
        query.paging->window = window;
    return std::make_unique<StockCardWindowRows>(db, std::move(query), storeTable, onlyInStock);
}

// An integer of at least 12 characters is taken for an EAN: 12 digits pass, 11 don't.
bool IsEanSearchText(const QString& text) {
    return text.size() >= 12 && IsIntegerText(text);
}

std::optional<std::optional<int>> FindStockCardByEan(Database& db, const QString& storeTable,
                                                     bool onlyInStock, const QString& ean) {
    // Uses the list's filter and order, so of several cards with one EAN it finds the card that
    // the register lists first, and none that the filter hides.
    const ListRowsQuery list = StockCardRowsQuery(storeTable, onlyInStock);
    QString text = QStringLiteral("SELECT FIRST 1 c.id FROM ") + tableOf(storeTable) +
                   QStringLiteral(" c WHERE c.ean = :ean");
    if (!list.condition.isEmpty())
        text += QStringLiteral(" AND ") + list.condition;
    text += QStringLiteral(" ORDER BY ") + list.order.join(QStringLiteral(", ")) + QStringLiteral(", c.id");
    const auto row = db.selectFirst(Sql(text).bind("ean", ean));
    if (!row)
        return std::nullopt;
    // Two levels of optional tell the cases apart: the outer one is empty when the statement
    // failed, the inner one when no card in the list has this EAN.
    std::optional<int> found;
    if (*row)
        found = (*row)->value(0).toInt();
    return found;
}

// The journal is one table for all stores, so a card is identified by store number and id
// together. The newest movement comes first, and the id orders those made at the same moment.
std::optional<Rows> StockCardMovements(Database& db, int storeNumber, int cardId) {
    // A movement outlives the user who made it.
    return db.select(
        Sql(QStringLiteral("SELECT p.DATUM, p.POLOZKA, p.OLDSTAV, p.ZMENA, p.CENA, p.POHYB, u.JMENO, p.POZN"
                           " FROM pohyby p LEFT JOIN users u ON u.id = p.userid"
                           " WHERE p.sklad = :sklad AND p.idsklad = :id ORDER BY p.datum DESC, p.id DESC"))
            .bind("sklad", storeNumber)
            .bind("id", cardId));
}

namespace {

std::optional<bool> inPackages(Session& session, int cardId) {
    // Compares the six slots lek1 to lek6 with one bound id. A single row is enough, as only its
    // existence matters. Nullopt means that the statement failed, which a caller mustn't take for
    // "not used".
    QStringList packageSlots;
    for (int n = 1; n <= 6; ++n)
        packageSlots.append(QStringLiteral("lek%1 = :id").arg(n));
    auto package = session.db.selectFirst(Sql(QStringLiteral("SELECT FIRST 1 id FROM cis_ukonu WHERE ") +
                                              packageSlots.join(QStringLiteral(" OR ")))
                                              .bind("id", cardId));
    if (!package)
        return std::nullopt;
    return package->has_value();
}

}  // namespace

std::optional<bool> StockCardInPackages(Session& session, int cardId) {
    return inPackages(session, cardId);
}

// There are three results: nullopt when nothing refers to the card, a message when something does,
// and an empty text when a check couldn't run. A caller therefore has to test for nullopt, as an
// empty text doesn't permit the deletion.
std::optional<QString> StockCardDeleteRefusal(Session& session, int cardId) {
    const auto package = inPackages(session, cardId);
    if (!package)
        return QString();
    if (*package)
        return tr("Kartu nelze smazat.") + QStringLiteral("\r\n") +
               tr("V předdefinovaných úkonech jsou na ni reference!");

    // Slots 0 to 9 can each refer to the card in two ways: lekN counts as it stands, pztN only
    // while cN is 1.
    QStringList calculationSlots;
    for (int n = 0; n <= 9; ++n)
        calculationSlots.append(QStringLiteral("lek%1 = :id OR (c%1 = 1 AND pzt%1 = :id)").arg(n));
    auto calculation = session.db.selectFirst(Sql(QStringLiteral("SELECT FIRST 1 id FROM cis_ukony WHERE ") +
                                                  calculationSlots.join(QStringLiteral(" OR ")))
                                                  .bind("id", cardId));
    if (!calculation)
        return QString();
    if (*calculation)
        return tr("Kartu nelze smazat.") + QStringLiteral("\r\n") +
               tr("V kalkulacích úkonů jsou na ni reference!");
    return std::nullopt;
}

std::optional<double> DeleteStockCard(Session& session, const QString& storeTable, int cardId) {
    std::optional<double> deleted;
    const bool done = session.db.transaction([&] {
        // RETURNING gives the name, price and level of the row as it was deleted. With a separate
        // read first, a booking in between would leave a wrong level in the journal and in the
        // result.
        auto row = session.db.executeReturning(
            Sql(QStringLiteral("DELETE FROM %1 WHERE id = :id RETURNING nazev, cena, stav")
                    .arg(tableOf(storeTable)))
                .bind("id", cardId));
        if (!row || row->isEmpty() || row->value(0).isNull())
            return false;
        const double level = row->value(2).toDouble();
        StockMovement m = cardMovement(session, storeTable, cardId, StockMovementKind::CardDeleted);
        m.itemName = row->value(0).toString();
        m.unitPrice = row->value(1).toDouble();
        // The journal takes the card down to zero: a level of 7 is written as previous level 7 and
        // change -7.
        m.previousLevel = level;
        m.change = -level;
        if (!WriteStockMovement(session, m))
            return false;
        deleted = level;
        return true;
    });
    return done ? deleted : std::nullopt;
}

std::optional<StockCardFields> LoadStockCard(Session& session, const QString& storeTable, int cardId) {
    auto row = session.db.selectFirst(
        Sql(QStringLiteral("SELECT nazev, baleni, DruhLeku, skupina, dodavatel, exp, ean, koddod, sarze,"
                           " davkovani, navyk, klasid, MinusOdpis, stav, cena, rabat, prodej, FixniCena, dph,"
                           " minstav, ochrana, minobjed, pocjedn FROM %1 WHERE id = :id")
                .arg(tableOf(storeTable)))
            .bind("id", cardId));
    if (!row || !*row)
        return std::nullopt;
    // The values are taken by position, so the column list above and these indexes must be changed
    // together.
    const Row& r = **row;
    StockCardFields c;
    c.name = r.value(0).toString();
    c.package = r.value(1).toString();
    c.drugKind = r.value(2).toString();
    c.group = r.value(3).toInt();
    c.supplier = r.value(4).toInt();
    const QDate expiry = r.value(5).toDate();
    // Inside the program a missing expiry is an invalid date. Without this step the editor would
    // show 01.01.1900 as if it were a real one.
    c.expiry = expiry == NoExpiryDate() ? QDate() : expiry;
    c.ean = r.value(6).toString();
    c.supplierCode = r.value(7).toString();
    c.batch = r.value(8).toString();
    c.dosage = r.value(9).toString();
    c.habitForming = r.value(10).toInt() == 1;
    c.classId = r.value(11).toInt();
    c.mayGoNegative = r.value(12).toInt() == 1;
    c.level = r.value(13).toDouble();
    c.price = r.value(14).toDouble();
    c.rebate = r.value(15).toDouble();
    c.salePrice = r.value(16).toDouble();
    c.fixedPrice = r.value(17).toInt() == 1;
    c.vat = r.value(18).toDouble();
    c.minStock = r.value(19).toDouble();
    c.withdrawal = r.value(20).toDouble();
    c.packagesToOrder = r.value(21).toInt();
    c.unitsPerPackage = r.value(22).toInt();
    return c;
}

// A failed read gives an empty list, just like a table without suppliers. The id settles the order
// of equal names.
QList<StockSupplier> LoadStockSuppliers(Database& db) {
    QList<StockSupplier> suppliers;
    const auto rows = db.select(Sql(QStringLiteral("SELECT ID, nazev FROM dodavatele ORDER BY nazev, ID")));
    for (const Row& row : rows.value_or(Rows()))
        suppliers.append({row.value(0).toInt(), row.value(1).toString()});
    return suppliers;
}

QStringList LoadWriteOffReasons(Database& db) {
    QStringList reasons;
    for (const Row& row :
         db.select(Sql(QStringLiteral("SELECT nazev FROM duvody ORDER BY id"))).value_or(Rows()))
        reasons.append(row.value(0).toString());
    return reasons;
}

// Reports the first problem in this order, so the user deals with one at a time. A supplier id of
// 0 passes and only a negative one is refused; 1 and 10000 units are both allowed.
StockCardProblem CheckStockCard(const Session& session, const StockCardFields& card) {
    if (card.name.trimmed().isEmpty())
        return StockCardProblem::NoName;
    if (card.supplier < 0)
        return StockCardProblem::NoSupplier;
    if (card.level < 0 && !session.Settings.AllowNegativeStock)
        return StockCardProblem::NegativeLevel;
    if (card.unitsPerPackage < 1 || card.unitsPerPackage > 10000)
        return StockCardProblem::UnitsOutOfRange;
    return StockCardProblem::None;
}

QString StockCardProblemText(StockCardProblem problem) {
    switch (problem) {
        case StockCardProblem::NoName:
            return tr("Zadejte název skladové položky!");
        case StockCardProblem::NoSupplier:
            return tr("Dodavatel musí být zadán!");
        case StockCardProblem::NegativeLevel:
            return tr("Záporný stav na skladové kartě není povolen!");
        case StockCardProblem::UnitsOutOfRange:
            return tr("Zadejte počet jednotek v rozsahu 1 až 10000.");
        case StockCardProblem::None:
            break;
    }
    return {};
}

namespace {

// The columns of a card other than its level, with their values; `changedOnly` keeps those that
// differ from `shown`.
QList<QPair<QString, QVariant>> cardColumns(const StockCardFields& shown, const StockCardFields& c,
                                            bool changedOnly) {
    // With `changedOnly` an edit writes just the fields that differ from the opened card, so a
    // value that somebody else has meanwhile saved in another column isn't overwritten with the
    // old one.
    QList<QPair<QString, QVariant>> columns;
    auto add = [&](const char* column, bool changed, const QVariant& value) {
        if (!changedOnly || changed)
            columns.append({QString::fromLatin1(column), value});
    };
    add("nazev", c.name != shown.name, c.name);
    add("baleni", c.package != shown.package, c.package);
    add("DruhLeku", c.drugKind != shown.drugKind, c.drugKind);
    add("skupina", c.group != shown.group, c.group);
    add("dodavatel", c.supplier != shown.supplier, c.supplier);
    // The dates are compared as the editor holds them and converted only for storing, so clearing
    // an expiry writes 1900-01-01.
    add("exp", c.expiry != shown.expiry, expiryValue(c.expiry));
    add("ean", c.ean != shown.ean, c.ean);
    add("pocjedn", c.unitsPerPackage != shown.unitsPerPackage, c.unitsPerPackage);
    add("minobjed", c.packagesToOrder != shown.packagesToOrder, c.packagesToOrder);
    add("cena", c.price != shown.price, c.price);
    add("rabat", c.rebate != shown.rebate, c.rebate);
    add("dph", c.vat != shown.vat, c.vat);
    add("prodej", c.salePrice != shown.salePrice, c.salePrice);
    add("minstav", c.minStock != shown.minStock, c.minStock);
    add("ochrana", c.withdrawal != shown.withdrawal, c.withdrawal);
    add("koddod", c.supplierCode != shown.supplierCode, c.supplierCode);
    add("sarze", c.batch != shown.batch, c.batch);
    add("FixniCena", c.fixedPrice != shown.fixedPrice, c.fixedPrice ? 1 : 0);
    add("MinusOdpis", c.mayGoNegative != shown.mayGoNegative, c.mayGoNegative ? 1 : 0);
    add("davkovani", c.dosage != shown.dosage, c.dosage);
    add("klasid", c.classId != shown.classId, c.classId);
    add("navyk", c.habitForming != shown.habitForming, c.habitForming ? 1 : 0);
    return columns;
}

}  // namespace

// A card compared with itself has no differences, hence `changedOnly` is false and all the columns
// come back.
QList<QPair<QString, QVariant>> StockCardColumnValues(const StockCardFields& card) {
    return cardColumns(card, card, false);
}

namespace {

// Trailing blanks cut, the level to the three decimals stock is kept in.
StockCardFields normalised(StockCardFields c) {
    auto cut = [](QString& text) {
        while (text.endsWith(u' '))
            text.chop(1);
    };
    // Only these three texts are cut, and only at their end. A blank typed after an unchanged name
    // therefore doesn't count as a rename, which would write two journal rows.
    cut(c.name);
    cut(c.supplierCode);
    cut(c.batch);
    c.level = RoundToDecimals(3, c.level);
    return c;
}

std::optional<int> insertCard(Session& session, const QString& storeTable, const StockCardFields& c) {
    const auto columns = cardColumns(c, c, false);
    QStringList names, placeholders;
    for (const auto& [name, value] : columns) {
        names.append(name);
        placeholders.append(u':' + name);
    }
    // The row starts at level 0 and IsStav 0, and the stock is added by a posting. For 5 units
    // moveLevel then adds 5, and the journal gets previous level 0 and change 5.
    Sql sql(QStringLiteral("INSERT INTO %1 (%2, stav, IsStav) VALUES (%3, 0, 0) RETURNING id")
                .arg(tableOf(storeTable), names.join(u','), placeholders.join(u',')));
    for (const auto& [name, value] : columns)
        sql.bind(name, value);
    auto id = session.db.insertReturningId(sql);
    if (!id)
        return std::nullopt;
    const int cardId = int(*id);
    // The level comes through the shared posting, journalled as the card's creation.
    double applied = 0;
    if (c.level != 0) {
        auto posting = moveLevel(session, storeTable, cardId, c.level);
        if (!posting)
            return std::nullopt;
        applied = posting->appliedChange();
    }
    // Written for a level of 0 too, so that each card created here has its opening row in the
    // journal.
    StockMovement m = cardMovement(session, storeTable, cardId, StockMovementKind::CardInitialised);
    m.itemName = c.name;
    m.note = QStringLiteral("manuální založení");
    m.unitPrice = c.salePrice;
    m.previousLevel = 0;
    m.change = applied;
    if (!WriteStockMovement(session, m))
        return std::nullopt;
    return cardId;
}

std::optional<int> updateCard(Session& session, const QString& storeTable, int cardId,
                              const StockCardFields& shown, const StockCardFields& c) {
    const auto columns = cardColumns(shown, c, true);
    // The columns changed, and the level the card holds now (which may differ from the one shown
    // when the editor opened).
    std::optional<Row> row;
    if (columns.isEmpty()) {
        // An UPDATE needs at least one column to set, so when no field changed the level is just
        // read. No row found means that the card is gone, and the save fails.
        auto found = session.db.selectFirst(
            Sql(QStringLiteral("SELECT stav FROM %1 WHERE id = :id").arg(tableOf(storeTable)))
                .bind("id", cardId));
        if (found)
            row = found->value_or(Row());
    } else {
        QStringList sets;
        for (const auto& [name, value] : columns)
            sets.append(name + QStringLiteral(" = :") + name);
        Sql sql(QStringLiteral("UPDATE %1 SET %2 WHERE id = :id RETURNING stav")
                    .arg(tableOf(storeTable), sets.join(QStringLiteral(", "))));
        for (const auto& [name, value] : columns)
            sql.bind(name, value);
        row = session.db.executeReturning(sql.bind("id", cardId));
    }
    if (!row || row->isEmpty())
        return std::nullopt;
    double before = row->value(0).toDouble();
    double after = before;
    // Posts the difference the user typed, not the typed level, so that bookings made while the
    // editor was open survive. Opened at 10 and changed to 12, it posts +2; if the card has
    // meanwhile fallen to 7, it ends at 9.
    const double typedChange = c.level - shown.level;
    if (typedChange != 0) {
        auto posting = moveLevel(session, storeTable, cardId, typedChange);
        if (!posting)
            return std::nullopt;
        // The levels from the posting itself replace the one read above, so that the journal shows
        // exactly what was booked.
        before = posting->previousLevel;
        after = posting->newLevel;
    }

    // A rename closes the old name in the journal and opens the new one. With 7 before and 9
    // after, it writes -7 under the old name and +9 under the new, so the movements of each name
    // add up and the typed change needs no row of its own.
    if (c.name != shown.name) {
        StockMovement gone = cardMovement(session, storeTable, cardId, StockMovementKind::CardDeleted);
        gone.itemName = shown.name;
        gone.note = QStringLiteral("změna názvu položky na ") + c.name;
        gone.unitPrice = c.salePrice;
        gone.previousLevel = before;
        gone.change = -before;
        StockMovement created = cardMovement(session, storeTable, cardId, StockMovementKind::CardInitialised);
        created.itemName = c.name;
        created.note = QStringLiteral("změna názvu položky z ") + shown.name;
        created.unitPrice = c.salePrice;
        created.previousLevel = 0;
        created.change = after;
        if (!WriteStockMovement(session, gone) || !WriteStockMovement(session, created))
            return std::nullopt;
    } else if (c.unitsPerPackage != shown.unitsPerPackage || typedChange != 0) {
        // Changes of other fields, such as the price, leave no journal row. When only the units
        // per package change, the row has a change of 0 and serves for its note.
        QString note;
        if (c.unitsPerPackage != shown.unitsPerPackage)
            note += QStringLiteral("balení: %1->%2, ").arg(shown.unitsPerPackage).arg(c.unitsPerPackage);
        if (typedChange != 0)
            note += QStringLiteral("zásoba: ") + FormatTwoDecimals(before).trimmed() + QStringLiteral("->") +
                    FormatTwoDecimals(after).trimmed();
        StockMovement m = cardMovement(session, storeTable, cardId, StockMovementKind::CardCorrected);
        m.itemName = c.name;
        m.note = note;
        m.unitPrice = c.salePrice;
        m.previousLevel = before;
        m.change = after - before;
        if (!WriteStockMovement(session, m))
            return std::nullopt;
    }
    return cardId;
}

}  // namespace

std::optional<int> SaveStockCard(Session& session, const QString& storeTable, int cardId,
                                 const StockCardFields& shown, const StockCardFields& edited) {
    const StockCardFields c = normalised(edited);
    std::optional<int> id;
    session.db.transaction([&] {
        // An id of 0 or less inserts, any other updates. Both work on the normalised card, and an
        // empty result makes the transaction fail as a whole.
        id = cardId > 0 ? updateCard(session, storeTable, cardId, shown, c)
                        : insertCard(session, storeTable, c);
        return id.has_value();
    });
    return id;
}

bool ApplyClassToBookedLines(Session& session, const QString& storeTable, int cardId, int classId) {
    const int store = GetStoreNumber(storeTable);
    return session.db.transaction([&] {
        // Lines booked from a card lie in three tables, each naming it by store number and id. A
        // failure in one ends the transaction, so the three don't end up with different classes.
        for (const char* table : {"leky", "pzt", "prodejky"}) {
            if (!session.db.execute(
                    Sql(QStringLiteral(
                            "UPDATE %1 SET klasid = :klasid WHERE sklad = :sklad AND idsklad = :id")
                            .arg(QLatin1String(table)))
                        .bind("klasid", classId)
                        .bind("sklad", store)
                        .bind("id", cardId)))
                return false;
        }
        return true;
    });
}

// One of the three is enough. From a level of 5, taking 5 passes as it is, while taking 6 needs
// either the program's setting or the card's own flag.
bool MayTakeFromCard(const Session& session, double level, double quantity, bool cardMayGoNegative) {
    return quantity <= level || session.Settings.AllowNegativeStock || cardMayGoNegative;
}

std::optional<double> WriteOffStockCard(Session& session, const QString& storeTable, int cardId,
                                        const StockCardFields& card, double count, const QString& reason) {
    std::optional<double> level;
    session.db.transaction([&] {
        // The posting goes first because it supplies the level before the write-off, which both
        // the odpisy row and the journal record.
        auto posting = moveLevel(session, storeTable, cardId, -count);
        if (!posting)
            return false;
        const double before = posting->previousLevel;
        // The odpisy row copies the card's fields, so it stays readable after the card is changed
        // or deleted. The written-off count goes into odpis, while stav and IsStav describe the
        // level before it; reason and user name are cut to 20 characters.
        Sql insert(QStringLiteral(
            "INSERT INTO odpisy (datum, odpis, duvod, sklad, skladid, odepsal, nazev, baleni, DruhLeku, "
            "skupina,"
            " dodavatel, exp, ean, stav, cena, rabat, dph, prodej, minstav, ochrana, koddod, sarze, pocjedn,"
            " minobjed, IsStav, FixniCena, MinusOdpis) VALUES (:datum, :odpis, :duvod, :sklad, :skladid,"
            " :odepsal, :nazev, :baleni, :druh, :skupina, :dodavatel, :exp, :ean, :stav, :cena, :rabat, :dph,"
            " :prodej, :minstav, :ochrana, :koddod, :sarze, :pocjedn, :minobjed, :isstav, :fixni, :minus)"));
        insert.bind("datum", session.clock.now())
            .bind("odpis", count)
            .bind("duvod", reason.left(20))
            .bind("sklad", GetStoreNumber(storeTable))
            .bind("skladid", cardId)
            .bind("odepsal", session.CurrentUser.UserName.left(20))
            .bind("nazev", card.name)
            .bind("baleni", card.package)
            .bind("druh", card.drugKind)
            .bind("skupina", card.group)
            .bind("dodavatel", card.supplier)
            .bind("exp", expiryValue(card.expiry))
            .bind("ean", card.ean)
            .bind("stav", before)
            .bind("cena", card.price)
            .bind("rabat", card.rebate)
            .bind("dph", card.vat)
            .bind("prodej", card.salePrice)
            .bind("minstav", card.minStock)
            .bind("ochrana", card.withdrawal)
            .bind("koddod", card.supplierCode)
            .bind("sarze", card.batch)
            .bind("pocjedn", card.unitsPerPackage)
            .bind("minobjed", card.packagesToOrder)
            .bind("isstav", before > 0 ? 1 : 0)
            .bind("fixni", card.fixedPrice ? 1 : 0)
            .bind("minus", card.mayGoNegative ? 1 : 0);
        if (!session.db.execute(insert))
            return false;
        StockMovement m = cardMovement(session, storeTable, cardId, StockMovementKind::WriteOff);
        m.itemName = card.name;
        m.note = QStringLiteral("odpis");
        m.unitPrice = card.salePrice;
        m.previousLevel = before;
        // This is the change the posting applied, with its sign, and not the positive count that
        // was asked for.
        m.change = posting->appliedChange();
        if (!WriteStockMovement(session, m))
            return false;
        level = posting->newLevel;
        return true;
    });
    return level;
}

std::optional<double> TransferStockExternally(Session& session, const QString& storeTable, int cardId,
                                              const StockCardFields& card, double quantity) {
    std::optional<double> level;
    session.db.transaction([&] {
        // The quantity keeps its sign: 5 brings stock onto the card, -5 takes it away.
        auto posting = moveLevel(session, storeTable, cardId, quantity);
        if (!posting)
            return false;
        StockMovement m = cardMovement(session, storeTable, cardId, StockMovementKind::ExternalTransfer);
        // For this kind of movement relatedDate holds the card's expiry at midnight instead of the
        // current time, and the note holds the batch. Code that reads the journal mustn't take
        // this date for the day of the transfer.
        m.relatedDate = QDateTime(card.expiry.isValid() ? card.expiry : NoExpiryDate(), QTime(0, 0));
        m.itemName = card.name;
        m.note = card.batch;
        m.unitPrice = card.price;
        m.previousLevel = posting->previousLevel;
        m.change = posting->appliedChange();
        if (!WriteStockMovement(session, m))
            return false;
        level = posting->newLevel;
        return true;
    });
    return level;
}

// The sale price follows purchase price and rebate unless it is fixed: 100 with 20 % gives 120,
// and 145.20 with 21 % VAT. The rebate is then worked out from the sale price again, because
// rounding may have moved it. With a fixed sale price of 100 and a new purchase price of 80, the
// rebate becomes 25.
void CardPrices::purchaseOrRebateChanged() {
    if (!fixed)
        sale = RoundToHundredth(purchase * (1 + rebate / 100));
    if (purchase == 0)
        return;
    rebate = (sale / purchase - 1) * 100;
    saleWithVat = RoundToDecimals(2, sale * (1 + vat / 100));
}

// A typed sale price stands, and the rebate adapts to it: 75 on a purchase price of 50 gives 50 %.
// With no purchase price there is nothing to divide by, so the rebate stays. The fixed flag plays
// no part, as it only holds the price against changes of purchase price and rebate.
void CardPrices::saleChanged() {
    if (purchase > 0)
        rebate = (sale / purchase - 1) * 100;
    saleWithVat = RoundToDecimals(2, sale * (1 + vat / 100));
}

// Works back to the price without VAT and from there forward again, so the typed amount can shift
// by a cent: 100 at 21 % gives a sale price of 82.64, which comes back as 99.99.
void CardPrices::saleWithVatChanged() {
    sale = RoundToDecimals(2, saleWithVat / (1 + vat / 100));
    saleChanged();
}

// The sale price without VAT is the one kept: 200 at a new rate of 15 % gives 230.
void CardPrices::vatChanged() {
    saleWithVat = RoundToDecimals(2, sale * (1 + vat / 100));
}

// Divides only the purchase price and then lets the sale price follow. A VAT payer's unit price
// keeps two decimals, so 100 for 3 units becomes 33.33; others get the coarser rounding. A unit
// count of 0 or less changes nothing. Each call divides again, so it must run once per package
// price.
void CardPrices::divideByUnits(int units, bool vatPayer) {
    if (units <= 0)
        return;
    const double unit = purchase / units;
    purchase = vatPayer ? RoundToDecimals(2, unit) : RoundToTenth(unit);
    purchaseOrRebateChanged();
}

namespace {

// The statement has no WHERE and so sets the flag in the whole config table. The column name
// becomes part of the SQL text and has to be a constant of the code, as it is in the callers here.
bool setConfigFlag(Session& session, const char* column, bool on) {
    return session.db
        .execute(
            Sql(QStringLiteral("UPDATE config SET %1 = :v").arg(QLatin1String(column))).bind("v", on ? 1 : 0))
        .has_value();
}

}  // namespace

// The database is written first and the session follows only on success, so the two don't drift
// apart. The two setters below keep the same order.
bool SetTrackStock(Session& session, bool on) {
    if (!setConfigFlag(session, "SledujStav", on))
        return false;
    session.Settings.TrackStock = on;
    return true;
}

bool SetNoStockWarnings(Session& session, bool on) {
    if (!setConfigFlag(session, "NehlasStav", on))
        return false;
    session.Settings.NoStockWarnings = on;
    return true;
}

bool SetTrackBatches(Session& session, bool on) {
    if (!setConfigFlag(session, "SledovatSarze", on))
        return false;
    // This flag has no field of its own in the settings; it is kept in the map of subsystem
    // options under the lower-case name.
    session.Settings.subsystemOptions.insert(QStringLiteral("sledovatsarze"), on);
    return true;
}

// Allowing negative stock just sets the flag. Forbidding it also brings the negative levels of the
// current store back to 0, in the same transaction, so one card that can't be posted leaves the
// flag and all the levels as they were.
bool SetAllowNegativeStock(Session& session, bool on) {
    const QString table = tableOf(session.CurrentStoreTable);
    const bool done = session.db.transaction([&] {
        if (!setConfigFlag(session, "MinusOdpis", on))
            return false;
        if (on)
            return true;
        // Each negative level goes back to 0 through the shared posting, with its journal row.
        auto rows = session.db.select(
            Sql(QStringLiteral("SELECT id, nazev, prodej, stav FROM %1 WHERE stav < 0").arg(table)));
        if (!rows)
            return false;
        for (const Row& row : *rows) {
            const int cardId = row.value(0).toInt();
            // The sign is turned: a level of -3 is posted as +3 and ends at 0.
            auto posting = moveLevel(session, table, cardId, -row.value(3).toDouble());
            if (!posting)
                return false;
            StockMovement m = cardMovement(session, table, cardId, StockMovementKind::CardCorrected);
            m.itemName = row.value(1).toString();
            m.unitPrice = row.value(2).toDouble();
            m.previousLevel = posting->previousLevel;
            m.change = posting->appliedChange();
            if (!WriteStockMovement(session, m))
                return false;
        }
        return true;
    });
    // Changed only after the transaction has succeeded, as MayTakeFromCard and CheckStockCard go
    // by this value and must agree with the stored flag.
    if (done)
        session.Settings.AllowNegativeStock = on;
    return done;
}

}  // namespace karmo
