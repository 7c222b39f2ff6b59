#pragma once

#include <QDate>
#include <QList>
#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>

#include "core/files/paradox_table.h"

namespace karmo {

// The transfer file: the goods of a transfer note passed from this practice's store to a store of
// another installation, as a single-table Paradox file of 28 columns (ID, SKLAD, SKLADID, KATEG, …,
// DAVKOVANI, KLASID). The receiving installation loads its rows onto its cards and marks each loaded
// row by setting its STAV to 0.
struct StockTransferRow {
    int id = 0;        // ID: 1, 2, … in the order written (by name)
    int store = 0;     // SKLAD: StoreNumber of the store the goods left
    int cardId = 0;    // SKLADID
    QString category;  // KATEG
    QString name;      // NAZEV
    QString package;   // BALENI
    QString drugKind;  // DRUHLEKU
    int group = 0;     // SKUPINA
    int supplier = 0;  // DODAVATEL
    QDate expiry;      // EXP; 30.12.1899 when the card had none
    QString ean;
    double amount = 0;        // STAV: units still to load; 0 once loaded
    double delivered = 0;     // DODAVKA: the units transferred
    double price = 0;         // CENA: purchase price of a unit
    double vat = 0;           // DPH, percent
    double rebate = 0;        // RABAT, percent
    double salePrice = 0;     // PRODEJ: of a unit, without VAT
    double minStock = 0;      // MINSTAV
    double withdrawal = 0;    // OCHRANA, days
    QString supplierCode;     // KODDOD
    QString batch;            // SARZE
    int unitsPerPackage = 1;  // POCJEDN
    int packagesToOrder = 0;  // MINOBJED
    int inStock = 0;          // IsStav
    int fixedPrice = 0;       // FixniCena
    int mayGoNegative = 0;    // MINUSODPIS
    QString dosage;           // DAVKOVANI
    int classId = 0;          // KLASID

    bool operator==(const StockTransferRow&) const = default;
};

// The columns of the file in their order, with their Paradox types and widths.
const QList<ParadoxColumn>& StockTransferFileColumns();
// The position of STAV among them.
inline constexpr int kTransferAmountColumn = 11;
// The expiry written for a card without one.
QDate TransferNoExpiry();

// Writes the rows as a new file at `path` (a file of that name is replaced). False, with `error` set,
// when it failed.
bool WriteStockTransferFile(const QString& path, const QList<StockTransferRow>& rows, QString* error);

// The rows of a transfer file in the order they stand in it. The file comes from another
// installation: its header must give exactly the 28 columns and types, and every row is checked
// (no negative number, units per package above 0, flags 0 or 1, texts within their widths, an expiry
// between 1899 and 2200). A file that fails is refused whole, nullopt with `error` naming the file,
// the row and what is wrong.
std::optional<QList<StockTransferRow>> ReadStockTransferFile(const QString& path, QString* error);

// Sets STAV of the row at `index` (0 the first, as read) to `amount` in the file itself. The file
// keeps its modification time, the time its note was written: a load tells the file by it from a
// later note of the same rows under the same name.
bool SetTransferRowAmount(const QString& path, int index, double amount, QString* error);

// Holds the file for the loads of one command, so that two windows (on one or two workstations) never
// load from it at once: a lock file beside it ("<file>.lck"). A lock left by a program that ended is
// taken over.
class TransferFileLock {
  public:
    explicit TransferFileLock(const QString& path);
    enum class Result {
        Locked,
        Busy,         // another holds the file
        NotWritable,  // no lock file can be made beside it (a place that cannot be written)
    };
    // Tries for up to `milliseconds` while another holds the file.
    Result tryLock(int milliseconds);

  private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace karmo
