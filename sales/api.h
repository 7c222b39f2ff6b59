#pragma once

// What other parts of the program call of the sales logic. No widget header here; everything else
// in this folder is private to it.
//
// The users' cash takings: what each user took in cash on the documents he issued, and what of it
// he has still to hand in to the cash book. The cash book, its takings buttons and reports, and the
// takings reports of the accounting menu all reckon with these functions only.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace karmo {

class Database;

// Which date of a journal document bounds a period of takings.
enum class TakingsDate {
    Posted,  // uhrady.cas, when the document was posted (the takings buttons)
    Issued,  // uhrady.datum1, its issue date (the control column of the takings overview)
};

// A period of takings, both bounds inclusive.
struct TakingsPeriod {
    TakingsDate by = TakingsDate::Posted;
    QDateTime from;
    QDateTime to;
};

// The cash takings of a user: the sum paid (uhrady.uhrada) on the journal's documents paid in cash
// ("hotově") that he issued, within the period or over all dates. Nullopt when the statement failed
// (reported).
std::optional<double> CashTakings(Database& db, int userId,
                                  const std::optional<TakingsPeriod>& period = std::nullopt);

// The cash takings of one user, with his name.
struct UserTakings {
    int userId = 0;
    QString name;
    double amount = 0;
};
// The cash takings of every user who issued cash documents (within the period), ordered by the
// user's name; users no longer in `users` are left out. Nullopt when the statement failed.
std::optional<QList<UserTakings>> CashTakingsByUser(
    Database& db, const std::optional<TakingsPeriod>& period = std::nullopt);

// The outstanding takings of a user: his cash takings over all dates less what the cash book took
// in from him (the income of the takings rows with his id, less their expenses), in whole crowns,
// halves to the even crown (12.50 gives 12, 13.50 gives 14). Negative when he handed in more.
// Nullopt when a statement failed.
std::optional<double> OutstandingTakings(Database& db, int userId);

}  // namespace karmo
