#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/database.h"

namespace karmo {

// How the engine orders and compares the values of a column, as far as the program needs to know
// it: texts of the database's own collations and values of every other stored type.
enum class EngineValueOrder {
    Value,       // numbers, dates, times, timestamps, booleans: by their value
    CodePoints,  // UTF8 texts without a collation: by their code points
    Czech,       // CS_CZ_CS: the Czech order with case, in ORDER BY and in comparisons alike
    // CS_CZ_CI: ORDER BY sorts by the same Czech order with case as CS_CZ_CS (names that differ
    // only by capitals stand apart, the capitals deciding before the next term), while =, < and >
    // ignore capitals ('NOVÁK' = 'Novák'). A comparison that must agree with the order compares
    // the value in CS_CZ_CS (kCzechWithCase).
    CzechCaseBlind,
};

// The collation whose comparisons agree with the engine's ORDER BY of a CS_CZ_CI text.
inline constexpr const char* kCzechWithCase = "CS_CZ_CS";

// How the engine orders each of these columns ("majitel.jmeno", "z.datum"; plain columns of the
// tables of `from`, whatever alias names them), in their order: nullopt for one the program
// cannot tell (an expression, a text of another collation or character set, a blob). Asked of the
// database once a process for each `from` and columns.
QList<std::optional<EngineValueOrder>> EngineOrderOfColumns(Database& db, const QString& from,
                                                            const QStringList& columns);

}  // namespace karmo
