#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/grid/list_rows.h"

namespace karmo {

class Session;

// ---- The list of write-offs -------------------------------------------------------------------

// What the list reads of `odpisy`, a window at a time.
ListPaging WriteOffListPaging();

// A column the list may be sorted by: its field and the order a click on its title gives, the
// columns of an index of `odpisy` (each followed by the id), so that every sorted window is read
// along an index.
struct WriteOffSort {
    QString field;
    QStringList order;
};
// Every such column: each by itself, then by name (by time when it is the name).
const QList<WriteOffSort>& WriteOffSorts();
// The order for a column's field; empty for a column the list is not sorted by.
QStringList WriteOffSortOrder(const QString& field);
// The value a typed text moves the list sorted by `field` to: the text for a text column, the
// number typed for a number, the day typed in full ("dd.mm.yyyy") for the time of the
// write-off; invalid while the text is no such value.
QVariant WriteOffSearchValue(const QString& field, const QString& text);

// ---- Returning a write-off --------------------------------------------------------------------

// Whether the card a write-off was taken from still exists; nothing when the statement failed
// (reported).
std::optional<bool> WriteOffCardExists(Session& session, int storeNumber, int cardId);

enum class WriteOffReturn {
    Returned,
    AlreadyReturned,  // another return took it meanwhile
    CardGone,
    Failed,  // a statement failed (reported)
};
// The write-off goes back onto its card in one unit of work: its row is deleted (only once, however
// many workstations try), the card's level rises by the quantity through the shared posting, and
// the journal gets a row of kind 15 with the level the card had.
WriteOffReturn ReturnWriteOff(Session& session, int writeOffId);

// ---- Outputs of a period ----------------------------------------------------------------------

// "Export" as text: the period's write-offs by item, with the item totals and the grand total.
std::optional<QStringList> WriteOffReportLines(Session& session, const QDate& from, const QDate& to);
bool ExportWriteOffsText(Session& session, const QDate& from, const QDate& to);
// "Export" as a spreadsheet (temp/sestava.xlsx).
bool ExportWriteOffsSpreadsheet(Session& session, const QDate& from, const QDate& to);
// "Odběry": the write-offs whose reason begins "odběr", by reason, priced with VAT.
std::optional<QStringList> TakeOffReportLines(Session& session, const QDate& from, const QDate& to);
bool ExportTakeOffs(Session& session, const QDate& from, const QDate& to);

}  // namespace karmo
