#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/grid/list_rows.h"
#include "stock/transfers/transfer_file.h"

namespace karmo {

class Session;

// Loading a transfer file from another installation onto the cards of one of this practice's
// stores: pairing its rows with cards, the averaged prices, and the loads. Each row loads in one
// unit of work with its card, its journal row (kind 19) and its record in `prevodnacteno` (the
// file's name and rows, when); only after that unit has committed is the row marked in the file
// (STAV 0). The record decides: a row recorded with its file is never loaded again, and its mark is
// written when the file still lacks it; a mark that cannot be written (a file on a place that
// cannot be written) is a warning, never a reason not to load what is not recorded. A row the file
// marks as loaded without a record is not loaded either: the mark is written only after the
// record, so such a row was loaded into another database or by a build that kept no record, and
// loading it again would double its goods. A program ended at any point thus loses and doubles
// nothing.
//
// A file carries no date or number: two notes of the same goods differ by their names and by when
// they were written (the file's modification time, which marking its rows keeps). A file moved to
// another folder is thus that file; a note written over it or beside it under the same name, like a
// copy under another name, is another, and rows loaded before from another file of the same rows are
// loaded from it only when the user, told when and from which file, chooses so.

// ---- The arithmetic of a load -----------------------------------------------------------------

// A card as a load finds it.
struct TransferLoadCard {
    double level = 0;  // stav, units
    double price = 0;  // cena of a unit
    double rebate = 0;
    double salePrice = 0;
    int unitsPerPackage = 0;
    bool fixedPrice = false;
};
// The card after the load: packages are the common measure of the two stores.
struct TransferLoadResult {
    double level = 0;
    double price = 0;
    double salePrice = 0;
    double rebate = 0;
    double change = 0;  // the units the card gains
    bool operator==(const TransferLoadResult&) const = default;
};
enum class TransferLoadProblem {
    None,
    CardUnits,  // the card has no units per package
    RowUnits,   // the row has no units per package
    ZeroPrice,  // the new purchase price would be 0
};
// With the row's `amount` units at `price` a unit in packages of `units`: the card's purchase price
// averaged over the packages of both (the card's counted as positive), its sale price raised by its
// margin unless fixed, the new margin, and the row's packages in the card's units. nullopt with
// `problem` when a package size is 0 or the new price would be 0.
std::optional<TransferLoadResult> ComputeTransferLoad(const TransferLoadCard& card, double amount, int units,
                                                      double price, TransferLoadProblem* problem = nullptr);

// ---- The rows of a file -------------------------------------------------------------------------

// A row of the file as the window shows it, with what is computed for it against the target store.
struct TransferFileEntry {
    int index = 0;  // its place in the file (0 the first)
    StockTransferRow row;
    int pairedCard = 0;           // sklkarta: the card of the target store it pairs with, 0 none
    QString supplierName;         // dodatel: empty when the supplier is not registered here
    double salePriceWithVat = 0;  // sDPH
    QString expiryText;           // exp1: empty for no expiry
};

// The rows of the file `path` ordered by name, each paired with a card of `targetStore` by supplier
// code and supplier (and batch while the practice tracks batches); a row this database recorded as
// loaded from that file carries no amount, whatever its mark in the file (without `path`, the rows
// carry what the file gives them). nullopt when a statement failed (reported).
std::optional<QList<TransferFileEntry>> PairTransferRows(Session& session,
                                                         const QList<StockTransferRow>& rows,
                                                         const QString& targetStore,
                                                         const QString& path = {});
// Whether any row still carries an amount (then "Uložit vše" may load).
bool TransferRowsLeft(const QList<TransferFileEntry>& entries);

// The card list of the loading window: every card of `targetStore` with its supplier's name
// (Nazev_1), by name, read a window at a time along the store's index on (nazev, id).
ListRowsQuery TransferTargetRowsQuery(const QString& targetStore);
// The card the list follows a row to: the card of the row's supplier and supplier code (the lowest
// name first); 0 when there is none; nullopt when the statement failed.
std::optional<int> TransferRowCard(Session& session, const QString& targetStore, const StockTransferRow& row);

// ---- Loading ------------------------------------------------------------------------------------

// What a file holds: a digest of every value of every row but the marks (STAV), so that it stays
// the same while rows are loaded, under any name or copy of the file.
QString TransferFileDigest(const QList<StockTransferRow>& rows);
// What the record knows a loaded file by: its name (without the folder, in any letter case), the
// digest of its rows and the time it was written (its modification time, to the second). Another
// note of the same rows, under another name or written later under the same one, is another file;
// the same file in another folder is that file.
QString TransferFileKey(const QString& path, const QList<StockTransferRow>& rows);

// The places of the rows of the file `fileKey` that this database recorded as loaded; nullopt when
// the statement failed (reported).
std::optional<QList<int>> RecordedTransferRows(Session& session, const QString& fileKey);

// The points between the steps of loading a row where a program can end: the row's card, journal
// and record written in the unit of work not yet committed, and the unit committed with the file's
// mark not yet written. A load given a function that answers false at one of them stops there as an
// ended program would: nothing after that point is done and nothing is put back, the database
// dropping what its unit had not committed.
enum class TransferLoadStep { Written, Committed };
using TransferLoadStop = std::function<bool(TransferLoadStep)>;

struct TransferLoad {
    enum class Outcome {
        Loaded,
        AlreadyLoaded,  // the row is recorded as loaded, carries no amount or was left out: nothing loaded
        Refused,  // `message` says why (the file, a package size, a price, a busy file); nothing changed
        Failed,   // a statement failed (reported); nothing changed
        Copy,     // rows to load were loaded before from another file of the same rows:
                  // `message` asks whether to load them again; nothing changed
    };
    Outcome outcome = Outcome::Failed;
    QString message;
    int cardId = 0;       // the card loaded (the new one for F6)
    int loaded = 0;       // rows loaded ("Uložit vše")
    QString warning;      // the file could not be marked: the rows are loaded and recorded all the same
    QStringList skipped;  // the names of the rows left out as loaded before (TransferCopies::Skip)
};

// What the window says after a command that came to `load`: for "Uložit vše" that loaded rows and
// left none out, that it is done; else how many rows it loaded, or that it loaded none, with the
// rows it left out as loaded before.
QString TransferLoadedText(const TransferLoad& load);

// What a command does with the rows it would load that were loaded before from a file of the same
// rows.
enum class TransferCopies {
    Ask,   // loads nothing and asks (Outcome::Copy)
    Load,  // loads them again, as the user chose
    Skip,  // leaves them out and loads the rest
};

// F5: loads the row at `index` of the file onto the card `cardId` of `targetStore`, taking the row's
// later expiry and its batch, and its supplier code and supplier when `supplierKnown`.
TransferLoad LoadTransferRowOntoCard(Session& session, const QString& path, const TransferFileEntry& entry,
                                     const QString& targetStore, int cardId, const QDateTime& related,
                                     TransferCopies copies = TransferCopies::Ask,
                                     const TransferLoadStop& stop = {});
// F6: a new card of `targetStore` with the row's values and amount.
TransferLoad CreateCardFromTransferRow(Session& session, const QString& path, const TransferFileEntry& entry,
                                       const QString& targetStore, const QDateTime& related,
                                       TransferCopies copies = TransferCopies::Ask,
                                       const TransferLoadStop& stop = {});
// "Uložit vše": every row with an amount and a paired card, in name order. Each is checked against its
// card before the first loads; each then loads whole or not at all, and the first failure stops.
TransferLoad LoadPairedTransferRows(Session& session, const QString& path,
                                    const QList<TransferFileEntry>& entries, const QString& targetStore,
                                    const QDateTime& related, TransferCopies copies = TransferCopies::Ask,
                                    const TransferLoadStop& stop = {});

}  // namespace karmo
