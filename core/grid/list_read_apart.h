#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/database.h"
#include "core/grid/list_order.h"
#include "core/grid/list_rows.h"

namespace karmo {

// A list of children joined to their parents (animals with their owners' columns) read for a sort
// in the program: the engine joins the two tables row by row, at a few microseconds a row (about a
// second for the animals of a practice of 200,000 owners), more than reading each of them on its
// own costs where the children are about as many as their parents. So a list that asks for it
// (ListPaging::readApart) has its child's table and its parent's read apart, each with the part of
// the list's condition that tests its own rows, and joined in the program by the parent's id.

// A list's condition parted by the tables it tests: the conditions on the child's rows alone and
// on the parent's rows alone, each with the names of the values it binds; the join of the two
// tables itself is left out.
struct ListConditionParts {
    QString child;
    QString parent;
    QStringList childValues;
    QStringList parentValues;
};

// The parts of `condition` ("(pacient.druh <> 'chov' AND pacient.majitel = majitel.id) AND
// (majitel.obec LIKE :f0)") for a list whose ListPaging declares its join (parentTable, parentId,
// childTable, parentLink) and whose `from` joins just those two tables on it, by JOIN … ON or by
// the condition. Nullopt where the list cannot be read apart: another form of `from`, a part of
// the condition that tests both tables (an OR across them), or one that names what this parting
// does not read (an unqualified column, a function other than a few plain ones, a subquery, a
// quoted name, a comment) — the engine then joins the tables as it always did.
std::optional<ListConditionParts> PartListCondition(const ListPaging& paging, const QString& condition);

// The ids of the rows of `query` with the values of the order's terms `terms` (plain columns of
// either table), as ListKeyValuesQuery reads them: the ids first, then the values of each term, a
// parent's read once for all its children.
// The outer nullopt: a statement failed (reported); the inner: the list does not ask to be read
// apart, is paged on its parents, or cannot be read apart (see above), and the caller reads it
// as its statement joins it.
std::optional<std::optional<SortFields>> ReadListKeyValuesApart(Database& db, const ListRowsQuery& query,
                                                                const QStringList& terms);

}  // namespace karmo
