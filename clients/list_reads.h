#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/db/database.h"
#include "core/grid/list_rows.h"

namespace karmo {

// What the lists of owners and animals read beside their windows: a window holds only the rows
// near the user and only the columns the list shows, so a command that needs a row further away
// or a whole record asks the database for it.

// The id of the first row of a list (ListWindow::rowsQuery()), in its order and under its
// condition, whose `expression` (a table's column, "pacient.rfid") begins with one of `prefixes`: a
// null id when no row does, nullopt when the statement failed (reported). The test joins the list's
// condition, where the engine takes it to the expression's index, so only those few rows are ordered.
std::optional<QVariant> FirstListRowStartingWith(Database& db, const ListRowsQuery& list,
                                                 const QString& expression, const QStringList& prefixes);
// The statement FirstListRowStartingWith reads.
Sql FirstListRowStartingWithSql(ListRowsQuery list, const QString& expression, const QStringList& prefixes);

// The whole record of an owner; nullopt when there is none or the statement failed (reported).
std::optional<Row> OwnerRecord(Database& db, const QVariant& id);
// The whole records of these owners, in the order of `ids` (an owner deleted since is left out);
// nullopt when a statement failed (reported).
std::optional<Rows> OwnerRecords(Database& db, const QVariantList& ids);

}  // namespace karmo
