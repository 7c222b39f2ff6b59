/*
 * Writes a transfer note's goods to a Paradox table, reads such a table back with strict checks
 * and changes the STAV of one row in place. StockTransferFileColumns serves all three, and values
 * are matched to it by position, so the writer's value list, the reader's indexes and
 * kTransferAmountColumn must follow its order. A load takes a TransferFileLock first, then reads
 * the file, and marks a row through SetTransferRowAmount once its goods are stored.
 */
#include "stock/transfers/transfer_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "core/output/hand_off_value.h"

namespace karmo {

namespace {

QString fileText(const char* text) {
    return QCoreApplication::translate("karmo::StockTransferFile", text);
}

ParadoxColumn alpha(const char* name, int width) {
    return {QLatin1String(name), ParadoxType::Alpha, width};
}
ParadoxColumn typed(const char* name, ParadoxType type) {
    return {QLatin1String(name), type, 0};
}

// A text column's value: single-line and cut to the column's width; empty is null.
QVariant text(const QString& value, int width) {
    const QString v = HandOffValue(value, width);
    return v.isEmpty() ? QVariant() : QVariant(v);
}

}  // namespace

// The list is built on the first call and lives to the end of the program, so references to it
// stay valid. Inserting or moving a column shifts the positions used by the writer, the reader and
// kTransferAmountColumn, which must then change with it.
const QList<ParadoxColumn>& StockTransferFileColumns() {
    static const QList<ParadoxColumn> columns = {
        typed("ID", ParadoxType::Long),
        typed("SKLAD", ParadoxType::Long),
        typed("SKLADID", ParadoxType::Long),
        alpha("KATEG", 1),
        alpha("NAZEV", 55),
        alpha("BALENI", 15),
        alpha("DRUHLEKU", 1),
        typed("SKUPINA", ParadoxType::Long),
        typed("DODAVATEL", ParadoxType::Long),
        typed("EXP", ParadoxType::Timestamp),
        alpha("EAN", 13),
        typed("STAV", ParadoxType::Number),
        typed("DODAVKA", ParadoxType::Number),
        typed("CENA", ParadoxType::Currency),
        typed("DPH", ParadoxType::Currency),
        typed("RABAT", ParadoxType::Currency),
        typed("PRODEJ", ParadoxType::Currency),
        typed("MINSTAV", ParadoxType::Number),
        typed("OCHRANA", ParadoxType::Number),
        alpha("KODDOD", 12),
        alpha("SARZE", 20),
        typed("POCJEDN", ParadoxType::Long),
        typed("MINOBJED", ParadoxType::Long),
        typed("IsStav", ParadoxType::Short),
        typed("FixniCena", ParadoxType::Short),
        typed("MINUSODPIS", ParadoxType::Short),
        alpha("DAVKOVANI", 20),
        typed("KLASID", ParadoxType::Long),
    };
    return columns;
}

// This day is also the lower bound of the reader's date check, so a row written without an expiry
// is accepted when it is read back.
QDate TransferNoExpiry() {
    return QDate(1899, 12, 30);
}

bool WriteStockTransferFile(const QString& path, const QList<StockTransferRow>& rows, QString* error) {
    QList<QVariantList> records;
    records.reserve(rows.size());
    for (const StockTransferRow& r : rows) {
        const QDate expiry = r.expiry.isValid() ? r.expiry : TransferNoExpiry();
        // The 28 values stand in the order of StockTransferFileColumns, and nothing here names the
        // columns. The widths given to text must equal those declared there.
        records.append({r.id,
                        r.store,
                        r.cardId,
                        text(r.category, 1),
                        text(r.name, 55),
                        text(r.package, 15),
                        text(r.drugKind, 1),
                        r.group,
                        r.supplier,
                        QDateTime(expiry, QTime(0, 0)),
                        text(r.ean, 13),
                        r.amount,
                        r.delivered,
                        r.price,
                        r.vat,
                        r.rebate,
                        r.salePrice,
                        r.minStock,
                        r.withdrawal,
                        text(r.supplierCode, 12),
                        text(r.batch, 20),
                        r.unitsPerPackage,
                        r.packagesToOrder,
                        r.inStock,
                        r.fixedPrice,
                        r.mayGoNegative,
                        text(r.dosage, 20),
                        r.classId});
    }
    return WriteParadoxTable(path, StockTransferFileColumns(), records, error);
}

std::optional<QList<StockTransferRow>> ReadStockTransferFile(const QString& path, QString* error) {
    const auto records = ReadParadoxRecords(path, StockTransferFileColumns(), error);
    if (!records)
        return std::nullopt;
    const QList<ParadoxColumn>& columns = StockTransferFileColumns();
    QList<StockTransferRow> rows;
    rows.reserve(records->size());
    for (int n = 0; n < records->size(); ++n) {
        const QVariantList& v = (*records)[n];
        // Holds the first thing found wrong: a later check acts only while it is empty, so the
        // message names one cause. The row is filled in meanwhile but is appended only when
        // nothing was found.
        QString problem;
        // Every number of the row: none may be negative.
        for (int c = 0; c < columns.size() && problem.isEmpty(); ++c) {
            // An empty number converts to 0 and passes. The flag columns are numbers too, so their
            // negative values are already refused here.
            if (columns[c].type != ParadoxType::Alpha && columns[c].type != ParadoxType::Timestamp &&
                v[c].toDouble() < 0)
                problem = fileText(QT_TRANSLATE_NOOP("karmo::StockTransferFile",
                                                     "v %1. řádku je ve sloupci %2 záporné číslo"))
                              .arg(n + 1)
                              .arg(columns[c].name);
        }
        StockTransferRow r;
        r.id = v[0].toInt();
        r.store = v[1].toInt();
        r.cardId = v[2].toInt();
        r.category = v[3].toString();
        r.name = v[4].toString();
        r.package = v[5].toString();
        r.drugKind = v[6].toString();
        r.group = v[7].toInt();
        r.supplier = v[8].toInt();
        r.expiry = v[9].isNull() ? TransferNoExpiry() : v[9].toDateTime().date();
        r.ean = v[10].toString();
        r.amount = v[11].toDouble();
        r.delivered = v[12].toDouble();
        r.price = v[13].toDouble();
        r.vat = v[14].toDouble();
        r.rebate = v[15].toDouble();
        r.salePrice = v[16].toDouble();
        r.minStock = v[17].toDouble();
        r.withdrawal = v[18].toDouble();
        r.supplierCode = v[19].toString();
        r.batch = v[20].toString();
        r.unitsPerPackage = v[21].toInt();
        r.packagesToOrder = v[22].toInt();
        r.inStock = v[23].toInt();
        r.fixedPrice = v[24].toInt();
        r.mayGoNegative = v[25].toInt();
        r.dosage = v[26].toString();
        r.classId = v[27].toInt();
        // A load divides by this number, so 0 is refused here although the other number columns
        // may hold it.
        if (problem.isEmpty() && r.unitsPerPackage <= 0)
            problem = fileText(QT_TRANSLATE_NOOP(
                                   "karmo::StockTransferFile",
                                   "v %1. řádku není ve sloupci POCJEDN kladný počet jednotek v balení"))
                          .arg(n + 1);
        // These positions are IsStav, FixniCena and MINUSODPIS; with negative values refused
        // above, a value over 1 is all that is left to test.
        for (int c : {23, 24, 25}) {
            if (problem.isEmpty() && v[c].toInt() > 1)
                problem =
                    fileText(QT_TRANSLATE_NOOP("karmo::StockTransferFile",
                                               "v %1. řádku je ve sloupci %2 hodnota %3 místo 0 nebo 1"))
                        .arg(n + 1)
                        .arg(columns[c].name)
                        .arg(v[c].toInt());
        }
        // 31.12.2200 still passes, 01.01.2201 does not.
        if (problem.isEmpty() && (r.expiry < TransferNoExpiry() || r.expiry.year() > 2200))
            problem = fileText(QT_TRANSLATE_NOOP("karmo::StockTransferFile",
                                                 "v %1. řádku je ve sloupci EXP datum mimo rozsah"))
                          .arg(n + 1);
        // One bad row refuses the whole file, so a load does not start from part of a note. The
        // message is stored without a test of the pointer: error must not be null.
        if (!problem.isEmpty()) {
            *error = TableFileRefusal(path, problem);
            return std::nullopt;
        }
        rows.append(r);
    }
    return rows;
}

bool SetTransferRowAmount(const QString& path, int index, double amount, QString* error) {
    // Only a file the reader takes is changed.
    if (!ReadStockTransferFile(path, error))
        return false;
    // Taken before the update, which changes the file's time. TransferFileKey hashes this time, so
    // if it were not put back, a marked file would get another key and its recorded rows would not
    // be found under it.
    const QDateTime written = QFileInfo(path).lastModified();
    const bool set =
        UpdateParadoxValue(path, StockTransferFileColumns(), index, kTransferAmountColumn, amount, error);
    if (written.isValid()) {
        // Setting the time needs an open file, and ReadWrite opens it without emptying it.
        QFile file(path);
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(written, QFileDevice::FileModificationTime);
    }
    return set;
}

// Only prepares the lock: nothing is held until tryLock succeeds, and the lock is released when
// this object is destroyed.
TransferFileLock::TransferFileLock(const QString& path)
    : lock_(std::make_unique<QLockFile>(path + QStringLiteral(".lck"))) {
    // Only a lock of a program that ended is stale: a long load must keep its file.
    lock_->setStaleLockTime(0);
}

TransferFileLock::Result TransferFileLock::tryLock(int milliseconds) {
    if (lock_->tryLock(milliseconds))
        return Result::Locked;
    // LockFailedError means that another holder kept the lock for the whole wait. Other errors,
    // such as missing rights to the folder, become NotWritable, so a caller can treat the two
    // differently.
    return lock_->error() == QLockFile::LockFailedError ? Result::Busy : Result::NotWritable;
}

}  // namespace karmo
