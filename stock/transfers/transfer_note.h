#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/grid/list_rows.h"

namespace karmo {

class Session;

// The transfer note to an outside store: the lines a workstation collects from the cards of its
// stores in `prevodka` (each workstation its own note, a card once on it), saved as a transfer file
// with the cards lowered and journalled (kind 19) in one unit of work.

// The key of this workstation's note: its address, else the machine's name.
QString TransferNoteStation(const Session& session);

// The card list of the note window: the cards of `storeTable` with stock and a registered supplier,
// by name, read a window at a time along the store's index on (nazev, id).
ListRowsQuery TransferCardRowsQuery(const QString& storeTable);

// Empties this workstation's note; false when the statement failed (reported).
bool ClearTransferNote(Session& session);

// A line of the note as its grid shows it.
struct TransferNoteLine {
    int store = 0;
    int cardId = 0;
    QString name;
    QString supplierCode;
    double amount = 0;
    bool operator==(const TransferNoteLine&) const = default;
};
// This workstation's lines, by name, store and card; nullopt when the statement failed (reported).
std::optional<QList<TransferNoteLine>> TransferNoteLines(Session& session);

enum class TransferAddOutcome {
    Added,
    NoAmount,       // "Zadejte převáděné množství!"
    AboveLevel,     // "Nemůžete převést více, než je na skladové kartě!"
    AlreadyOnNote,  // "Zboží s tímto kódem je již v převodce!"
    CardGone,       // the card was deleted meanwhile (nothing shown: the list is read again)
    Failed,         // a statement failed (reported)
};
// Puts `amount` units of the card on the note with a copy of the card's columns.
TransferAddOutcome AddToTransferNote(Session& session, const QString& storeTable, int cardId, int amount);
// The message of a refusal; empty for Added, CardGone and Failed.
QString TransferAddMessage(TransferAddOutcome outcome);

// Deletes a line of the note; false when the statement failed (reported).
bool DeleteTransferNoteLine(Session& session, int store, int cardId);

// What a save of the note came to.
struct TransferNoteSave {
    enum class Outcome {
        Saved,              // the cards lowered and journalled, the file at `path`
        Shortage,           // a card holds less than its line: nothing written ("Na skladě již není …")
        NoUnitsPerPackage,  // a line's card gives no units per package (named in `message`):
                            // nothing written
        Failed,             // a statement or the file failed (reported): nothing written
        NotMoved,           // committed, but the finished file stays at `tempPath` (named in `message`)
    };
    Outcome outcome = Outcome::Failed;
    QString path;
    QString tempPath;
    QString message;  // what to show for Saved, Shortage, NoUnitsPerPackage and NotMoved
};

// "Uložit": refuses a note with a line whose card gives no units per package (the receiving store
// could not load it); else in one unit of work checks every line against its card (locked), lowers each card
// by its amount and journals it (kind 19, all with one related date, the note the batch), writes the
// whole file under a temporary name in the chosen folder and records it (`prevodkasoubor`); after the
// commit the file takes the chosen name, replacing a file of that name, and the record is cleared
// (one left behind is finished by FinishTransferFiles). Any failure before the commit leaves no file
// and no change.
// A save given `stop` calls it once its unit of work has committed, before the file takes its name;
// answered false, the save stops there as an ended program would.
using TransferSaveStop = std::function<bool()>;
TransferNoteSave SaveTransferNote(Session& session, const QString& path, const TransferSaveStop& stop = {});

// Finishes the files of this workstation's saves that committed but did not give their file its
// name (a program ended in between): each complete file takes its name, and the user is told. A
// file that is gone or cannot be renamed is named in a warning. A save is known by the program that
// made it, by its attachment to the database: one of another program of the workstation that is
// still attached (another user of one terminal server) is left to it.
void FinishTransferFiles(Session& session);

// The lines of the printed note of a saved file: the practice, the heading with the file, the store
// `storeTable` and the file's time, the column header and one line a row of the file by name.
// nullopt with `error` when the file cannot be read.
std::optional<QStringList> TransferNoteReportLines(Session& session, const QString& path,
                                                   const QString& storeTable, QString* error);
// "Export/Tisk": writes those lines to temp/sestava.txt and opens it; false on a failure (shown).
bool PrintTransferNote(Session& session, const QString& path, const QString& storeTable);

// The related date of the movements of one transfer: now, in whole seconds.
QDateTime TransferTimestampNow(Session& session);

}  // namespace karmo
