#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The cash received between two moments, by the user who posted each document: every document
// of the journal paid in cash ("hotově") whose posting time (uhrady.cas) lies in the period,
// whatever its kind, with VAT. Read as the report "Příjmy hotovosti do pokladny" prints it
// (cash_receipts_report.h): grouped by user, in crowns and in euros, with the clients' debts and,
// for the manager, the summary per user.
namespace karmo {

class Session;
class Sql;

struct CashReceiptRow {
    QDateTime posted;  // uhrady.cas
    QString owner;     // surname + " " + first name
    QString animal;    // species + " " + breed + " " + name; "více pacientů" for a document of several
    double advance = 0, toPay = 0, paid = 0;
    double rate = 0;  // kurs: above 0 paid in euros
};

// The documents of one user with their sums: the crowns of the documents paid in crowns and the
// euros (each document's crowns / its rate, rounded to hundredths) of those paid in euros.
struct CashReceiptGroup {
    int userId = 0;
    QString userName;
    QList<CashReceiptRow> rows;
    double advance = 0, toPay = 0, paid = 0, crowns = 0, euros = 0;
};

struct CashReceipts {
    QList<CashReceiptGroup> users;  // by user id, each user's documents by posting time
    double advance = 0, toPay = 0, paid = 0, crowns = 0, euros = 0;
    int rowCount = 0;

    // What the clients of these documents still owe: what was due less what was taken from their
    // advances and what they paid; 0 when they owe nothing (or paid in advance).
    double debts() const;
};

// The documents paid in cash posted from `from` to `until`, both to the second (a document posted
// within the last second counts, one a second later does not); with `ownOnly` only those of the
// logged-in user. Nothing after a failed statement (reported).
std::optional<CashReceipts> ReadCashReceipts(Session& session, const QDateTime& from, const QDateTime& until,
                                             bool ownOnly);

// One line of the summary: a user's advances used, amounts to pay and amounts paid.
struct UserCash {
    QString name;
    double advance = 0, toPay = 0, paid = 0;
};
// Every user's line, by name. Nothing after a failed statement (reported).
std::optional<QList<UserCash>> ReadUserCash(Session& session, const QDateTime& from, const QDateTime& until);

// The fixed-width summary: the heading with the period, a line per user with the balance of
// advances and debts (paid − to pay), the rule and the totals.
QStringList CashSummaryLines(const QDateTime& from, const QDateTime& until, const QList<UserCash>& users);

// The statements run alone, for the benchmarks.
Sql CashReceiptsStatement(const Session& session, const QDateTime& from, const QDateTime& until, bool ownOnly);
Sql UserCashStatement(const QDateTime& from, const QDateTime& until);

}  // namespace karmo
