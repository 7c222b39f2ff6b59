#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// What each user brought in over a period, in prices without VAT: from the visits he attended
// (navsteva.userID) and from the sales slips he issued (uhrady.userID), with the margin of the
// drugs he booked on visits (leky.userID) or sold on slips (prodejky.userID). Read as the reports
// "Kalkulace návštěv" and "Kalkulace příjmů z prodejek" print them, with their per-user summary,
// and as the spreadsheet of the visits' summary.
namespace karmo {

class Session;
class Sql;

enum class IncomeSource {
    Visits,      // navsteva: drugs, services, materials, total
    SalesSlips,  // uhrady of kind "P": base, VAT, to pay, paid
};

// One visit or sales slip of the list. Visits: the case's name and the drugs, services,
// materials and total of the visit; slips: the payment form and the base, VAT, to pay and paid.
struct IncomeRow {
    QDate date;
    QString owner;   // surname + " " + first name
    QString animal;  // species + " " + breed + " " + name
    QString detail;  // visits: the case's name (dg); slips: the payment form
    std::array<double, 4> amounts{};
};

// The rows of one user, with their sums.
struct IncomeUserGroup {
    int userId = 0;
    QString userName;
    QList<IncomeRow> rows;
    std::array<double, 4> totals{};
};

struct IncomeList {
    QList<IncomeUserGroup> users;  // by user id, each user's rows by date
    std::array<double, 4> totals{};
    int rowCount = 0;
};

// The visits from..to (both days whole) by attending user and date; with `ownOnly` only those of
// the logged-in user. The slips of kind "P" issued from..to by issuing user and issue day, of
// every user. Nothing after a failed statement (reported).
std::optional<IncomeList> ReadIncomeList(Session& session, IncomeSource source, const QDate& from,
                                         const QDate& to, bool ownOnly = false);

// One user's line of the summary: the count of his visits or slips, their four sums (in the
// list's order) and his margin: the sum of count × (price − purchase price) of the drug lines he
// booked on visits, or of the slip lines he sold, in the period.
struct UserIncome {
    int userId = 0;
    QString name;
    int count = 0;
    std::array<double, 4> sums{};
    double margin = 0;
};

// Every user's line, by name (all users, whatever the logged-in user may see). Nothing after a
// failed statement (reported): a summary without its margins would mislead.
std::optional<QList<UserIncome>> ReadUserIncome(Session& session, IncomeSource source, const QDate& from,
                                                const QDate& to);

// The fixed-width summary ("sumace") of the users' lines: the heading with the period, a line per
// user, the totals, the shares and averages per visit or slip, and for visits of a VAT payer the
// note that the prices are without VAT.
QStringList IncomeSummaryLines(IncomeSource source, const QDate& from, const QDate& to,
                               const QList<UserIncome>& users, bool vatPayer);

// The summary of the visits as the spreadsheet "sestava.xlsx" in temp/, announced and opened.
// False, with no file written, when anything could not be read (reported).
bool WriteVisitIncomeSpreadsheet(Session& session, const QDate& from, const QDate& to);

// The statements run alone, for the benchmarks: the list, the users' sums, the margins.
Sql IncomeListStatement(const Session& session, IncomeSource source, const QDate& from, const QDate& to,
                        bool ownOnly);
Sql UserIncomeStatement(IncomeSource source, const QDate& from, const QDate& to);
Sql UserMarginStatement(IncomeSource source, const QDate& from, const QDate& to);

}  // namespace karmo
