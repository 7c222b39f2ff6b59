/*
 * Turns two SQL statements into plain results, a success flag or a list of connections, and pads
 * such a list into text columns.
 */
#include "app/main_window_queries.h"

#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

bool ResetVisitLocks(Database& db) {
    QString error;
    return db.executeQuietly(Sql("DELETE FROM ZamkyPr"), &error);
}

std::optional<QList<OpenConnection>> OpenConnections(Database& db) {
    // The id breaks ties between connections with the same start time.
    const auto rows =
        db.select(Sql("SELECT username, ipaddress, starttime FROM ConnectLogs WHERE stoptime IS NULL ORDER "
                      "BY starttime, id"));
    // A failed query gives nullopt; an empty list means the query ran and found nobody.
    if (!rows)
        return std::nullopt;
    QList<OpenConnection> connections;
    for (const Row& row : *rows) {
        connections.append({row.value("username").toString(), row.value("ipaddress").toString(),
                            row.value("starttime").toDateTime()});
    }
    return connections;
}

QString OpenConnectionLines(const QList<OpenConnection>& connections, const QString& lineEnd) {
    const QString gap = QStringLiteral("  ");
    QString text;
    for (const OpenConnection& c : connections) {
        // The longest form, such as 31.12.2024 23:59:59, has 19 characters and fits the 20 below.
        const QString started = c.started.toString(QStringLiteral("d.M.yyyy H:mm:ss"));
        text += PadRight(c.userName, 28, QLatin1Char(' ')) + gap +
                PadRight(c.ipAddress, 15, QLatin1Char(' ')) + gap + PadRight(started, 20, QLatin1Char(' ')) +
                lineEnd;
    }
    return text;
}

}  // namespace karmo
