/*
 * Reads the user rows for the list in a single query, keeping a failed statement (nullopt)
 * distinct from an empty table (empty list).
 */
#include "core/users/users_list_query.h"

#include "core/db/database.h"

namespace karmo {

std::optional<QList<UsersListRow>> ReadUsersList(Database& db) {
    const auto rows =
        db.select(Sql("SELECT id, jmeno, aktivni, sklad, archiv FROM users ORDER BY archiv, jmeno"));
    if (!rows)
        return std::nullopt;
    QList<UsersListRow> list;
    list.reserve(rows->size());
    // Only an archiv of exactly 1 counts as archived.
    for (const Row& r : *rows)
        list.append({r.value("id").toInt(), r.value("jmeno").toString(), r.value("aktivni").toInt(),
                     r.value("sklad").toInt(), r.value("archiv").toInt() == 1});
    return list;
}

}  // namespace karmo
