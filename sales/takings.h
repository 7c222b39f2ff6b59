#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "sales/api.h"

namespace karmo {

class Database;
class Session;
class Sql;

// The takings operations of the cash book: the users' cash takings taken into it for a period or as
// what is still outstanding, the consolidation of a period's takings rows, and the two takings
// reports. A takings row is a row of `pokladna` with `trzba` 1 and the user in `fromid`.

// The longest text of a cash-book row (pokladna.polozka).
inline constexpr int kCashEntryTextLength = 80;

// An amount as the cash book's reports print it: "%<width>.2f" with the workstation's decimal
// separator.
QString TakingsAmountText(double x, int width);

// A user the takings are taken in from.
struct TakingsUser {
    int id = 0;
    QString name;
};

// The users who may log in and are not archived, ordered by name ("&Tržba", "Doplatek").
// The users a statement selects (id, name); nullopt when it failed (reported).
std::optional<QList<TakingsUser>> ReadTakingsUsers(Database& db, const Sql& sql);
std::optional<QList<TakingsUser>> ActiveTakingsUsers(Database& db);

// The period of "&Tržba" and "Trž&by" as the period dialog with times gives it: dates
// "dd.mm.yyyy" and times "hh:mm:ss".
struct TakingsPeriodTexts {
    QString date1, time1, date2, time2;
    // The bounds of the journal's posting times (both inclusive).
    TakingsPeriod period() const;
};

// The text of a user's takings row of the period: "tržba <name> <date1> <time1>-<date2> <time2>",
// cut to the column's 80 characters.
QString TakingsText(const QString& userName, const TakingsPeriodTexts& period);
// The text of a top-up: "doplatek tržby <name>", cut to 80 characters.
QString TopUpText(const QString& userName);

enum class TakingsOutcome {
    Written,       // the row was written
    AlreadyTaken,  // "&Tržba": the user's takings of the period are in the cash book already
    NoTopUp,       // "Doplatek": nothing outstanding (or, for all users, not above 0)
    Failed,        // a statement failed (reported); nothing was written
};

// "&Tržba": the user's cash takings posted within the period, as one takings row dated now.
// Refused when a takings row of the user with the same text is there already. The check and the
// insert run as one unit of work that holds the user's row, so that two workstations cannot take
// the same period in twice.
TakingsOutcome TakeInTakings(Session& session, const TakingsUser& user, const TakingsPeriodTexts& period);

// "Doplatek": the user's outstanding takings, positive or negative, as a row "doplatek tržby";
// nothing when they are 0. With `onlyAbove0` ("Doplatky") a negative amount is not written either.
// Computed and written in one unit of work holding the user's row. `amount` receives the
// outstanding takings.
TakingsOutcome TopUpTakings(Session& session, const TakingsUser& user, bool onlyAbove0 = false,
                            double* amount = nullptr);

// What a run over all users did.
struct TakingsRun {
    int written = 0;
    QStringList alreadyTaken;  // users left out because their takings are in the cash book already
    QStringList failed;        // users whose row could not be written (each failure was reported)
};

// "Trž&by": the takings of every user who posted cash documents within the period, one row each
// as "&Tržba" writes it. Nullopt when the users could not be read (reported).
std::optional<TakingsRun> TakeInAllTakings(Session& session, const TakingsPeriodTexts& period);
// "Doplatky": a top-up of every user with cash documents whose outstanding takings are above 0.
std::optional<TakingsRun> TopUpAllTakings(Session& session);
// The closing message of a run: who was left out and who could not be written; empty when the run
// wrote every row it should.
QString TakingsRunMessage(const TakingsRun& run);

// "&Sumace tržeb": the takings rows dated within the period (its days whole) become one row per
// user: each user's rows are deleted and one row for exactly the net amount deleted is written,
// dated the period's last day at midnight ("tržba od <name> <from>-<to>"). Every user's rows in one
// unit of work: false (after the report) when it failed, and then nothing changed. Consolidating a
// period again leaves its one row per user as it is.
bool ConsolidateTakings(Session& session, const QString& fromText, const QString& toText);

// ---- Reports ------------------------------------------------------------------------------------

// The users the cash book took takings in from (those still in `users`), ordered by name.
std::optional<QList<TakingsUser>> TakingsOverviewUsers(Database& db);

// "Přehled": the cash-book rows of each user of `users` dated within the period (days whole), with
// the control column (the user's cash takings issued from the day after his previous row, first
// from 1.1.2000, to the end of the row's day) and the running sums; the lines of the text file.
// `fromText` and `toText` are the period's dates as the dialog shows them.
std::optional<QStringList> TakingsOverviewLines(Session& session, const QList<TakingsUser>& users,
                                                const QString& fromText, const QString& toText);

// "Sumarizace": every user's cash takings over all dates with their total, and the time of printing.
std::optional<QStringList> TakingsSummaryLines(Session& session);

// "Tisk potvrzení": the receipt of takings handed in, as the entry dialog shows them.
QStringList TakingsReceiptLines(Session& session, const QString& amountText, const QString& userName,
                                const QString& dateText, const QString& timeText);

}  // namespace karmo
