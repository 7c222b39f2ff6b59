#include "core/db/connection_log.h"

#include <QCoreApplication>

#include "core/base/clock.h"
#include "core/db/database.h"
#include "core/base/interaction.h"
#include "core/base/session.h"

namespace karmo {

void WriteConnectionLog(Session& session, int start) {
    const QDateTime now = session.clock.now();
    if (start == 1) {
        session.db.execute(Sql("INSERT INTO ConnectLogs (username, userid, ipaddress, starttime) "
                               "VALUES (:username, :userid, :ip, :starttime)")
                               .bind("username", session.CurrentUser.UserName)
                               .bind("userid", session.CurrentUser.UserId)
                               .bind("ip", session.Workstation.ClientIp)
                               .bind("starttime", now));
        return;
    }
    session.db.execute(Sql("UPDATE ConnectLogs SET stoptime = :now "
                           "WHERE stoptime IS NULL AND userid = :userid AND ipaddress = :ip")
                           .bind("now", now)
                           .bind("userid", session.CurrentUser.UserId)
                           .bind("ip", session.Workstation.ClientIp));
}

bool IsUserConnectedElsewhere(Session& session, int userId, bool showMessage) {
    auto row = session.db.selectFirst(Sql("SELECT username, ipaddress FROM ConnectLogs "
                                          "WHERE stoptime IS NULL AND userid = :userid AND ipaddress <> :ip")
                                          .bind("userid", userId)
                                          .bind("ip", session.Workstation.ClientIp));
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
