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
class KeptOrderReading : public ListRows {
  public:
    // Takes over a window another reading of the same list read: its rows as they are (each with
    // PARENTID in a list paged on its parents), standing at the places of the kept order from the
    // first to the last of them still there. Placed by the rows' ids rather than by counting, the
    // next rows either way are those beyond the window the user has, whatever another workstation
    // inserted in it (not shown) or deleted from it since it was read. A window none of whose rows
    // is kept any more stands, holding no place, before the first of `after` still kept, else after
    // the last of `before` (ids of the order, the parents' in a list paged on them, after the
    // window and before it), else with every row kept ahead of it in the direction the user
    // scrolls. Sorts the list unless it is sorted; false, nothing taken, when that failed
    // (reported).
    virtual bool takeWindow(const Rows& rows, const QList<qint64>& after, const QList<qint64>& before,
                            Direction direction) = 0;

  protected:
    using ListRows::ListRows;
};
std::unique_ptr<KeptOrderReading> MakeKeptOrderListRows(Database& db, ListRowsQuery query);

}  // namespace karmo
