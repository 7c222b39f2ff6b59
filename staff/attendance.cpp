/*
 * Keeps staff attendance in the table dochazka, one row per shift, where a row still waiting for
 * its leave holds a fixed placeholder date in `odchod`. Marks and saved records go through one
 * transaction that first locks the person, then looks for an open row, and only then writes, so
 * two workstations cannot each open a shift for the same person. The rest reads rows back for the
 * list, turns shift lengths into text and sums a month. Database failures are kept apart from
 * empty results throughout, mostly as an empty optional.
 */
#include "staff/attendance.h"

#include <QCoreApplication>

#include "core/base/session.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// The context must stay the same as in the translation files, otherwise the lookup falls back to
// the Czech source text.
QString attendanceText(const char* text) {
    return QCoreApplication::translate("karmo::TfDochazka", text);
}

// Cuts the seconds off, so 08:15:42 is stored as 08:15:00. An arrival and a leave marked within
// the same minute therefore give a shift of zero length, not a negative one.
QDateTime attendanceMinute(const QDateTime& at) {
    return QDateTime(at.date(), QTime(at.time().hour(), at.time().minute()));
}

// Serialises the writes of one person's attendance: a second workstation waits here until the
// first one's unit of work ends, then sees its row.
bool lockAttendancePerson(Session& s, int userId) {
    // The lock is on the person's row in `users` because he may have no attendance row to lock
    // yet. It lasts until the transaction ends, so call this inside one and before looking for the
    // open row.
    return s.db.select(Sql("SELECT id FROM users WHERE id = :u WITH LOCK").bind("u", userId)).has_value();
}

// The id of the person's open row other than `except`: 0 when there is none, nothing on failure.
std::optional<int> openAttendanceRow(Session& s, int userId, int except) {
    // The newest arrival comes first, so if several rows are open, the latest one is taken.
    // Passing 0 as `except` leaves no existing row out, as 0 is the id of a record not yet stored.
    const auto row = s.db.selectFirst(Sql("SELECT FIRST 1 id FROM dochazka WHERE userid = :u AND "
                                          "odchod = :empty AND id <> :except ORDER BY prichod DESC, id DESC")
                                          .bind("u", userId)
                                          .bind("empty", OpenLeave())
                                          .bind("except", except));
    if (!row)
        return std::nullopt;
    // The outer optional tells whether the statement ran, the inner one whether it found a row.
    return *row ? (*row)->value(0).toInt() : 0;
}

}  // namespace

// The queries compare `odchod` with this value for equality, date and midnight alike. With another
// value here, open rows already stored would no longer be found.
QDateTime OpenLeave() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// Wider than the equality test in the queries: null, an unreadable value and any time on or before
// the placeholder's day count as open.
bool IsOpenLeave(const QVariant& leave) {
    if (leave.isNull())
        return true;
    const QDateTime at = leave.toDateTime();
    return !at.isValid() || at.date() <= QDate(1899, 12, 30);
}

// Expects the column names that AttendanceListQuery selects. For an open row `leave` stays unset,
// so the placeholder never reaches the calculations as a real time.
AttendanceRow AttendanceRowOf(const Row& row) {
    AttendanceRow r;
    r.id = row.value(QStringLiteral("id")).toInt();
    r.userId = row.value(QStringLiteral("userid")).toInt();
    r.name = row.value(QStringLiteral("jmeno")).toString();
    r.arrival = row.value(QStringLiteral("prichod")).toDateTime();
    const QVariant leave = row.value(QStringLiteral("odchod"));
    if (!IsOpenLeave(leave))
        r.leave = leave.toDateTime();
    return r;
}

ListRowsQuery AttendanceListQuery(bool all, int userId) {
    ListRowsQuery q;
    q.list = QStringLiteral("TfDochazka");
    q.paging = ListPaging{.columns = QStringLiteral("dochazka.id, dochazka.userid, dochazka.prichod, "
                                                    "dochazka.odchod, users.jmeno"),
                          .from = QStringLiteral("dochazka JOIN users ON users.id = dochazka.userid"),
                          .id = QStringLiteral("dochazka.id")};
    if (all) {
        // The id settles the order of rows with the same arrival, so that pages neither repeat nor
        // skip one.
        q.order = {QStringLiteral("dochazka.prichod DESC"), QStringLiteral("dochazka.id DESC")};
    } else {
        // The person's rows walk the index on (userid, prichod, id): the order names the person's
        // column first, which the condition holds at one value.
        q.condition = QStringLiteral("dochazka.userid = :uid");
        q.values = {{QStringLiteral("uid"), userId}};
        q.order = {QStringLiteral("dochazka.userid DESC"), QStringLiteral("dochazka.prichod DESC"),
                   QStringLiteral("dochazka.id DESC")};
    }
    return q;
}

// An open shift runs up to `now`. The result is negative if the end lies before the arrival.
qint64 ShiftSeconds(const AttendanceRow& row, const QDateTime& now) {
    if (!row.arrival.isValid())
        return 0;
    return row.arrival.secsTo(row.open() ? now : row.leave);
}

