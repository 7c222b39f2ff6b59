#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "core/grid/engine_columns.h"

namespace karmo {

// How the engine orders each of these terms ("majitel.jmeno", "z.datum DESC"; their direction
// aside) of a statement over `from`; nullopt when a term is not a column the program can order as
// the engine does (an expression, a text of another collation, a blob): the engine then sorts.
// Asked of the database once a process for each `from` and terms.
std::optional<QList<EngineValueOrder>> EngineOrderOfTerms(Database& db, const QString& from,
                                                          const QStringList& terms);

// A field of the rows a list is sorted on, read a column at a time: a value for each row, or fewer
// values that rows share, each row taking the one at its place in `rowAt` (an owner's columns read
// once for the owner and taken by each of his animals).
struct SortField {
    QList<QVariant> values;
    std::shared_ptr<const std::vector<qsizetype>> rowAt;  // null: the row's own value, at its place

    qsizetype rows() const { return rowAt ? qsizetype(rowAt->size()) : values.size(); }
    const QVariant& ofRow(qsizetype row) const { return values.at(rowAt ? (*rowAt)[size_t(row)] : row); }
};
using SortFields = std::vector<SortField>;

// The fields of rows read a column at a time, each row its own values.
SortFields SortFieldsOf(FieldValues values);

// The places of rows in the engine's order of their fields 1…n (the terms, each with its value order and
// direction) and then of field 0 (the row's id, `idDescending`), as ORDER BY term1, …, termN, id would give
// them: empty values first in an ascending term and last in a descending one, texts equal but for trailing
// spaces equal. nullopt when a value is not of its order's type.
std::optional<QList<int>> EngineSortedPlaces(const SortFields& fields, const QList<EngineValueOrder>& orders,
                                             const QList<bool>& descending, bool idDescending);

}  // namespace karmo
