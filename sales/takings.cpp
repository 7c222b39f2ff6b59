/*
 * Compares the cash that users took on documents, from the journal uhrady, with what they handed
 * in, kept as rows of the cash book pokladna with trzba = 1 and the user in fromid. CashTakings()
 * supplies the cash sum for taking in a period, for topping up the difference and for the
 * overview's control column. Writing runs in transactions, and taking in and topping up lock the
 * user's row before they read, so that their checks still hold when the row is inserted. The
 * readers return an empty optional after a failed statement, which differs from a sum of 0. The
 * reports are built as plain text lines.
 */
#include "sales/takings.h"

#include <QHash>

#include "core/base/clock.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "sales/sales_slip.h"

// The cash book has Czech texts only, also under the English interface: its texts and reports are
// not translated.
namespace karmo {

namespace {

// The journal's word for a payment in cash, whatever the interface's language.
QString takingsCashWord() {
    return SlipPaymentWord(SlipPayment::Cash);
}

// The period's condition on the journal `d`, with its values bound by bindTakingsPeriod().
QString takingsPeriodCondition(const std::optional<TakingsPeriod>& period) {
    // No period means no condition and no placeholders, so bindTakingsPeriod() must be given the
    // same period as this function. Both ends are inclusive; Posted compares the column cas,
    // Issued the column datum1.
    if (!period)
        return {};
    return period->by == TakingsDate::Posted ? QStringLiteral(" AND d.cas >= :od AND d.cas <= :do")
                                             : QStringLiteral(" AND d.datum1 >= :od AND d.datum1 <= :do");
}

// Returns the statement it was given, so that the call can stand directly inside a select.
Sql& bindTakingsPeriod(Sql& sql, const std::optional<TakingsPeriod>& period) {
    if (period)
        sql.bind("od", period->from).bind("do", period->to);
    return sql;
}

// The present minute: rows of the cash book are dated to the minute.
QDateTime takingsNow(Session& session) {
    const QDateTime now = session.clock.now();
    // The seconds are dropped: 14:35:50 becomes 14:35:00.
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
}

// Holds the user's row until the unit of work ends: a second workstation taking in or topping up
// the same user's takings waits here, and after this unit commits it starts its own again and
// sees what this one wrote.
bool holdTakingsUser(Database& db, int userId) {
    // Must be called inside a transaction, as the lock lasts no longer than that. The result tells
    // only whether the statement ran; the selected id is not used.
    return db.select(Sql("SELECT id FROM users WHERE id = :id WITH LOCK").bind("id", userId)).has_value();
}

// A takings row dated now, its amount as income.
bool insertTakingsRow(Session& session, int userId, const QString& text, double amount) {
    // fromid is the user whose takings these are, userid the one signed in who records them. A
    // negative amount is stored as negative income with no expense, and OutstandingTakings() still
    // nets it correctly because it subtracts expenses from income.
    return session.db
        .insertReturningId(Sql("INSERT INTO pokladna (datum, polozka, prijem, vydaj, trzba, fromid, userid) "
                               "VALUES (:datum, :polozka, :prijem, 0, 1, :fromid, :userid) RETURNING id")
                               .bind("datum", takingsNow(session))
                               .bind("polozka", text)
                               .bind("prijem", amount)
                               .bind("fromid", userId)
                               .bind("userid", session.CurrentUser.UserId))
        .has_value();
}

QDateTime takingsDayStart(const QString& dateText) {
    return QDateTime(DateFromText(dateText), QTime(0, 0));
}

// The end of the day, because the conditions it is bound to include their upper bound.
QDateTime takingsDayEnd(const QString& dateText) {
    return EndOfDay(DateFromText(dateText));
}

}  // namespace

// Text longer than the width is not cut, so a very large amount pushes the following columns to
// the right instead of losing digits.
QString TakingsAmountText(double x, int width) {
    return FormatTwoDecimals(x).trimmed().rightJustified(width, u' ');
}

// ---- The quantities ----------------------------------------------------------------------------

std::optional<double> CashTakings(Database& db, int userId, const std::optional<TakingsPeriod>& period) {
    Sql sql(
        QStringLiteral("SELECT SUM(d.uhrada) FROM uhrady d WHERE d.forma = :forma AND d.userID = :userid") +
        takingsPeriodCondition(period));
    sql.bind("forma", takingsCashWord()).bind("userid", userId);
    const auto row = db.selectFirst(bindTakingsPeriod(sql, period));
    if (!row)
        return std::nullopt;
    // A sum over no documents is null and reads as 0, so the empty optional is left to mean a
    // failed statement.
    return *row ? (*row)->value(0).toDouble() : 0.0;
}

std::optional<QList<UserTakings>> CashTakingsByUser(Database& db,
                                                    const std::optional<TakingsPeriod>& period) {
    // The inner join leaves out documents whose user no longer exists, and a user without cash
    // documents in the period gets no entry. Grouping by id as well keeps two users of the same
    // name apart.
    Sql sql(QStringLiteral(
                "SELECT us.id, us.jmeno, SUM(d.uhrada) FROM uhrady d JOIN users us ON us.id = d.userID "
                "WHERE d.forma = :forma") +
            takingsPeriodCondition(period) +
            QStringLiteral(" GROUP BY us.jmeno, us.id ORDER BY us.jmeno, us.id"));
    sql.bind("forma", takingsCashWord());
    const auto rows = db.select(bindTakingsPeriod(sql, period));
    if (!rows)
        return std::nullopt;
    QList<UserTakings> takings;
    for (const Row& row : *rows)
        takings.append({row.value(0).toInt(), row.value(1).toString(), row.value(2).toDouble()});
    return takings;
}

// Covers all time, not a period. A positive result is cash not yet handed in, a negative one means
// more was handed in than taken. The result is in whole units: 1250.40 taken and 1000 handed in
// leave 250, while a difference of 0.30 becomes 0 and so needs no top-up.
std::optional<double> OutstandingTakings(Database& db, int userId) {
    const auto cash = CashTakings(db, userId);
    if (!cash)
        return std::nullopt;
    const auto row = db.selectFirst(
        Sql("SELECT SUM(prijem), SUM(vydaj) FROM pokladna WHERE fromid = :fromid AND trzba = 1")
            .bind("fromid", userId));
    if (!row)
        return std::nullopt;
    double handedIn = 0;
    if (*row)
        handedIn = (*row)->value(0).toDouble() - (*row)->value(1).toDouble();
    // The amounts are whole hundredths: the binary remainder of the sums must not tip a half.
    return RoundToDecimals(0, RoundToDecimals(2, *cash - handedIn));
}

// ---- Taking takings in -------------------------------------------------------------------------

std::optional<QList<TakingsUser>> ReadTakingsUsers(Database& db, const Sql& sql) {
    // The statement must select the id first and the name second, as the columns are read by
    // position.
    const auto rows = db.select(sql);
    if (!rows)
        return std::nullopt;
    QList<TakingsUser> users;
    for (const Row& row : *rows)
        users.append({row.value(0).toInt(), row.value(1).toString()});
    return users;
}

std::optional<QList<TakingsUser>> ActiveTakingsUsers(Database& db) {
    return ReadTakingsUsers(
        db, Sql("SELECT id, jmeno FROM users WHERE aktivni = 1 AND archiv = 0 ORDER BY jmeno, id"));
}

TakingsPeriod TakingsPeriodTexts::period() const {
    // Takings are taken in by the moment of posting, not by the date of issue that the overview's
    // control column uses.
    return {TakingsDate::Posted, DateTimeFromText(date1 + u' ' + time1),
            DateTimeFromText(date2 + u' ' + time2)};
}

// The text is more than a label: TakeInTakings() finds a period already taken by comparing it with
// polozka. A change of wording, date format or length would keep earlier rows from being
// recognised. It is cut to the entry's length here, so that the stored and the searched text are
// the same.
QString TakingsText(const QString& userName, const TakingsPeriodTexts& p) {
    return TruncateText(QStringLiteral("tržba ") + userName + u' ' + p.date1 + u' ' + p.time1 + u'-' +
                            p.date2 + u' ' + p.time2,
                        kCashEntryTextLength);
}

QString TopUpText(const QString& userName) {
    return TruncateText(QStringLiteral("doplatek tržby ") + userName, kCashEntryTextLength);
}

// The order matters: the user is locked first, then the earlier row is looked for, and only then
// is the cash summed and written. Checking before the lock would let two workstations both find
// nothing and both insert. A period without cash still gets a row of 0, so a second attempt is
// answered with AlreadyTaken.
TakingsOutcome TakeInTakings(Session& session, const TakingsUser& user, const TakingsPeriodTexts& period) {
    Database& db = session.db;
    const QString text = TakingsText(user.name, period);
    TakingsOutcome outcome = TakingsOutcome::Failed;
    const bool ok = db.transaction([&] {
        // Reset on each run because the unit of work can be started again, and a result of the
        // earlier attempt must not survive.
        outcome = TakingsOutcome::Failed;
        if (!holdTakingsUser(db, user.id))
            return false;
        const auto taken = db.selectFirst(
            Sql("SELECT FIRST 1 id FROM pokladna WHERE fromid = :fromid AND trzba = 1 AND polozka = :polozka")
                .bind("fromid", user.id)
                .bind("polozka", text));
        if (!taken)
            return false;
        // Returning false ends the transaction without a write; the outcome tells this case from a
        // failure.
        if (*taken) {
            outcome = TakingsOutcome::AlreadyTaken;
            return false;
        }
        const auto amount = CashTakings(db, user.id, period.period());
        if (!amount || !insertTakingsRow(session, user.id, text, *amount))
            return false;
        outcome = TakingsOutcome::Written;
        return true;
    });
    return ok ? TakingsOutcome::Written : outcome;
}

// Writes the whole outstanding amount as one row. With 250 outstanding a row of 250 is added,
// after which the difference is 0 and another call gives NoTopUp. With -50, onlyAbove0 decides:
// true writes nothing, false writes an income of -50 that brings the balance back to 0.
TakingsOutcome TopUpTakings(Session& session, const TakingsUser& user, bool onlyAbove0, double* amount) {
    Database& db = session.db;
    TakingsOutcome outcome = TakingsOutcome::Failed;
    const bool ok = db.transaction([&] {
        outcome = TakingsOutcome::Failed;
        if (!holdTakingsUser(db, user.id))
            return false;
        const auto outstanding = OutstandingTakings(db, user.id);
        if (!outstanding)
            return false;
        // Filled before the decision, so the caller learns the amount also when no top-up is
        // written. If reading it fails, the variable is not assigned in that run.
        if (amount)
            *amount = *outstanding;
        if (*outstanding == 0 || (onlyAbove0 && *outstanding < 0)) {
            outcome = TakingsOutcome::NoTopUp;
            return false;
        }
        if (!insertTakingsRow(session, user.id, TopUpText(user.name), *outstanding))
            return false;
        outcome = TakingsOutcome::Written;
        return true;
    });
    return ok ? TakingsOutcome::Written : outcome;
}

namespace {

void countTakingsOutcome(TakingsRun& run, TakingsOutcome outcome, const QString& name) {
    switch (outcome) {
        case TakingsOutcome::Written:
            ++run.written;
            break;
        case TakingsOutcome::AlreadyTaken:
            run.alreadyTaken << name;
            break;
        case TakingsOutcome::Failed:
            run.failed << name;
            break;
        // Nothing to top up is neither a success to count nor a problem to tell, so such a user
        // does not appear in the run.
        case TakingsOutcome::NoTopUp:
            break;
    }
}

}  // namespace

std::optional<TakingsRun> TakeInAllTakings(Session& session, const TakingsPeriodTexts& period) {
    const auto users = CashTakingsByUser(session.db, period.period());
    if (!users)
        return std::nullopt;
    TakingsRun run;
    // Each user has a transaction of his own, so a failure for one leaves the rows of the others
    // in place. The amounts from the list are not used: TakeInTakings() sums again under the lock.
    for (const UserTakings& user : *users)
        countTakingsOutcome(run, TakeInTakings(session, {user.userId, user.name}, period), user.name);
    return run;
}

std::optional<TakingsRun> TopUpAllTakings(Session& session) {
    const auto users = CashTakingsByUser(session.db);
    if (!users)
        return std::nullopt;
    TakingsRun run;
    // Only positive differences are written here; a user who handed in too much is passed over
    // without a mention.
    for (const UserTakings& user : *users)
        countTakingsOutcome(run, TopUpTakings(session, {user.userId, user.name}, true), user.name);
    return run;
}

// Gives an empty text when nobody was skipped and nothing failed. The number of written rows is
// not part of it.
QString TakingsRunMessage(const TakingsRun& run) {
    QStringList lines;
    if (!run.alreadyTaken.isEmpty())
        lines << QStringLiteral("Tržba za toto období už byla přijata, vynecháni: ") +
                     run.alreadyTaken.join(QStringLiteral(", "));
    if (!run.failed.isEmpty())
        lines << QStringLiteral("Nepodařilo se zapsat řádek pro: ") + run.failed.join(QStringLiteral(", "));
    return lines.join(QStringLiteral("\r\n"));
}

// ---- Consolidating a period --------------------------------------------------------------------

bool ConsolidateTakings(Session& session, const QString& fromText, const QString& toText) {
    // Replaces the takings rows of the period with one row per user holding their net amount. All
    // users share one transaction, so a failure at any of them restores the rows already deleted.
    // The new row is dated to the start of the last day, which lies inside the period, so
    // consolidating the same period again picks it up.
    Database& db = session.db;
    const QDateTime from = takingsDayStart(fromText);
    const QDateTime to = takingsDayEnd(toText);
    const QDateTime lastDay = takingsDayStart(toText);
    return db.transaction([&] {
        // The left join also selects rows whose user is gone; their name is then empty in the new
        // text.
        const auto rows =
            db.select(Sql("SELECT p.id, p.fromid, us.jmeno FROM pokladna p "
                          "LEFT JOIN users us ON us.id = p.fromid "
                          "WHERE p.trzba = 1 AND p.datum >= :od AND p.datum <= :do ORDER BY p.fromid, p.id")
                          .bind("od", from)
                          .bind("do", to));
        if (!rows)
            return false;
        // Each user's rows, in the order of the users' ids.
        QList<int> users;
        // A hash has no dependable order, so the list beside it keeps the order in which the query
        // returned the users.
        QHash<int, QList<qint64>> rowsOf;
        QHash<int, QString> names;
        for (const Row& row : *rows) {
            const int user = row.value(1).toInt();
            if (!rowsOf.contains(user))
                users << user;
            rowsOf[user] << row.value(0).toLongLong();
            names.insert(user, row.value(2).toString());
        }
        for (const int user : users) {
            // Exactly what is deleted is written again: a row another workstation changed meanwhile
            // makes this unit start again from its beginning, with that change seen.
            double net = 0;
            int deleted = 0;
            for (const qint64 id : rowsOf.value(user)) {
                // The amounts come from the delete itself and not from the select above, so the
                // sum holds exactly what was removed.
                const auto gone = db.executeReturning(
                    Sql("DELETE FROM pokladna WHERE id = :id RETURNING prijem, vydaj").bind("id", id));
                if (!gone)
                    return false;
                // The row was no longer there to delete, so it adds nothing to the sum.
                if (gone->isEmpty())
                    continue;
                net += gone->value(0).toDouble() - gone->value(1).toDouble();
                ++deleted;
            }
            // Without a deleted row there is nothing to replace, and an entry of 0 would be made
            // up.
            if (deleted == 0)
                continue;
            net = RoundToDecimals(2, net);
            const QString text = TruncateText(
                QStringLiteral("tržba od ") + names.value(user) + u' ' + fromText + u'-' + toText,
                kCashEntryTextLength);
            // The net goes to one side only: an income of 500 and an expense of 120 become an
            // income of 380, while 100 against 150 becomes an expense of 50. Since income less
            // expense stays the same, the user's outstanding takings do not change. Adding 0.0
            // turns the negative zero of a net of 0 into a plain zero.
            if (!db.insertReturningId(
                    Sql("INSERT INTO pokladna (datum, polozka, prijem, vydaj, trzba, fromid, userid) "
                        "VALUES (:datum, :polozka, :prijem, :vydaj, 1, :fromid, :userid) RETURNING id")
                        .bind("datum", lastDay)
                        .bind("polozka", text)
                        .bind("prijem", net > 0 ? net : 0.0)
                        .bind("vydaj", net > 0 ? 0.0 : -net + 0.0)
                        .bind("fromid", user)
                        .bind("userid", session.CurrentUser.UserId)))
                return false;
        }
        return true;
    });
}

// ---- Reports -----------------------------------------------------------------------------------

std::optional<QList<TakingsUser>> TakingsOverviewUsers(Database& db) {
    // Users are chosen by having any cash book row, not by being active, so former users stay in
    // the overview.
    return ReadTakingsUsers(db, Sql("SELECT us.id, us.jmeno FROM users us "
                                    "WHERE EXISTS (SELECT 1 FROM pokladna p WHERE p.fromid = us.id) "
                                    "ORDER BY us.jmeno, us.id"));
}

std::optional<QStringList> TakingsOverviewLines(Session& session, const QList<TakingsUser>& users,
                                                const QString& fromText, const QString& toText) {
    Database& db = session.db;
    QStringList lines = {
        session.CurrentUser.PracticeName, QString(),
        QStringLiteral("Přijaté tržby za období ") + fromText + QStringLiteral(" - ") + toText, QString()};
    for (const TakingsUser& user : users) {
        lines << user.name
              << QStringLiteral(
                     "datum            položka                                                            "
                     "příjem        výdaj     kontrola")
              << QStringLiteral(
                     "----------------+------------------------------------------------------------+"
                     "------------+------------+------------+");
        const auto rows =
            db.select(Sql("SELECT datum, polozka, prijem, vydaj FROM pokladna "
                          "WHERE fromid = :fromid AND datum >= :od AND datum <= :do ORDER BY datum, id")
                          .bind("fromid", user.id)
                          .bind("od", takingsDayStart(fromText))
                          .bind("do", takingsDayEnd(toText)));
        if (!rows)
            return std::nullopt;
        // The control column: what the user took in cash from the day after his previous row to the
        // end of this row's day, beside what he handed in.
        QDateTime bound(QDate(2000, 1, 1), QTime(0, 0));
        // The first row's control reaches back to the start of 2000, also before the reported
        // period. With rows on the 3rd and the 5th, the second row's control covers the 4th and
        // the 5th. A second row on the same day starts from the next day and so gets 0, which
        // keeps cash from being counted twice.
        double income = 0, controlled = 0, balance = 0;
        for (const Row& row : *rows) {
            const QDateTime at = row.value(0).toDateTime();
            const double prijem = row.value(2).toDouble();
            const double vydaj = row.value(3).toDouble();
            const auto control =
                CashTakings(db, user.id, TakingsPeriod{TakingsDate::Issued, bound, EndOfDay(at.date())});
            if (!control)
                return std::nullopt;
            bound = QDateTime(at.date().addDays(1), QTime(0, 0));
            // income and controlled are running sums printed on each row; expenses enter only the
            // balance in the closing line. Incomes of 500 and 300 with an expense of 100 print 500
            // and 800, and the balance is 700.
            income += prijem;
            controlled += *control;
            balance += prijem - vydaj;
            lines << at.toString(QStringLiteral("dd.MM.yyyy hh:mm")) + u' ' +
                         PadRight(row.value(1).toString(), 60, u' ') + u' ' + TakingsAmountText(prijem, 12) +
                         u' ' + TakingsAmountText(vydaj, 12) + u' ' + TakingsAmountText(*control, 12) + u' ' +
                         TakingsAmountText(income, 12) + u' ' + TakingsAmountText(controlled, 12);
        }
        lines << QString(97, u'-') + u'+' << QStringLiteral("Celkem: ") + FormatRoundedTenth(balance)
              << QString();
    }
    return lines;
}

std::optional<QStringList> TakingsSummaryLines(Session& session) {
    // Called without a period, so the sums cover all cash documents; what was handed in is not
    // subtracted.
    const auto users = CashTakingsByUser(session.db);
    if (!users)
        return std::nullopt;
    const QString separator = QStringLiteral("-----------------------------------+--------------+");
    QStringList lines = {session.CurrentUser.PracticeName,
                         QString(),
                         QStringLiteral("Veškeré přijaté tržby z úhrad dokladů"),
                         QString(),
                         QStringLiteral("uživatel                        celková tržba"),
                         separator};
    double total = 0;
    for (const UserTakings& user : *users) {
        lines << PadRight(user.name, 35, u' ') + u' ' + TakingsAmountText(user.amount, 14);
        total += user.amount;
    }
    lines << separator << PadRight(QStringLiteral("Celkem:"), 35, u' ') + u' ' + TakingsAmountText(total, 14)
          << QString() << session.clock.now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    return lines;
}

// The amount, date and time arrive as text and are printed unchanged, so the receipt does no
// calculation and no database read.
QStringList TakingsReceiptLines(Session& session, const QString& shownAmount, const QString& userName,
                                const QString& dateText, const QString& timeText) {
    return {QString(),
            session.CurrentUser.PracticeName,
            QString(),
            QStringLiteral("Potvrzení o přijaté tržbě"),
            QStringLiteral("-------------------------"),
            QString(),
            QStringLiteral("Výše přijaté tržby: ") + shownAmount,
            QStringLiteral("Přijato od: ") + userName,
            QStringLiteral("Datum: ") + dateText + u' ' + timeText,
            QString(),
            QString(),
            QString(33, u' ') + QStringLiteral("přijal: ") + session.CurrentUser.UserName};
}

}  // namespace karmo
