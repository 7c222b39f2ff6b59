#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace karmo {

class Database;

// The statements of the main window's own commands, apart from its widgets.

// "Vynulovat zámky": deletes the locks that open case cards hold on their visits. False when the
// statement failed; the caller says so in its own words (no SQL error box).
bool ResetVisitLocks(Database& db);

// A connection of the connection log that has not ended.
struct OpenConnection {
    QString userName;
    QString ipAddress;
    QDateTime started;
};

// "Seznam přihlášených uživatelů": the connections not yet ended, the oldest first; nothing when
// the query failed (reported).
std::optional<QList<OpenConnection>> OpenConnections(Database& db);

// The list's lines, each ended by `lineEnd`: the user (28 characters), the computer (15) and the
// start (20), two spaces apart.
QString OpenConnectionLines(const QList<OpenConnection>& connections, const QString& lineEnd);

}  // namespace karmo
