#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The period lists of what left or entered a store other than through its own receipts: the
// transfers to and from an outside store (journal rows of kind 19) as a text list or a
// spreadsheet, and the stock lines of the invoices and sales slips ("Seznam výdejek"). A period
// runs from the first day 00:00 to the end of the last.
namespace karmo {

class Session;

// The lines of the text list of the store's transfers; nullopt after a failed statement
// (reported).
std::optional<QStringList> TransferListLines(Session& session, const QString& storeTable, const QDate& from,
                                             const QDate& to);
// The text list written to temp/sestava.txt, announced and opened.
bool ExportTransferListText(Session& session, const QString& storeTable, const QDate& from, const QDate& to);
// The same list as temp/sestava.xlsx, announced and opened.
bool ExportTransferListSheet(Session& session, const QString& storeTable, const QDate& from, const QDate& to);

// "Seznam výdejek": the stock lines (drugs and materials of invoices, lines of sales slips, each
// taken from a card) of the documents whose taxable-supply day is in the period, by day and
// number, written to temp/sestava.xlsx, announced and opened. Documents of the D series stay out
// when the practice keeps them out of the books; with separate workplaces only the documents of
// the user's workplace are listed. False when nothing was written (a failure is reported).
bool ExportIssueList(Session& session, const QDate& from, const QDate& to);

}  // namespace karmo
