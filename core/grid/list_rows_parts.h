#pragma once

// The pieces the readings of a large list share (core/grid/list_rows.cpp and
// core/grid/list_lead_groups.cpp); not for the lists themselves.

#include <QList>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

#include "core/db/database.h"
#include "core/grid/keyset_reader.h"
#include "core/grid/list_rows.h"

namespace karmo {

// The keyset query a paged list reads its windows by: its parents' for a list paged on them.
KeysetQuery ListPagingKeyset(const ListRowsQuery& query);
// The parent of the row with this id in a list of parents: nullopt when the statement failed, a
// null value when the list has no such row.
std::optional<QVariant> ListParentOfRow(Database& db, const ListRowsQuery& query, const QVariant& id);
// The rows of these ids (the rows of these parents, for a list paged on them) in the ids' order,
// each parent's rows in the order of their id; rows gone since are left out. Nullopt when a
// statement failed.
std::optional<Rows> ListRowsOfIds(Database& db, const ListRowsQuery& query, const QList<qint64>& ids);
// Whether the engine's plans of these statements sort nothing (each walks an index, or reads
// without an order); nullopt when the engine cannot tell. Asked of the engine once a process.
std::optional<bool> ListStatementsSortNothing(Database& db, const QStringList& statements);
// The reading that sorts the list once and keeps its order (ListRows::keepsOrder()).
std::unique_ptr<ListRows> MakeKeptOrderListRows(Database& db, ListRowsQuery query);

}  // namespace karmo
