/*
 * Checks that stock transfer notes survive a write and a read as Paradox tables, that one row's
 * amount can be changed in place, and that malformed files are refused with an exact message.
 * Files are built in a temporary folder, either by the transfer writer or column by column, and
 * some are then damaged byte by byte. Writing accepts values that reading refuses, and the tests
 * rely on this to produce bad files. Row and column indexes in the code start at 0, while the
 * messages count from 1.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "stock/transfers/transfer_file.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

// Two rows with every column filled, one of them with Czech texts at full width.
QList<StockTransferRow> twoRows() {
    StockTransferRow a;
    a.id = 1;
    a.store = 9;
    a.cardId = 4711;
    a.category = "L";
    // Exactly 55 characters, the most the NAZEV column takes; the malformed cases try 56.
    a.name = "Žluťoučký kůň úpěl ďábelské ódy – název přesně na 55 zn";
    a.package = "10 tbl.";
    a.drugKind = "1";
    a.group = 3;
    a.supplier = 25361;
    a.expiry = QDate(2027, 5, 31);
    a.ean = "8594001234567";
    a.amount = 12;
    a.delivered = 12;
    a.price = 3.15;
    a.vat = 12;
    a.rebate = 35.5;
    a.salePrice = 4.27;
    a.minStock = 2.5;
    a.withdrawal = 28;
    a.supplierCode = "ABC-0001";
    a.batch = "Š2024/11";
    a.unitsPerPackage = 10;
    a.packagesToOrder = 2;
    a.inStock = 1;
    a.fixedPrice = 1;
    a.mayGoNegative = 0;
    a.dosage = "1 tbl. 2× denně";
    a.classId = 7;
    // A copy, so fields not set below keep the values of the first row.
    StockTransferRow b = a;
    b.id = 2;
    b.name = "Amoxicilin";
    b.expiry = TransferNoExpiry();
    // Cleared texts are null strings, which QString compares as equal to the empty ones a file may
    // give back.
    b.category.clear();
    b.batch.clear();
    b.amount = 0.5;
    b.delivered = 0.5;
    b.fixedPrice = 0;
    b.mayGoNegative = 1;
    return {a, b};
}

// Each test gets its own folder, which QTemporaryDir removes together with the files when the
// fixture is destroyed.
class TransferFileTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return folder.path() + u'/' + name; }
    // A file of the transfer file's columns with one column replaced.
    QString withColumn(const QString& name, int column, const ParadoxColumn& replaced,
                       const QVariant& value) {
        // The definition and the value are replaced at the same index, so the table itself is well
        // formed and only breaks the transfer layout or its limits. The row has 28 values, one for
        // each column.
        QList<ParadoxColumn> columns = StockTransferFileColumns();
        columns[column] = replaced;
        QList<QVariantList> rows = {
            {1,          0,          5,   "L", "Karta",
             QVariant(), QVariant(), 0,   11,  QDateTime(QDate(2027, 1, 1), QTime(0, 0)),
             QVariant(), 2.0,        2.0, 1.0, 21.0,
             0.0,        1.0,        0.0, 0.0, "K1",
             QVariant(), 1,          1,   1,   0,
             0,          QVariant(), 0}};
        rows[0][column] = value;
        QString error;
        // ASSERT_TRUE cannot be used here, because it returns without a value and this function
        // returns a path.
        EXPECT_TRUE(WriteParadoxTable(path(name), columns, rows, &error)) << error.toStdString();
        return path(name);
    }
    QTemporaryDir folder;
};

TEST_F(TransferFileTest, ANoteIsWrittenAndReadBackValueForValue) {
    QString error;
    ASSERT_TRUE(WriteStockTransferFile(path("P202601151030.db"), twoRows(), &error)) << error.toStdString();
    const auto rows = ReadStockTransferFile(path("P202601151030.db"), &error);
    ASSERT_TRUE(rows) << error.toStdString();
    EXPECT_EQ(*rows, twoRows());

    // Windows-1250 with its code page in the header.
    const QByteArray bytes = testing::ReadAll(path("P202601151030.db"));
    // The code page is stored low byte first: 0xE2 and 0x04 make 0x04E2, which is 1250. The casts
    // keep a byte above 0x7F from turning negative.
    EXPECT_EQ(quint8(bytes[0x58 + 0x12]) | quint8(bytes[0x58 + 0x13]) << 8, 1250);

    // One row's STAV is set in place; the other row keeps its amount, and the file the time its note
    // was written.
    const QDateTime written(QDate(2026, 1, 8), QTime(7, 45));
    {
        // The block closes the file before the amount is set. The old time makes an unwanted
        // update of the modification time visible.
        QFile file(path("P202601151030.db"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    // Index 1 is the second row, whose amount goes from 0.5 to 0; its delivered count stays 0.5.
    ASSERT_TRUE(SetTransferRowAmount(path("P202601151030.db"), 1, 0, &error)) << error.toStdString();
    QList<StockTransferRow> expected = twoRows();
    expected[1].amount = 0;
    EXPECT_EQ(*ReadStockTransferFile(path("P202601151030.db"), &error), expected);
    EXPECT_EQ(QFileInfo(path("P202601151030.db")).lastModified(), written);
}

// A file from another installation is refused whole, naming the row and the reason.
TEST_F(TransferFileTest, AMalformedFileIsRefusedWithItsReason) {
    QString error;
    ASSERT_TRUE(WriteStockTransferFile(path("good.db"), twoRows(), &error));
    const QByteArray good = testing::ReadAll(path("good.db"));

    QByteArray lying = good;
    // Only the row count changes; the data blocks still hold two rows, and the contradiction is
    // what gets reported.
    lying[0x06] = char(40);  // the header claims 40 rows
    testing::WriteAll(path("lying.db"), lying);
    testing::WriteAll(path("truncated.db"), good.left(good.size() - 1000));
    testing::WriteAll(path("text.db"), QByteArray("ID;SKLAD;SKLADID;NAZEV\r\n1;0;5;Karta\r\n").repeated(20));

    QList<StockTransferRow> zeroUnits = twoRows();
    // Index 1 here becomes "v 2. řádku" in the message.
    zeroUnits[1].unitsPerPackage = 0;
    ASSERT_TRUE(WriteStockTransferFile(path("units.db"), zeroUnits, &error));
    QList<StockTransferRow> negative = twoRows();
    negative[0].price = -3;
    ASSERT_TRUE(WriteStockTransferFile(path("negative.db"), negative, &error));

    struct Case {
        QString file;
        QString problem;
    };
    // Built from the real file size, so the expected text follows if the layout changes.
    const QString truncated = QString("soubor je zkrácený: má %1 B, jeho bloky vyžadují %2 B")
                                  .arg(good.size() - 1000)
                                  .arg(good.size());
    // The withColumn entries write their files while this array is being built, so every file
    // exists before the loop starts.
    const Case cases[] = {
        {path("lying.db"), "záhlaví uvádí 40 záznamů, bloky jich obsahují 2"},
        {path("truncated.db"), truncated},
        {path("text.db"), "není to tabulka Paradoxu"},
        {withColumn("renamed.db", 20, {"SERIE", ParadoxType::Alpha, 20}, "S1"),
         "21. sloupec se jmenuje SERIE místo SARZE"},
        {withColumn("retyped.db", 11, {"STAV", ParadoxType::Currency, 0}, 2.0), "sloupec STAV není typu N"},
        {withColumn("long.db", 4, {"NAZEV", ParadoxType::Alpha, 80}, QString(56, u'ž')),
         "v 1. řádku je text ve sloupci NAZEV delší než 55 znaků"},
        {path("units.db"), "v 2. řádku není ve sloupci POCJEDN kladný počet jednotek v balení"},
        {path("negative.db"), "v 1. řádku je ve sloupci CENA záporné číslo"},
        {withColumn("date.db", 9, {"EXP", ParadoxType::Timestamp, 0},
                    QDateTime(QDate(1500, 1, 1), QTime(0, 0))),
         "v 1. řádku je ve sloupci EXP datum mimo rozsah"},
    };
    for (const Case& c : cases) {
        const QByteArray before = testing::ReadAll(c.file);
        // Cleared so that a message left from the previous case cannot pass for this one.
        error.clear();
        EXPECT_FALSE(ReadStockTransferFile(c.file, &error)) << c.problem.toStdString();
        EXPECT_EQ(error, QString("Soubor „%1“ nelze načíst: %2.").arg(c.file, c.problem));
        // Nor is a row of it marked.
        EXPECT_FALSE(SetTransferRowAmount(c.file, 0, 0, &error)) << c.problem.toStdString();
        // A refused update must leave the file as it was, byte for byte.
        EXPECT_EQ(testing::ReadAll(c.file), before) << c.problem.toStdString();
    }
}

}  // namespace
}  // namespace karmo
