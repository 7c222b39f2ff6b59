#pragma once

#include <memory>

#include "core/db/database.h"
#include "core/grid/list_rows.h"

namespace karmo {

// A large list in an order no index walks whole (a column clicked to the front, then the columns
// that stood first before it) where an index of its leading column walks that column: the order
// is read a few groups of rows with equal leading values at a time, along that index, each such
// read sorted whole by the engine. A window then costs a read of a few hundred rows where sorting
// the list would read all of them. A group larger than kLeadGroupRows (the rows without a chip,
// the animals of one species) is not sorted at a time: the list is then sorted once and its order
// kept (ListRows::keepsOrder()), from the window the user has, as a list whose leading column no
// index walks.

// Whether the engine reads the leading values of the list along an index, both ways (its plans
// of the leading values from the start, after a value and before one sort nothing). Ascending
// leading columns other than the id only. Asked of the engine once a process.
bool ListLeadWalksIndex(Database& db, const ListRowsQuery& query);
// The reading by groups of leading values.
std::unique_ptr<ListRows> MakeLeadGroupListRows(Database& db, ListRowsQuery query);
inline constexpr int kLeadGroupRows = 30000;

}  // namespace karmo
