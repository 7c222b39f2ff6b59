#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace karmo {

class Session;

// "Inventura aktuálního skladu": a dated record of a store in the home folder's Sklady/ for later
// accounting: a copy of the closing statement of a period, the list of the cards that hold stock
// with their values (and, for a VAT payer, by VAT rate), and a spreadsheet of all cards.

// The three files of a store's stock-taking on a day: Sklady/S<n>_<yyyymmdd>u.txt, .txt, .xlsx.
struct StockTakingFiles {
    QString closing, list, sheet;
};
StockTakingFiles StockTakingFileNames(Session& session, const QString& storeTable, const QDate& day);

// The list of the cards with stock, with the totals of all cards. Nothing when a statement failed
// (reported).
std::optional<QStringList> StockTakingListLines(Session& session, const QString& storeTable, const QDate& day);
// The spreadsheet of all cards, written to `path`; false when a statement failed or the file could
// not be written (reported).
bool WriteStockTakingSheet(Session& session, const QString& storeTable, const QDate& day, const QString& path);

// The period of the closing statement, asked when it is needed; nothing when not confirmed.
using PeriodQuestion = std::function<std::optional<std::pair<QDate, QDate>>()>;

// The whole stock-taking of the store as the menu runs it: the question, the folder, the closing
// statement of the asked period and its copy, the list, the spreadsheet and the offer to show the
// folder. A period not confirmed, or any failure, ends it with the files written so far. True
// when all three files were written.
bool RunStockTaking(Session& session, const QString& storeTable, const PeriodQuestion& askPeriod);

}  // namespace karmo
