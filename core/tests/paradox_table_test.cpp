/*
 * Checks that a table written by WriteParadoxTable comes back unchanged from ReadParadoxRecords
 * and that UpdateParadoxValue alters one value inside the existing file. The caller's list of
 * columns describes the table in each of these calls, and reading and updating first hold the file
 * against it. A mismatch gives a false result and a Czech sentence in the error text. The files
 * live in a temporary folder that belongs to one test.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

#include "core/files/paradox_table.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

// Each column has a different type, and a row lists its values in this same order. The 10 is the
// greatest length of a NAZEV text.
const QList<ParadoxColumn> kColumns = {{"ID", ParadoxType::Long},       {"NAZEV", ParadoxType::Alpha, 10},
                                       {"EXP", ParadoxType::Timestamp}, {"STAV", ParadoxType::Number},
                                       {"CENA", ParadoxType::Currency}, {"IsStav", ParadoxType::Short}};

// An empty QVariant stands for a blank. The second row sets a blank text beside values that are
// zero, which must come back as values, and the third has blanks in a date and in a number column.
QList<QVariantList> sampleRows() {
    return {{1, QStringLiteral("Žluťoučký"), QDateTime(QDate(2026, 3, 31), QTime(0, 0)), 12.5, 3.25, 1},
            {2, QVariant(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0, -1.5, 0},
            {3, QStringLiteral("kůň"), QVariant(), 1e-3, 0.0, QVariant()}};
}

class ParadoxTableTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return folder.path() + u'/' + name; }
    // The test framework builds a new fixture for each test, so t.db of one test is not seen by
    // the other, and the folder is deleted with the fixture.
    QTemporaryDir folder;
};

// Written through pxlib and read back value for value, blanks staying blank; one value changed in
// place leaves the others as they were.
TEST_F(ParadoxTableTest, ATableIsWrittenReadAndUpdatedInPlace) {
    QString error;
    ASSERT_TRUE(WriteParadoxTable(path("t.db"), kColumns, sampleRows(), &error)) << error.toStdString();
    auto rows = ReadParadoxRecords(path("t.db"), kColumns, &error);
    ASSERT_TRUE(rows) << error.toStdString();
    EXPECT_EQ(*rows, sampleRows());
    EXPECT_TRUE((*rows)[1][1].isNull());
    EXPECT_FALSE((*rows)[1][3].isNull());  // 0 is a value, not a blank

    // The texts are Windows-1250 and the header says so.
    const QByteArray bytes = testing::ReadAll(path("t.db"));
    // The code page is stored with its low byte first: E2 and 04 give 0x04E2, which is 1250. The
    // casts to quint8 keep a byte above 7F from turning negative before the two are joined.
    EXPECT_EQ(quint8(bytes[0x58 + 0x12]) | quint8(bytes[0x58 + 0x13]) << 8, 1250);
    EXPECT_TRUE(
        bytes.contains(QByteArray("\x8e"
                                  "lu\x9d"
                                  "ou\xe8k\xfd")));

    // Row and column both count from zero, so this turns the 12.5 in STAV of the first row into 0.
    ASSERT_TRUE(UpdateParadoxValue(path("t.db"), kColumns, 0, 3, 0.0, &error)) << error.toStdString();
    rows = ReadParadoxRecords(path("t.db"), kColumns, &error);
    ASSERT_TRUE(rows) << error.toStdString();
    QList<QVariantList> expected = sampleRows();
    expected[0][3] = 0.0;
    EXPECT_EQ(*rows, expected);
    // An unchanged size shows that no record was added for the new value.
    EXPECT_EQ(testing::ReadAll(path("t.db")).size(), bytes.size());
}

// A file that is not exactly the table asked for is refused whole, saying what is wrong.
TEST_F(ParadoxTableTest, AFileOfOtherColumnsOrLongerTextsIsRefused) {
    QString error;
    ASSERT_TRUE(WriteParadoxTable(path("t.db"), kColumns, sampleRows(), &error));
    QList<ParadoxColumn> renamed = kColumns;
    renamed[1].name = "JMENO";
    QList<ParadoxColumn> retyped = kColumns;
    retyped[3].type = ParadoxType::Currency;
    QList<ParadoxColumn> narrower = kColumns;
    narrower[1].width = 5;
    struct Case {
        QList<ParadoxColumn> columns;
        const char* problem;
    };
    // The messages count rows and columns from one, so the column at index 1 is named as the
    // second. The type is given by its Paradox sign, $ for Currency. The narrower width fails on
    // the text itself: "Žluťoučký" has 9 letters, more than 5.
    const Case cases[] = {
        {kColumns.mid(0, 5), "tabulka má 6 sloupců místo 5"},
        {renamed, "2. sloupec se jmenuje NAZEV místo JMENO"},
        {retyped, "sloupec STAV není typu $"},
        {narrower, "v 1. řádku je text ve sloupci NAZEV delší než 5 znaků"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ReadParadoxRecords(path("t.db"), c.columns, &error)) << c.problem;
        EXPECT_EQ(error,
                  QString("Soubor „%1“ nelze načíst: %2.").arg(path("t.db"), QString::fromUtf8(c.problem)));
        // The update makes the same checks before it writes, so a wrong description cannot change
        // a value in the wrong column.
        EXPECT_FALSE(UpdateParadoxValue(path("t.db"), c.columns, 0, 3, 0.0, &error));
    }
    // Nothing was changed by the refused updates.
    EXPECT_EQ(*ReadParadoxRecords(path("t.db"), kColumns, &error), sampleRows());

    // The added letters make the file longer than a table header, so it is its content that gets
    // it refused and not its length.
    testing::WriteAll(path("text.db"), "Tohle není tabulka, jen text, který je delší než záhlaví Paradoxu. " +
                                           QByteArray(100, 'x'));
    EXPECT_FALSE(ReadParadoxRecords(path("text.db"), kColumns, &error));
    EXPECT_EQ(error, QString("Soubor „%1“ nelze načíst: není to tabulka Paradoxu.").arg(path("text.db")));
}

}  // namespace
}  // namespace karmo
