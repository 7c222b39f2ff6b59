#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace karmo {

class Database;

// The SQL console runs the statements users type as a database user of its own, KARMO_KONZOLE,
// with the role KONZOLE_SQL, never as the program's login: that login owns the database and the
// engine lets an owner read everything. The role may read and change every table and view and use
// every sequence, except the tables that hold secrets (password hashes) and whatever is built on
// them, however deep. It runs no procedure, function or package: code may read a secret through
// EXECUTE STATEMENT, which no dependency in the catalogue tells, and the program's schema has none.
// Firebird grants SELECT on whole tables only, so such a table is read in the console through a
// view of its other columns, "<table>_BEZ_HESLA", which the role may read and change; the view is
// trusted for what it reads, never for its name.
inline constexpr char kConsoleUser[] = "KARMO_KONZOLE";
inline constexpr char kConsoleRole[] = "KONZOLE_SQL";

// The tables holding secrets with their secret columns, names upper-cased.
using SecretColumns = QMap<QString, QStringList>;

// The console's view of a table that holds secrets.
QString ConsoleViewName(const QString& table);

// Creates the role and its membership, the views of the tables with secrets, and grants and
// revokes what the role may use, as the database stands now (tables added since are granted).
// Whatever the role, its user or PUBLIC was given on a table with secrets, on what is built on one
// or on a procedure, function or package is taken back, whoever gave it. Run through the program's
// own connection, which owns the objects. Goes on past what fails; false when something failed:
// `problems` (when given) then says what and why.
// The views are made only with ConsoleViews::Made, as the console opens: a view holds
// on to its table's columns, and the schema step leaves databases nobody opened a console on as
// they were. A view of the console's that reads anything but its table's columns without secrets
// is then made again; one left as it is (Left, or made in vain) is closed to the console.
enum class ConsoleViews { Left, Made };
bool EnsureConsoleAccess(Database& db, const SecretColumns& secrets, QStringList* problems,
                         ConsoleViews views = ConsoleViews::Left);

// The console's opening: EnsureConsoleAccess with the views made, then a look at what is left.
struct ConsoleAccessCheck {
    // Why the console must not open, a sentence each: a right the role, its user or PUBLIC still
    // holds on a barred object or on code, a barred object or code the console's user owns (an
    // owner needs no grant), a catalogue that could not be read. Empty when the console may open.
    QStringList leaks;
    // The objects closed to the console because they hold secrets or are built on them,
    // upper-cased: a refusal on one of them is a refusal for the passwords' sake.
    QSet<QString> barred;
    // The console's views and their tables as the opening left them (ConsoleViewsState).
    QByteArray views;
    // The console's views that another user than their table's owner made, by table (upper-cased):
    // the engine lets such a view read its table only with rights granted to the view itself, and
    // it has none, so the console cannot read it.
    struct ForeignView {
        QString view;
        QString owner;
        QString tableOwner;
    };
    QHash<QString, ForeignView> foreignViews;
};
ConsoleAccessCheck PrepareConsoleAccess(Database& db, const SecretColumns& secrets);

// The console's views and their tables as the catalogue holds them now, read at once: what they
// read, who owns them, whether they were made again. Compared with ConsoleAccessCheck::views before
// each statement the console runs, so that a view changed while it is open is vetted again before
// anything reads it. nullopt when the catalogue could not be read.
std::optional<QByteArray> ConsoleViewsState(Database& db, const SecretColumns& secrets);

}  // namespace karmo
