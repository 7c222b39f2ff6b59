#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/db/database.h"
#include "core/grid/list_rows.h"

namespace karmo {

class Session;

// Refundable advances taken from clients (`zalohy`): received, edited, returned and confirmed in
// writing. An advance is held while its return date is the empty date 30.12.1899. The list reads
// the advances of a calendar year a window at a time, newest first, by the index on (datum, id).

// The return date of an advance the practice still holds.
QDateTime AdvanceHeldDate();
bool AdvanceHeld(const QDateTime& returned);

// The year list: the years from 2007 to this year, then "vše" (every advance).
QStringList AdvanceYears(const QDate& today);
QString AdvanceAllYears();
// The bounds of a year of the list, both inclusive ("vše": 1.1.2000 to 31.12.2100 23:59:59).
QList<QPair<QString, QVariant>> AdvanceYearValues(const QString& year);
// The condition those values bind.
QString AdvanceYearCondition();

// What the list reads for a year: each advance with its payer (surname, first name, title and
// address, the owner's id as `klient`) and its receiving user (`uzivatel`), newest first.
ListRowsQuery AdvancesRowsQuery(const QString& year);

// The list's columns by their fields, in their first order: "datum přijato", "forma", "klient",
// "záloha", "vrácena", "přijal".
QStringList AdvanceColumnFields();
// What ORDER BY uses for a column: the date newest first, the payer by surname and first name, the
// user by name, the others by their column. A fixed text for each of the six columns.
QString AdvanceSortExpression(const QString& field);

// The texts the list shows of a row.
QString AdvanceClientText(const Row& row);      // sKLIENT: name, title, street, number and town, cut to 55
QString AdvanceFormText(const QVariant& form);  // sFORMA: "kartou" for 1, "hotově" otherwise
QString AdvanceDateText(const QVariant& at);    // "dd.mm.yyyy hh:mm"
QString AdvanceReturnedText(const Row& row);    // sVRACENA: the return date, empty while held
QString AdvanceAmountText(const QVariant& amount);  // "#0.00"
bool AdvanceReturned(const Row& row);

// Whether the row's value of the column begins with the typed text (ignoring case): the payer by
// surname, the payment form "K…" for card and anything else for cash, the others by their text.
bool AdvanceMatches(const Row& row, const QString& field, const QString& text);
// The same for the column's value alone: the value the list is ordered by when the column is first
// (the payer's surname, the payment form, the date, the amount, the return date, the user's name).
bool AdvanceValueMatches(const QString& field, const QVariant& value, const QString& text);
// The first advance of the list in its order whose column begins with the text: its id, none when
// there is no such advance; nullopt when the statement failed.
std::optional<QVariant> FirstAdvanceMatching(Database& db, const ListRowsQuery& list, const QString& field,
                                             const QString& text);

// One advance as the record window edits it.
struct Advance {
    int id = 0;  // 0: a new advance
    QDateTime received;
    int ownerId = 0;
    QString ownerText;
    double amount = 0;
    int form = 0;  // 0 "hotově" (1 "kartou" is shown, not offered)
    QString receiverName;
    QDateTime returned = AdvanceHeldDate();
    QString returnerName;
};
Advance AdvanceOfRow(const Row& row);

enum class AdvanceField { Payer, Amount };
struct AdvanceRefusal {
    AdvanceField field;
    QString message;
};
// An advance needs its payer and an amount.
std::optional<AdvanceRefusal> RefuseAdvance(const Advance& advance);

// A new advance, received by the current user; for an edit (`original` as it was read), only the
// columns that changed are written and the receiving user stays. The advance's id; nullopt when the
// statement failed (reported).
std::optional<int> SaveAdvance(Session& session, const Advance& advance,
                               const std::optional<Advance>& original);
// "Vráceno": returned at `at` by the current user.
bool ReturnAdvance(Session& session, const QVariant& id, const QDateTime& at);

// "Příjemka" (ZalohaP.rtf) or "Vrácenka" (ZalohaV.rtf): the template of Sablony/ filled with the
// advance of the row, every value escaped for RTF, written to temp/sestava.rtf and opened. A
// missing template is told.
enum class AdvanceConfirmation { Receipt, Return };
bool PrintAdvanceConfirmation(Session& session, const Row& row, AdvanceConfirmation kind);

}  // namespace karmo
