#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/output/spreadsheet_reader.h"
#include "core/output/spreadsheet_writer.h"

namespace karmo {
namespace {

QString DataFile(const char* name) {
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/data/") +
           QString::fromUtf8(name);
}

TEST(Spreadsheet, AnXlsxListReadsBackWithItsValuesAndWidths) {
    QTemporaryDir dir;
    SpreadsheetWriter sheet;
    sheet.setLandscape(true);
    sheet.setMargins(0.2, 0.2, 0.2, 0.4);
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    sheet.setColumnWidth(0, 15);
    sheet.setColumnWidth(1, 8);
    sheet.setColumnWidth(2, 35);
    sheet.setColumnNumberFormat(2, QStringLiteral("0.00"));
    sheet.writeText(0, 0, QStringLiteral("Seznam odpisů za období 1.3.2026 - 15.3.2026"),
                    {.fontSize = 9, .bold = true});
    sheet.writeText(1, 0, QStringLiteral("datum"), {.bottomBorder = true});
    sheet.writeText(1, 2, QStringLiteral("cena"), {.align = SheetAlign::Right, .bottomBorder = true});
    sheet.writeText(2, 0, QStringLiteral("Žluťoučký kůň <&> \"x\""));
    sheet.writeNumber(2, 1, 42);
    sheet.writeNumber(2, 2, 1234.567);
    sheet.writeNumber(3, 2, -0.5);
    sheet.writeText(3, 0, QStringLiteral("přepsáno"));
    sheet.writeText(3, 0, QString());  // the last write counts: an empty cell
    const QString path = dir.path() + "/sestava.xlsx";
    QString error;
    ASSERT_TRUE(sheet.save(path, &error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path + ".part"));

    const auto book = ReadSpreadsheet(path, &error);
    ASSERT_TRUE(book) << error.toStdString();
    ASSERT_EQ(book->size(), 1);
    const SpreadsheetSheet& s = book->first();
    EXPECT_EQ(s.rowCount, 4);
    EXPECT_EQ(s.columnCount, 3);
    EXPECT_EQ(s.value(0, 0), QVariant(QStringLiteral("Seznam odpisů za období 1.3.2026 - 15.3.2026")));
    EXPECT_EQ(s.value(1, 2), QVariant(QStringLiteral("cena")));
    EXPECT_EQ(s.value(2, 0), QVariant(QStringLiteral("Žluťoučký kůň <&> \"x\"")));
    EXPECT_EQ(s.value(2, 1), QVariant(42.0));
    EXPECT_EQ(s.value(2, 2), QVariant(1234.567));
    EXPECT_EQ(s.value(3, 2), QVariant(-0.5));
    EXPECT_FALSE(s.value(3, 0).isValid());
    EXPECT_FALSE(s.value(0, 1).isValid());
    EXPECT_EQ(s.text(2, 1), QStringLiteral("42"));
    EXPECT_EQ(s.columnWidth(0), 15.0);
    EXPECT_EQ(s.columnWidth(1), 8.0);
    EXPECT_EQ(s.columnWidth(2), 35.0);
    // Columns with a font but no width of their own keep the default width.
    EXPECT_EQ(s.columnWidth(3), 8.43);
    EXPECT_FALSE(s.columnWidth(21));
}

TEST(Spreadsheet, TheSmallXlsFixtureReadsThroughFreexl) {
    QString error;
    const auto book = ReadSpreadsheet(DataFile("small.xls"), &error);
    ASSERT_TRUE(book) << error.toStdString();
    ASSERT_EQ(book->size(), 1);
    const SpreadsheetSheet& s = book->first();
    EXPECT_EQ(s.name, QStringLiteral("Výsledky"));
    EXPECT_EQ(s.rowCount, 3);
    EXPECT_EQ(s.columnCount, 3);
    EXPECT_EQ(s.value(0, 0), QVariant(QStringLiteral("Glukóza")));
    EXPECT_EQ(s.value(0, 1), QVariant(5.6));
    EXPECT_EQ(s.value(0, 2), QVariant(QStringLiteral("mmol/l")));
    EXPECT_EQ(s.value(1, 0), QVariant(QStringLiteral("ALT")));
    EXPECT_EQ(s.value(1, 1), QVariant(42.0));
    EXPECT_EQ(s.value(2, 1), QVariant(QDate(2026, 3, 15)));
    EXPECT_FALSE(s.value(1, 2).isValid());
    EXPECT_EQ(s.text(0, 1), QStringLiteral("5.6"));
    EXPECT_EQ(s.text(2, 0), QStringLiteral("Odběr"));
    EXPECT_EQ(s.text(2, 1), QStringLiteral("15.03.2026"));
    EXPECT_EQ(s.text(1, 2), QString());
    EXPECT_TRUE(s.columnWidths.empty());
}

TEST(Spreadsheet, AFileThatIsNoWorkbookIsRefused) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(ReadSpreadsheet(dir.path() + "/missing.xls", &error));
    EXPECT_FALSE(error.isEmpty());

    QFile text(dir.path() + "/vysledky.xls");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Glukoza;5,6\r\n");
    text.close();
    error.clear();
    EXPECT_FALSE(ReadSpreadsheet(text.fileName(), &error));
    EXPECT_FALSE(error.isEmpty());

    // A compound file without a workbook.
    QFile fake(dir.path() + "/fake.xls");
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'));
    fake.close();
    EXPECT_FALSE(ReadSpreadsheet(fake.fileName(), &error));
}

}  // namespace
}  // namespace karmo
