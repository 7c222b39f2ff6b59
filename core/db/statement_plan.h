#pragma once

#include <QString>
#include <optional>

namespace karmo {

class Database;

// The engine's plan of a statement ("PLAN SORT (VYKONY INDEX (VYKONY_NAVSTEVA))"), as the engine
// would run it on the open database, without running it: the statement is only prepared, in a
// read-only transaction of its own. Placeholders (`:name`) are taken as parameters. Several plans
// (a statement with sub-queries) come on lines of their own. nullopt when the statement cannot be
// prepared (`error` receives the engine's message); nothing is reported.
std::optional<QString> StatementPlan(Database& db, const QString& sql, QString* error = nullptr);

}  // namespace karmo