// Shows the length as a clock that wraps after a day: 91800 s are 1530 minutes, of which 90
// remain, giving "1:30" or "01:30". A negative length counts back from midnight, so -3600 s gives
// "23:00". For totals use FormatHoursTotal.
QString ShiftClockText(qint64 seconds, bool twoDigitHours) {
    const qint64 minutes = seconds / 60;
    qint64 ofDay = minutes % (24 * 60);
    if (ofDay < 0)
        ofDay += 24 * 60;
    const QString hours = twoDigitHours ? QStringLiteral("%1").arg(ofDay / 60, 2, 10, QLatin1Char('0'))
                                        : QString::number(ofDay / 60);
    return hours + QLatin1Char(':') + QStringLiteral("%1").arg(ofDay % 60, 2, 10, QLatin1Char('0'));
}

// Hours run on past 24: 91800 s gives "25:30" and -5400 s gives "-1:30". The sign is taken from
// whole minutes, so -59 s prints "0:00" without a minus.
QString FormatHoursTotal(qint64 seconds) {
    const qint64 minutes = seconds / 60;
    const QString sign = minutes < 0 ? QStringLiteral("-") : QString();
    const qint64 m = minutes < 0 ? -minutes : minutes;
    return sign + QString::number(m / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(m % 60, 2, 10, QLatin1Char('0'));
}

// A shift belongs wholly to the month of its arrival, even if it ends in the next one. Open rows
// count up to `now`, and a month without rows gives 0, while a failed query gives nothing.
std::optional<qint64> AttendanceMonthTotal(Database& db, bool all, int userId, const QDateTime& now) {
    const QDate first(now.date().year(), now.date().month(), 1);
    Sql sql(QStringLiteral("SELECT COALESCE(SUM(DATEDIFF(SECOND FROM prichod TO CASE WHEN odchod = :empty "
                           "THEN CAST(:now AS TIMESTAMP) ELSE odchod END)), 0) FROM dochazka "
                           "WHERE prichod >= :first AND prichod < :next") +
            (all ? QString() : QStringLiteral(" AND userid = :u")));
    sql.bind("empty", OpenLeave())
        .bind("now", now)
        .bind("first", QDateTime(first, QTime(0, 0)))
        .bind("next", QDateTime(first.addMonths(1), QTime(0, 0)));
    // Bound only here because the text has `:u` only when one person is asked for.
    if (!all)
        sql.bind("u", userId);
    const auto row = db.selectFirst(sql);
    if (!row)
        return std::nullopt;
    return *row ? (*row)->value(0).toLongLong() : 0;
}

namespace {

// A mark as one unit of work: the person's rows locked, their open row looked up, then `write`
// given its id (0 when none) gives the mark, or nothing after a failed statement.
template <class Write>
AttendanceMark markAttendance(Session& session, int userId, Write write) {
    AttendanceMark mark = AttendanceMark::Failed;
    const bool ok = session.db.transaction([&] {
        // Set again inside the body so that, should it run more than once, no result of an earlier
        // run survives.
        mark = AttendanceMark::Failed;
        if (!lockAttendancePerson(session, userId))
            return false;
        const auto open = openAttendanceRow(session, userId, 0);
        if (!open)
            return false;
        const std::optional<AttendanceMark> written = write(*open);
        if (!written)
            return false;
        mark = *written;
        return true;
    });
    // A mark reached in the body counts only if the transaction as a whole succeeded.
    return ok ? mark : AttendanceMark::Failed;
}

}  // namespace

AttendanceMark RecordArrival(Session& session, int userId, const QDateTime& at) {
    return markAttendance(session, userId, [&](int open) -> std::optional<AttendanceMark> {
        // A refusal is a result, not a failure: the transaction ends normally with nothing
        // written.
        if (open > 0)
            return AttendanceMark::AlreadyArrived;
        if (!session.db.execute(Sql("INSERT INTO dochazka (userid, prichod, odchod) VALUES (:u, :a, :l)")
                                    .bind("u", userId)
                                    .bind("a", attendanceMinute(at))
                                    .bind("l", OpenLeave())))
            return std::nullopt;
        return AttendanceMark::Recorded;
    });
}

AttendanceMark RecordLeave(Session& session, int userId, const QDateTime& at) {
    return markAttendance(session, userId, [&](int open) -> std::optional<AttendanceMark> {
        if (open == 0)
            return AttendanceMark::NotArrived;
        // Repeating the placeholder in the condition keeps a leave already entered from being
        // overwritten.
        if (!session.db.execute(Sql("UPDATE dochazka SET odchod = :l WHERE id = :id AND odchod = :empty")
                                    .bind("l", attendanceMinute(at))
                                    .bind("id", open)
                                    .bind("empty", OpenLeave())))
            return std::nullopt;
        return AttendanceMark::Recorded;
    });
}

QString AttendanceMarkMessage(AttendanceMark mark) {
    switch (mark) {
    case AttendanceMark::AlreadyArrived:
        return attendanceText("Příchod je již zaznamenán, nejprve zaznamenejte odchod.");
    case AttendanceMark::NotArrived:
        return attendanceText("Není zaznamenán příchod, odchod nelze zaznamenat.");
    // Recorded and Failed both give an empty text, so a caller must look at the mark itself to
    // tell them apart.
    default:
        return {};
    }
}

// The typed values are checked before the database is touched, and the first problem found is
// returned. Id 0 inserts a new row, any other id updates that row.
AttendanceSaved SaveAttendanceRecord(Session& session, const AttendanceRecord& record) {
    if (record.userId <= 0)
        return {AttendanceCheck::NoPerson};
    const QDate arrivalDate = DateFromText(record.arrivalDate);
    if (!arrivalDate.isValid())
        return {AttendanceCheck::NoArrival};
    const QTime arrivalTime = TimeFromText(record.arrivalTime);
    // A missing or unreadable time counts as midnight, and the same holds for the leave below.
    const QDateTime arrival(arrivalDate, arrivalTime.isValid() ? arrivalTime : QTime(0, 0));
    const QDate leaveDate = DateFromText(record.leaveDate);
    // An empty or unreadable leave date, or the placeholder's own, keeps the shift open.
    const bool open = !leaveDate.isValid() || leaveDate == OpenLeave().date();
    QDateTime leave = OpenLeave();
    if (!open) {
        const QTime leaveTime = TimeFromText(record.leaveTime);
        leave = QDateTime(leaveDate, leaveTime.isValid() ? leaveTime : QTime(0, 0));
        // Times count too: arrival 10.03. 22:00 with leave 10.03. 06:00 is refused, with leave
        // 11.03. 06:00 accepted. Equal times pass.
        if (leave < arrival)
            return {AttendanceCheck::LeaveBeforeArrival};
    }
    AttendanceSaved saved;
    const bool ok = session.db.transaction([&] {
        saved = {AttendanceCheck::Failed, record.id};
        if (!lockAttendancePerson(session, record.userId))
            return false;
        // Only a record left open can clash with another open row. Its own id is excepted, so an
        // open row can be saved again.
        if (open) {
            const auto other = openAttendanceRow(session, record.userId, record.id);
            if (!other)
                return false;
            if (*other > 0) {
                saved.check = AttendanceCheck::OpenRowExists;
                return true;
            }
        }
        if (record.id == 0) {
            const auto id =
                session.db.insertReturningId(Sql("INSERT INTO dochazka (userid, prichod, odchod) VALUES "
                                                 "(:u, :a, :l) RETURNING id")
                                                 .bind("u", record.userId)
                                                 .bind("a", arrival)
                                                 .bind("l", leave));
            if (!id)
                return false;
            saved.id = int(*id);
        } else {
            const auto changed = session.db.execute(
                Sql("UPDATE dochazka SET prichod = :a, odchod = :l WHERE id = :id")
                    .bind("a", arrival)
                    .bind("l", leave)
                    .bind("id", record.id));
            if (!changed)
                return false;
        }
        saved.check = AttendanceCheck::Ok;
        return true;
    });
    // Gives back the id the caller passed, not one from an insert that did not last.
    if (!ok)
        return {AttendanceCheck::Failed, record.id};
    return saved;
}

QString AttendanceCheckMessage(AttendanceCheck check) {
    switch (check) {
    case AttendanceCheck::NoPerson:
        return attendanceText("Vyberte jméno osoby!");
    case AttendanceCheck::NoArrival:
        return attendanceText("Zadejte příchod!");
    case AttendanceCheck::LeaveBeforeArrival:
        return attendanceText("Datum odchodu nemůže být menší jak datum příchodu!");
    case AttendanceCheck::OpenRowExists:
        return attendanceText("Záznam s otevřeným odchodem tohoto uživatele již existuje.") + QLatin1Char('\n') +
               attendanceText("Nelze mít otevřené dva příchody jednoho uživatele!");
    default:
        return {};
    }
}

// True says that the statement ran, not that a row with this id existed.
bool DeleteAttendanceRow(Session& session, int id) {
    return session.db.execute(Sql("DELETE FROM dochazka WHERE id = :id").bind("id", id)).has_value();
}

// The id gives people of the same name a fixed order. An empty list means nobody matched, no list
// that the query failed.
std::optional<QList<QPair<QString, int>>> AttendancePersons(Database& db, bool activeOnly) {
    const auto rows = db.select(Sql(activeOnly ? "SELECT jmeno, id FROM users WHERE aktivni = 1 ORDER BY jmeno, id"
                                               : "SELECT jmeno, id FROM users ORDER BY jmeno, id"));
    if (!rows)
        return std::nullopt;
    QList<QPair<QString, int>> persons;
    for (const Row& row : *rows)
        persons.append({row.value(0).toString(), row.value(1).toInt()});
    return persons;
}

}  // namespace karmo
