/*
 * Keeps track of who works at which workstation in ConnectLogs, where a row with no stoptime is an
 * open connection. WriteConnectionLog takes the user from session.CurrentUser, which must be
 * filled before the call; IsUserConnectedElsewhere is given the user's id instead. Both tell
 * workstations apart through workstationAddress, so they agree on what counts as this one.
 */
#include "core/db/connection_log.h"

#include <QCoreApplication>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

namespace {

// This workstation in the log: its address from Karmo.ini, the empty text when it has none. Rows
// written before may hold NULL for no address, so the conditions read NULL as empty too.
QString workstationAddress(const Session& session) {
    const QString& ip = session.Workstation.ClientIp;
    // A null text can reach the database as NULL, and neither = nor <> is ever true against NULL,
    // so the conditions below would match no row.
    return ip.isNull() ? QStringLiteral("") : ip;
}

}  // namespace

void WriteConnectionLog(Session& session, int start) {
    const QDateTime now = session.clock.now();
    if (start == 1) {
        session.db.execute(Sql("INSERT INTO ConnectLogs (username, userid, ipaddress, starttime) "
                               "VALUES (:username, :userid, :ip, :starttime)")
                               .bind("username", session.CurrentUser.UserName)
                               .bind("userid", session.CurrentUser.UserId)
                               .bind("ip", workstationAddress(session))
                               .bind("starttime", now));
        // Opening only adds a row; rows still open from before stay as they are.
        return;
    }
    // Closes all open rows of the user at this address, not just the latest: two left open both
    // get the same stoptime.
    session.db.execute(Sql("UPDATE ConnectLogs SET stoptime = :now "
                           "WHERE stoptime IS NULL AND userid = :userid AND COALESCE(ipaddress, '') = :ip")
                           .bind("now", now)
                           .bind("userid", session.CurrentUser.UserId)
                           .bind("ip", workstationAddress(session)));
}

bool IsUserConnectedElsewhere(Session& session, int userId, bool showMessage) {
    // Rows of this workstation are left out, so one left open here does not count against the
    // user. An open row without an address does count when this workstation has one.
    auto row = session.db.selectFirst(Sql("SELECT username, ipaddress FROM ConnectLogs "
                                          "WHERE stoptime IS NULL AND userid = :userid "
                                          "AND COALESCE(ipaddress, '') <> :ip")
                                          .bind("userid", userId)
                                          .bind("ip", workstationAddress(session)));
    if (!row || !*row)
        return false;
    if (showMessage) {
        session.ui.message(
            Severity::Information,
            QCoreApplication::translate("ConnectionLog", "Uživatel ") + (*row)->value("username").toString() +
                QCoreApplication::translate("ConnectionLog", " je již připojen na klientovi ") +
                (*row)->value("ipaddress").toString() + QStringLiteral("\r\n") +
                QCoreApplication::translate("ConnectionLog", "Každý uživatel smí být připojen jen jednou."));
    }
    return true;
}

}  // namespace karmo
