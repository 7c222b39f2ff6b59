/*
 * Looks up today's unread messages and switches the main window's buttons to match; nothing is
 * remembered between calls, so callers must repeat the update after messages change.
 */
#include "core/messages/user_alerts.h"

#include <QWidget>

#include "core/base/clock.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

bool HasUnreadAlerts(Session& session) {
    const QDate today = session.clock.today();
    const auto row = session.db.selectFirst(
        Sql("SELECT FIRST 1 id FROM alerts WHERE datum >= :dayStart AND datum <= :dayEnd AND forID = :user "
            "AND cteno = 0")
            .bind("dayStart", QDateTime(today, QTime(0, 0)))
            .bind("dayEnd", EndOfDay(today))
            .bind("user", session.CurrentUser.UserId));
    // The first test covers a failed statement, the second an empty result.
    return row && *row;
}

void UpdateAlertButtons(Session& session, QWidget* unreadButton, QWidget* noneButton) {
    const bool unread = HasUnreadAlerts(session);
    // Either button may be null.
    if (unreadButton)
        unreadButton->setVisible(unread);
    if (noneButton)
        noneButton->setVisible(!unread);
}

}  // namespace karmo
