/*
 * Converts procedure calculations between rows of cis_ukony and ProcedureCalculation, and answers
 * whether one can be booked or saved. A row stores its slots in numbered columns, and reading and
 * saving build those names with the same helper, so their stems must agree. Availability and
 * saving both use the store table given by the caller, not the one held in the calculation. Failed
 * statements come back as nullopt, except in the availability test, which treats them as
 * available.
 */
#include "items/procedure_calculation.h"

#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/store_tables.h"
#include "items/booking_line.h"

namespace karmo {

namespace {

// Joins a stem and a slot number from 0 to 9, so "lek" and 3 give lek3.
QString calculationColumn(const char* stem, int slot) {
    return QString::fromLatin1(stem) + QString::number(slot);
}

// A card of the store with stock above zero.
bool cardInStock(Database& db, const QString& table, int id, bool& available) {
    // The return value tells whether the query ran, and `available` whether it found a row. A
    // missing card and a card with no stock look the same to the caller. After a failure
    // `available` keeps its old value.
    const auto row = db.selectFirst(
        Sql(QStringLiteral("SELECT IsStav FROM %1 WHERE id = :id AND stav > 0").arg(table)).bind("id", id));
    if (!row)
        return false;
    available = row->has_value();
    return true;
}

}  // namespace

// Expects a record with all columns of cis_ukony. A NULL id reads as 0, which is an empty slot,
// and a material counts as coming from the price list only when its flag is exactly 1.
ProcedureCalculation CalculationFromRecord(const QSqlRecord& r) {
    ProcedureCalculation c;
    c.id = r.value("id").toInt();
    c.name = r.value("nazev").toString();
    c.description = r.value("popis").toString();
    for (int k = 0; k < 10; ++k) {
        c.serviceIds[k] = r.value(calculationColumn("vykon", k)).toInt();
        c.drugIds[k] = r.value(calculationColumn("lek", k)).toInt();
        c.materialIds[k] = r.value(calculationColumn("pzt", k)).toInt();
        c.materialFromPriceList[k] = r.value(calculationColumn("c", k)).toInt() == 1;
    }
    c.store = r.value("sklad").toString();
    return c;
}

std::optional<std::optional<ProcedureCalculation>> ReadProcedureCalculation(Database& db, int id) {
    const auto row = db.selectFirst(Sql("SELECT * FROM cis_ukony WHERE id = :id").bind("id", id));
    if (!row)
        return std::nullopt;
    // The inner type is written out because a plain nullopt would make the outer optional empty
    // and look like a failed read.
    if (!*row)
        return std::optional<ProcedureCalculation>();
    return CalculationFromRecord(**row);
}

// Merges a failed read and a missing row into one empty result; ReadProcedureCalculation keeps
// them apart.
std::optional<ProcedureCalculation> LoadProcedureCalculation(Database& db, int id) {
    const auto row = db.selectFirst(Sql("SELECT * FROM cis_ukony WHERE id = :id").bind("id", id));
    if (!row || !*row)
        return std::nullopt;
    return CalculationFromRecord(**row);
}

bool CalculationAvailable(Database& db, const ProcedureCalculation& c, const QString& storeTable) {
    // A failed statement ends the test with the calculation still counted as available.
    const QString table = KnownStoreTable(storeTable);
    bool inStock = true;
    for (int id : c.drugIds) {
        // With no known store table the drug and stock material tests are skipped, while the
        // services are still checked. The first item that cannot be booked decides the answer.
        if (id > 0 && !table.isEmpty()) {
            if (!cardInStock(db, table, id, inStock))
                return true;
            if (!inStock)
                return false;
        }
    }
    for (int id : c.serviceIds) {
        if (id <= 0)
            continue;
        const auto row = db.selectFirst(Sql("SELECT id FROM cis_vykonu WHERE id = :id").bind("id", id));
        if (!row)
            return true;
        // Services have no stock, so it is enough that the row still exists.
        if (!*row)
            return false;
    }
    for (int k = 0; k < 10; ++k) {
        if (c.materialIds[k] > 0 && !c.materialFromPriceList[k] && !table.isEmpty()) {
            if (!cardInStock(db, table, c.materialIds[k], inStock))
                return true;
            if (!inStock)
                return false;
        }
    }
    return true;
}

// The kinds are added as bits, so a calculation with drugs and materials but no services gives 1 +
// 4 = 5.
quint8 CalculationParts(const ProcedureCalculation& c) {
    const auto any = [](const std::array<int, 10>& ids) {
        for (int id : ids)
            if (id > 0)
                return true;
        return false;
    };
    return quint8((any(c.drugIds) ? 1 : 0) + (any(c.serviceIds) ? 2 : 0) + (any(c.materialIds) ? 4 : 0));
}

// Only leading blanks are removed, and only from a copy, so the caller has to trim the name it
// saves. The name is tested first, so its message wins when both are missing.
QString CalculationSaveRefusal(const QString& name, bool anySlotNamed) {
    QString trimmed = name;
    while (!trimmed.isEmpty() && trimmed.front().isSpace())
        trimmed.remove(0, 1);
    if (trimmed.isEmpty())
        return karmo::tr("Zadejte název úkonu!");
    if (!anySlotNamed)
        return karmo::tr("Pokoušíte se uložit definici úkonu bez lék.zákroku a bez léků!") +
               QStringLiteral("\r\n") + karmo::tr("To nemá smysl.");
    return {};
}

std::optional<int> SaveProcedureCalculation(Session& session, const ProcedureCalculation& c,
                                            const QString& storeTable) {
    // One list of 43 columns feeds the INSERT, the UPDATE and the bindings, so a column added here
    // reaches all three. Each placeholder is named after its column, as in lek3 = :lek3.
    QList<QPair<QString, QVariant>> columns = {{QStringLiteral("nazev"), c.name},
                                               {QStringLiteral("popis"), c.description}};
    for (int k = 0; k < 10; ++k)
        columns.append({calculationColumn("vykon", k), c.serviceIds[k]});
    for (int k = 0; k < 10; ++k)
        columns.append({calculationColumn("lek", k), c.drugIds[k]});
    for (int k = 0; k < 10; ++k)
        columns.append({calculationColumn("pzt", k), c.materialIds[k]});
    for (int k = 0; k < 10; ++k)
        columns.append({calculationColumn("c", k), c.materialFromPriceList[k] ? 1 : 0});
    // The caller's store replaces c.store, since the drug and stock material ids are card ids of
    // that table.
    columns.append({QStringLiteral("sklad"), storeTable});
    QStringList names;
    QStringList places;
    QStringList sets;
    for (const auto& col : columns) {
        names << col.first;
        places << QLatin1Char(':') + col.first;
        sets << col.first + QStringLiteral(" = :") + col.first;
    }
    if (c.id <= 0) {
        Sql sql(QStringLiteral("INSERT INTO cis_ukony (%1) VALUES (%2) RETURNING id")
                    .arg(names.join(QStringLiteral(", ")), places.join(QStringLiteral(", "))));
        for (const auto& col : columns)
            sql.bind(col.first, col.second);
        const auto id = session.db.insertReturningId(sql);
        if (!id)
            return std::nullopt;
        return int(*id);
    }
    Sql sql(QStringLiteral("UPDATE cis_ukony SET %1 WHERE id = :id").arg(sets.join(QStringLiteral(", "))));
    for (const auto& col : columns)
        sql.bind(col.first, col.second);
    // The id is bound separately because it belongs to the WHERE clause and is not among the
    // written columns.
    sql.bind("id", c.id);
    if (!session.db.execute(sql))
        return std::nullopt;
    return c.id;
}

}  // namespace karmo
