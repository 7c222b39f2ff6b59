/*
 * Reads and changes the stock classes in `skladklas` and clears the cards' references to a class
 * that is deleted. Adding and renaming both cut the name and look it up before they write.
 * Deleting takes two calls in order: `StockClassDeleteRefusal()` looks for rows that use the
 * class, and `DeleteStockClass()` then deletes without asking again.
 */
#include "stock/cards/stock_classes.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/routines/store_tables.h"

namespace karmo {

namespace {

// The cut comes before the lookup, so the comparison uses the text that gets stored: two names
// that agree in their first 30 characters count as the same.
constexpr int kNameLength = 30;

// Whether a class other than `exceptId` has the name; nullopt when the statement failed.
std::optional<std::optional<Row>> classNamed(Session& session, const QString& name, int exceptId) {
    // The outer nullopt is a failed statement, the inner one means that no other class has the
    // name. Callers have to test them in that order.
    return session.db.selectFirst(
        Sql(QStringLiteral("SELECT id FROM skladklas WHERE trida = :trida AND id <> :id"))
            .bind("trida", name)
            .bind("id", exceptId));
}

}  // namespace

QList<StockClass> LoadStockClasses(Session& session) {
    QList<StockClass> classes;
    const auto rows =
        session.db.select(Sql(QStringLiteral("SELECT id, trida FROM skladklas ORDER BY trida, id")));
    for (const Row& row : rows.value_or(Rows()))
        classes.append({row.value(0).toInt(), row.value(1).toString()});
    return classes;
}

StockClassChange AddStockClass(Session& session, const QString& name, int* id) {
    const QString trida = name.left(kNameLength);
    const auto existing = classNamed(session, trida, 0);
    if (!existing)
        return StockClassChange::Failed;
    if (*existing) {
        // `id` may be null when the caller doesn't need the class.
        if (id)
            *id = (*existing)->value(0).toInt();
        return StockClassChange::Duplicate;
    }
    const auto newId = session.db.insertReturningId(
        Sql(QStringLiteral("INSERT INTO skladklas (trida) VALUES (:trida) RETURNING id"))
            .bind("trida", trida));
    if (!newId)
        return StockClassChange::Failed;
    if (id)
        *id = int(*newId);
    return StockClassChange::Done;
}

StockClassChange RenameStockClass(Session& session, int id, const QString& name) {
    const QString trida = name.left(kNameLength);
    // Leaving out the class itself lets it keep its name: class 7 renamed to its present name
    // finds no other row and ends as `Done`.
    const auto existing = classNamed(session, trida, id);
    if (!existing)
        return StockClassChange::Failed;
    if (*existing)
        return StockClassChange::Duplicate;
    return session.db.execute(Sql(QStringLiteral("UPDATE skladklas SET trida = :trida WHERE id = :id"))
                                  .bind("trida", trida)
                                  .bind("id", id))
               ? StockClassChange::Done
               : StockClassChange::Failed;
}

std::optional<QString> StockClassDeleteRefusal(Session& session, int id) {
    // The messages stay untranslated in this static array and are translated when one is returned,
    // so they follow the language of that moment.
    static const std::pair<const char*, const char*> kUsers[] = {
        {"leky", QT_TRANSLATE_NOOP("karmo", "Záznam nelze smazat. Odkazují se na něj vyúčtované léky.")},
        {"pzt",
         QT_TRANSLATE_NOOP("karmo", "Záznam nelze smazat. Odkazují se na něj vyúčtované ostatní položky.")},
        {"prodejky",
         QT_TRANSLATE_NOOP("karmo", "Záznam nelze smazat. Odkazují se na něj vyúčtované prodejky.")},
    };
    // The tables are asked in this order and the first one with a match supplies the message.
    for (const auto& [table, message] : kUsers) {
        const auto row = session.db.selectFirst(
            Sql(QStringLiteral("SELECT FIRST 1 klasid FROM %1 WHERE klasid = :id").arg(QLatin1String(table)))
                .bind("id", id));
        if (!row)
            return QString();
        if (*row)
            return karmo::tr(message);
    }
    return std::nullopt;
}

bool DeleteStockClass(Session& session, int id) {
    // Deleting the row and clearing the references belong to one transaction; the first failed
    // statement ends it with false, so no card should be left pointing to a missing class.
    return session.db.transaction([&] {
        if (!session.db.execute(Sql(QStringLiteral("DELETE FROM skladklas WHERE id = :id")).bind("id", id)))
            return false;
        for (const StoreTable& store : StoreTables()) {
            // A `klasid` of 0 marks a card without a class. The table name is put into the text
            // because SQL can't bind it as a parameter.
            if (!session.db.execute(Sql(QStringLiteral("UPDATE %1 SET klasid = 0 WHERE klasid = :id")
                                            .arg(QLatin1String(store.table)))
                                        .bind("id", id)))
                return false;
        }
        return true;
    });
}

}  // namespace karmo
