/*
 * Answers from the dochazka table whether the current user has a recent arrival without a
 * departure.
 */
#include "core/users/attendance.h"

#include "core/base/clock.h"
#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

namespace {

// The departure of a user who has not left yet.
QDateTime emptyDateTime() {
    // The query compares with equality, so this must match the stored empty departure exactly.
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

}  // namespace

bool HasOpenAttendance(Session& session) {
    // On 10 March this is 9 March 19:30; an arrival at exactly that time counts, an older open one
    // does not.
    const QDateTime since(session.clock.today().addDays(-1), QTime(19, 30));
    const auto row = session.db.selectFirst(Sql("SELECT FIRST 1 id FROM dochazka WHERE prichod >= :since AND "
                                                "odchod = :notLeft AND userid = :user")
                                                .bind("since", since)
                                                .bind("notLeft", emptyDateTime())
                                                .bind("user", session.CurrentUser.UserId));
    return row && *row;
}

}  // namespace karmo
