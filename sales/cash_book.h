#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "core/grid/list_rows.h"
#include "sales/takings.h"

namespace karmo {

class Database;
class Session;

// The cash book (`pokladna`): the money entering and leaving the practice's till, one row per entry
// with its income or its expense, and the balance of them all. The list reads it a window at a
// time in the order of the entries' time and id, by the index on (datum, id).

// What the cash-book list reads: every row with the name of its recorder (`jmeno`, empty when the
// user no longer exists) and of the user whose takings it records (`trzbaod`, empty for none).
ListRowsQuery CashBookRowsQuery();

// "Stav pokladny": every income less every expense, over the whole book. Nullopt when the statement
// failed (reported).
std::optional<double> ShowCashBalance(Database& db);
// The balance as the list shows it ("%12.2f").
QString CashBalanceText(double balance);

// The id of the book's last row (none for an empty book); nullopt when the statement failed.
std::optional<QVariant> LastCashEntryId(Database& db);
// The id of the first row dated exactly `at` (none when there is no such row).
std::optional<QVariant> FirstCashEntryAt(Database& db, const QDateTime& at);

// One entry as the entry dialog edits it. The amount is signed: above 0 an income, below 0 an
// expense.
struct CashEntry {
    int id = 0;  // 0: a new entry
    QDateTime at;
    QString text;
    double amount = 0;
    bool takings = false;  // "Tržba": the takings of the user `fromId` handed in
    int fromId = 0;
};

// The entry of a row the list read.
CashEntry CashEntryOfRow(const Row& row);

// Why an entry cannot be saved, and the field that takes the focus.
enum class CashEntryField { Text, Amount, User };
struct CashEntryRefusal {
    CashEntryField field;
    QString message;
};
// "Zadejte název položky!" for a blank text, "Zadejte obnos!" for an amount of 0, and a refusal of
// takings from nobody; none when the entry can be saved.
std::optional<CashEntryRefusal> RefuseCashEntry(const CashEntry& entry);

// Writes the entry, recorded by the current user: the amount as income or as expense by its sign.
// The saved row's id; nullopt when the statement failed (reported).
std::optional<int> SaveCashEntry(Session& session, const CashEntry& entry);
bool DeleteCashEntry(Session& session, const QVariant& id);

// The users the takings of an entry may come from: those who may log in, archived ones too, and the
// user `fromId` of the entry edited whoever he is now; ordered by name.
std::optional<QList<TakingsUser>> CashEntryUsers(Database& db, int fromId = 0);

}  // namespace karmo
