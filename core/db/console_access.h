#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace karmo {

class Database;

// The SQL console runs the statements users type as a database user of its own, KARMO_KONZOLE,
// with the role KONZOLE_SQL, never as the program's login: that login owns the database and the
// engine lets an owner read everything. The role may read and change every table and view, use
// every sequence and run every procedure, except the tables that hold secrets (password hashes)
// and whatever is built on them. Firebird grants SELECT on whole tables only, so such a table is
// read in the console through a view of its other columns, "<table>_BEZ_HESLA", which the role
// may read and change.
inline constexpr char kConsoleUser[] = "KARMO_KONZOLE";
inline constexpr char kConsoleRole[] = "KONZOLE_SQL";

// The tables holding secrets with their secret columns, names upper-cased.
using SecretColumns = QMap<QString, QStringList>;

// The console's view of a table that holds secrets.
QString ConsoleViewName(const QString& table);

// Creates the role and its membership, the views of the tables with secrets, and grants and
// revokes what the role may use, as the database stands now (tables added since are granted).
// Run through the program's own connection, which owns the objects. Goes on past what fails;
// false when something failed: `problems` (when given) then says what and why.
// The views are made only with ConsoleViews::Made, as the console opens: a view holds
// on to its table's columns, and the schema step leaves databases nobody opened a console on as
// they were.
enum class ConsoleViews { Left, Made };
bool EnsureConsoleAccess(Database& db, const SecretColumns& secrets, QStringList* problems,
                         ConsoleViews views = ConsoleViews::Left);

}  // namespace karmo
