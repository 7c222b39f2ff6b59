/*
 * Checks the spreadsheet writer and reader against each other and against files put together by
 * hand. Lists made with SpreadsheetWriter are saved to a temporary folder and read back with
 * ReadSpreadsheet; what the cell values do not show, such as formats and the exact XML, is looked
 * up in the archive through WorkbookPart. Damaged input comes from WriteWorkbook for .xlsx and
 * from altered bytes of the small.xls fixture for .xls, and the reader has to refuse it, mostly
 * with an exact message.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <set>
#include <tuple>

#include "core/output/spreadsheet_reader.h"
#include "core/output/spreadsheet_writer.h"

namespace karmo {
namespace {

// The fixtures are looked up beside this source through __FILE__, so the source tree has to be
// there when the tests run.
QString DataFile(const char* name) {
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/data/") +
           QString::fromUtf8(name);
}

// A file that cannot be opened gives an empty array; the callers notice it by the expected size or
// by a search that finds nothing.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed when the function returns, so the bytes are on disk before the reader opens
// it. A failed assertion leaves only this function, not the calling test.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A part of an .xlsx workbook.
QByteArray WorkbookPart(const QString& path, const char* name) {
    // An archive that does not open and a part that is not in it both give an empty array, so a
    // check that the part contains something fails.
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    QByteArray content;
    if (zip_file_t* file = zip_fopen(zip, name, 0)) {
        char buffer[4096];
        zip_int64_t got = 0;
        // zip_fread gives 0 at the end and a negative value on an error; both end the loop.
        while ((got = zip_fread(file, buffer, sizeof buffer)) > 0)
            content.append(buffer, qsizetype(got));
        zip_fclose(file);
    }
    // The archive was only read, so it is let go without writing anything back.
    zip_discard(zip);
    return content;
}

// The styles part of an .xlsx workbook, where fonts are declared.
QByteArray StylesPart(const QString& path) {
    return WorkbookPart(path, "xl/styles.xml");
}

// An .xlsx workbook of one sheet "List1" whose worksheet part holds `sheetContent`.
QString WriteWorkbook(const QTemporaryDir& dir, const QByteArray& sheetContent) {
    const QString path = dir.filePath(QStringLiteral("list.xlsx"));
    // These byte arrays have to live until zip_close(): the sources only point at them, and libzip
    // reads them when it writes the archive. The workbook part names the sheet, and its
    // relationship rId1 leads to the worksheet.
    const QList<std::pair<const char*, QByteArray>> parts = {
        {"xl/workbook.xml",
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"List1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + sheetContent +
             "</worksheet>"},
    };
    int error = 0;
    // ZIP_TRUNCATE drops an earlier archive, because a test may call this several times with the
    // same folder and so the same path.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // EXPECT and a plain return, since ASSERT can only be used in a function that returns nothing.
    EXPECT_TRUE(zip) << error;
    if (!zip)
        return path;
    for (const auto& [name, content] : parts) {
        // The last argument 0 leaves the memory with its owner, so libzip does not free it.
        zip_source_t* source = zip_source_buffer(zip, content.constData(), zip_uint64_t(content.size()), 0);
        EXPECT_GE(zip_file_add(zip, name, source, ZIP_FL_OVERWRITE), 0) << name;
    }
    EXPECT_EQ(zip_close(zip), 0);
    return path;
}

TEST(Spreadsheet, AnXlsxListReadsBackWithItsValuesAndWidths) {
    QTemporaryDir dir;
    SpreadsheetWriter sheet;
    sheet.setLandscape(true);
    sheet.setMargins(0.2, 0.2, 0.2, 0.4);
    // The font covers columns 0 to 20, the widths below only 0 to 2; the checks at the end look at
    // column 3, inside the font range alone, and at 21, outside both.
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    sheet.setColumnWidth(0, 15);
    sheet.setColumnWidth(1, 8);
    sheet.setColumnWidth(2, 35);
    // The format changes only how the number is shown: 1234.567 must come back with all its
    // decimals.
    sheet.setColumnNumberFormat(2, QStringLiteral("0.00"));
    sheet.writeText(0, 0, QStringLiteral("Seznam odpisů za období 1.3.2026 - 15.3.2026"),
                    {.fontSize = 9, .bold = true});
    sheet.writeText(1, 0, QStringLiteral("datum"), {.bottomBorder = true});
    sheet.writeText(1, 2, QStringLiteral("cena"), {.align = SheetAlign::Right, .bottomBorder = true});
    sheet.writeText(2, 0, QStringLiteral("Žluťoučký kůň <&> \"x\""));
    sheet.writeNumber(2, 1, 42);
    sheet.writeNumber(2, 2, 1234.567);
    sheet.writeNumber(3, 2, -0.5);
    sheet.writeText(3, 1, QStringLiteral("škrtnuto"), {.strikeOut = true});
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
    // Rows and columns are counted from the cells: the last are row 3 and column 2, although the
    // font reaches to column 20.
    EXPECT_EQ(s.rowCount, 4);
    EXPECT_EQ(s.columnCount, 3);
    EXPECT_EQ(s.value(0, 0), QVariant(QStringLiteral("Seznam odpisů za období 1.3.2026 - 15.3.2026")));
    EXPECT_EQ(s.value(1, 2), QVariant(QStringLiteral("cena")));
    EXPECT_EQ(s.value(2, 0), QVariant(QStringLiteral("Žluťoučký kůň <&> \"x\"")));
    // Numbers are read as doubles, so the 42 written as a whole number is compared with 42.0;
    // text() gives it without decimals.
    EXPECT_EQ(s.value(2, 1), QVariant(42.0));
    EXPECT_EQ(s.value(2, 2), QVariant(1234.567));
    EXPECT_EQ(s.value(3, 2), QVariant(-0.5));
    EXPECT_EQ(s.value(3, 1), QVariant(QStringLiteral("škrtnuto")));
    // The strike-out is not part of a cell's value, so it is looked for among the fonts in the
    // file.
    EXPECT_TRUE(StylesPart(path).contains("<strike/>"));
    // The emptied cell reads like one never written: an invalid QVariant, not an empty text.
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

// A long list written row by row is moved out of memory as it goes; a write that goes back to an
// early row, or the save of a list that only went forward, must still give every cell as written.
TEST(Spreadsheet, ALongListKeepsEveryCellInWhateverOrderItCame) {
    constexpr int kRows = 12000;
    const struct {
        const char* what;
        bool goesBack;
    } cases[] = {{"row by row", false}, {"back to the first rows at the end", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        SpreadsheetWriter sheet;
        sheet.setColumnNumberFormat(1, QStringLiteral("0.00"));
        sheet.writeText(0, 0, QStringLiteral("Položky dokladů"), {.bold = true});
        for (int r = 1; r < kRows; ++r) {
            // Right to left within a row on every tenth row.
            if (r % 10 == 0) {
                // Quarters are exact in binary, so the values can be compared for equality after
                // the round trip.
                sheet.writeNumber(r, 1, r / 4.0);
                sheet.writeText(r, 0, QStringLiteral("řádek %1 <&>").arg(r));
            } else {
                sheet.writeText(r, 0, QStringLiteral("řádek %1 <&>").arg(r));
                sheet.writeNumber(r, 1, r / 4.0, {.strikeOut = r == 7});
            }
            // Rows 1000 to 11000 each write into the row before, so rows 999 to 10999 get the
            // text. The row that was just begun is already the newer one by then.
            if (r % 1000 == 0)
                sheet.writeText(r - 1, 2, QStringLiteral("součet"));  // back to the row before
        }
        if (c.goesBack) {
            // One existing cell replaced, one new cell added to an early row, and one row written
            // with a gap before it: row 12000 stays empty.
            sheet.writeText(0, 0, QStringLiteral("Přepsaný nadpis"));
            sheet.writeNumber(5, 3, -1.5);
            sheet.writeText(kRows + 1, 0, QStringLiteral("konec"));
        }
        const QString path = dir.path() + "/polozky.xlsx";
        QString error;
        ASSERT_TRUE(sheet.save(path, &error)) << error.toStdString();

        const auto book = ReadSpreadsheet(path, &error);
        ASSERT_TRUE(book) << error.toStdString();
        const SpreadsheetSheet& s = book->first();
        EXPECT_EQ(s.value(0, 0), QVariant(c.goesBack ? QStringLiteral("Přepsaný nadpis")
                                                     : QStringLiteral("Položky dokladů")));
        // Differences are counted, so a fault gives one failed check and not thousands of
        // messages.
        int wrong = 0;
        for (int r = 1; r < kRows; ++r) {
            wrong += s.value(r, 0) != QVariant(QStringLiteral("řádek %1 <&>").arg(r));
            wrong += s.value(r, 1) != QVariant(r / 4.0);
            // Row 11999 has to be left out: r + 1 is 12000 there, a multiple of 1000, but the loop
            // above never reached that row to write back from it.
            wrong += s.value(r, 2) != ((r + 1) % 1000 == 0 && r + 1 < kRows ? QVariant(QStringLiteral("součet")) : QVariant());
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(s.value(5, 3), c.goesBack ? QVariant(-1.5) : QVariant());
        EXPECT_EQ(s.value(kRows + 1, 0), c.goesBack ? QVariant(QStringLiteral("konec")) : QVariant());
        // The last row written is 12001 in the second case, which makes 12002 rows with the empty
        // one counted; otherwise it is 11999, which makes 12000.
        EXPECT_EQ(s.rowCount, c.goesBack ? kRows + 2 : kRows);
        // Only row 7 was struck out, so its format must have survived from the very start of the
        // list.
        EXPECT_TRUE(StylesPart(path).contains("<strike/>"));
    }
}

// Rows moved out of memory keep each cell's text and look: a look gives the same format whether its
// row was moved out or held, a row's alignment still counts, and texts beyond the basic plane or
// with a broken surrogate come back as Qt's UTF-8 gives them.
// The worksheet's rows are the XML the workbook library writes for the same cells (its escapes,
// inline strings, number form and blank cells); the expected text is the library's own with the
// format numbers left out.
TEST(Spreadsheet, TheRowsAreTheLibrarysXmlForTheSameCells) {
    QTemporaryDir dir;
    SpreadsheetWriter sheet;
    sheet.writeText(0, 0, QStringLiteral(" lead & <x>"), {.bold = true});
    // The literal is split after \x01 because the b would otherwise be read as another hex digit.
    // The control character and the carriage return come out escaped, the tab and the line feed as
    // they are.
    sheet.writeText(0, 2, QStringLiteral("a\x01" "b\tc\nd\re"));
    // An empty text still leaves a blank cell D1 in the XML, while B1, never written, has no
    // element at all.
    sheet.writeText(0, 3, QString());
    // The double nearest to this sum is 0.30000000000000004. Numbers are expected with 16
    // significant digits, which gives 0.3 here and 1.234567890123457E+17 for the long number
    // below.
    sheet.writeNumber(1, 1, 0.1 + 0.2);
    sheet.writeNumber(1, 2, 1e-7);
    sheet.writeNumber(1, 3, 123456789012345678.0);
    // Column 27 counted from 0 is AB, as Z is 25 and AA is 26; this cell sets the right edge of
    // the dimension A1:AB4.
    sheet.writeFormula(2, 27, QStringLiteral("SUM(B2:D2)&\"<\""));
    sheet.writeText(3, 0, QStringLiteral("trail "));
    sheet.writeText(3, 1, QStringLiteral("pš"));
    const QString path = dir.filePath(QStringLiteral("sestava.xlsx"));
    QString error;
    ASSERT_TRUE(sheet.save(path, &error)) << error.toStdString();

    QString xml = QString::fromUtf8(WorkbookPart(path, "xl/worksheets/sheet1.xml"));
    // The format numbers are taken out so that the comparison covers the structure and the content
    // only.
    xml.remove(QRegularExpression(QStringLiteral(" s=\"[0-9]+\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<dimension ref=\"A1:AB4\"/>"))) << xml.toStdString();
    const QString rows = QStringLiteral(
        "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> lead &amp; "
        "&lt;x&gt;</t></is></c><c r=\"C1\" t=\"inlineStr\"><is><t>a_x0001_b\tc\nd_x000D_e</t></is></c>"
        "<c r=\"D1\"/></row><row r=\"2\"><c r=\"B2\"><v>0.3</v></c><c r=\"C2\"><v>1E-07</v></c><c r=\"D2\">"
        "<v>1.234567890123457E+17</v></c></row><row r=\"3\"><c r=\"AB3\"><f>SUM(B2:D2)&amp;\"&lt;\"</f>"
        "<v>0</v></c></row><row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t xml:space=\"preserve\">trail "
        "</t></is></c><c r=\"B4\" t=\"inlineStr\"><is><t>pš</t></is></c></row></sheetData>");
    EXPECT_TRUE(xml.contains(rows)) << xml.toStdString();
    // A finished save must leave neither of these side files next to the workbook.
    EXPECT_FALSE(QFile::exists(path + ".lib"));
    EXPECT_FALSE(QFile::exists(path + ".part"));

    // The dimension spans the columns set as the library counts them, with or without cells.
    const QString otherPath = dir.filePath(QStringLiteral("sloupce.xlsx"));
    SpreadsheetWriter columns;
    // Column 20 counted from 0 is U; with no cells at all the dimension still covers row 1 of
    // these columns.
    columns.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    ASSERT_TRUE(columns.save(otherPath, &error)) << error.toStdString();
    EXPECT_TRUE(WorkbookPart(otherPath, "xl/worksheets/sheet1.xml").contains("<dimension ref=\"A1:U1\"/>"));
    // The same writer goes on after a save. The cells lie in rows 2 and 3 of column C, so the rows
    // now come from the cells and the columns still from the font range: A2:U3.
    columns.writeText(1, 2, QStringLiteral("x"));
    columns.writeNumber(2, 2, 1);
    ASSERT_TRUE(columns.save(otherPath, &error)) << error.toStdString();
    EXPECT_TRUE(WorkbookPart(otherPath, "xl/worksheets/sheet1.xml").contains("<dimension ref=\"A2:U3\"/>"));

    const QString emptyPath = dir.filePath(QStringLiteral("prazdna.xlsx"));
    ASSERT_TRUE(SpreadsheetWriter().save(emptyPath, &error)) << error.toStdString();
    const QByteArray empty = WorkbookPart(emptyPath, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(empty.contains("<dimension ref=\"A1\"/><sheetViews>"));
    EXPECT_TRUE(empty.contains("<sheetData></sheetData>"));
    // The dimension names A1 even for an empty sheet, but the reader must count no row for it.
    const auto book = ReadSpreadsheet(emptyPath, &error);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_EQ(book->first().rowCount, 0);
}

TEST(Spreadsheet, MovedOutRowsKeepTheirTextsAndLooks) {
    constexpr int kRows = 6000;
    QTemporaryDir dir;
    SpreadsheetWriter sheet;
    sheet.setColumnNumberFormat(1, QStringLiteral("0.00"));
    // There are 5 looks, 4 texts and a row alignment every 7 rows. The numbers share no divisor,
    // so every combination turns up within 140 rows and repeats all the way down the 6000.
    const SheetCellStyle looks[] = {{},
                                    {.bold = true},
                                    {.align = SheetAlign::Right, .numberFormat = QStringLiteral("0.000")},
                                    {.fontColor = 0xFF0000, .strikeOut = true},
                                    {.fontSize = 9, .topBorder = true}};
    // The second text holds a character stored as a surrogate pair, the third a high surrogate
    // without its partner, and the last is empty, which leaves just the row number.
    const QString texts[] = {QStringLiteral("Žluťoučký kůň <&> "), QString::fromUtf16(u"pes \U0001F415 "),
                             QString(QChar(0xD83D)) + QStringLiteral(" zlomený "), QString()};
    auto text = [&](int r) { return texts[r % 4] + QString::number(r); };
    for (int r = 0; r < kRows; ++r) {
        // The alignment is set before the row's cells are written, on rows 3, 10, 17 and so on.
        if (r % 7 == 3)
            sheet.setRowAlignment(r, SheetAlign::Center);
        sheet.writeText(r, 0, text(r), looks[r % 5]);
        // The look is shifted by one against column A, so the two cells of a row never share a
        // look.
        sheet.writeNumber(r, 1, r + 0.25, looks[(r + 1) % 5]);
        if (r % 100 == 0)
            sheet.writeFormula(r, 2, QStringLiteral("B%1*2").arg(r + 1));
    }
    const QString path = dir.path() + "/vzhled.xlsx";
    QString error;
    ASSERT_TRUE(sheet.save(path, &error)) << error.toStdString();

    const auto book = ReadSpreadsheet(path, &error);
    ASSERT_TRUE(book) << error.toStdString();
    const SpreadsheetSheet& s = book->first();
    int wrong = 0;
    for (int r = 0; r < kRows; ++r) {
        // The expected text makes the same trip through UTF-8, because a surrogate without its
        // partner does not survive it unchanged.
        wrong += s.value(r, 0) != QVariant(QString::fromUtf8(text(r).toUtf8()));
        wrong += s.value(r, 1) != QVariant(r + 0.25);
        wrong += s.formula(r, 2) != (r % 100 == 0 ? QStringLiteral("B%1*2").arg(r + 1) : QString());
    }
    EXPECT_EQ(wrong, 0);

    // The format of every cell, by its look and its row's alignment, must be the same all the way
    // down, and differ between different looks.
    const QString part = QString::fromUtf8(WorkbookPart(path, "xl/worksheets/sheet1.xml"));
    // The format number is optional: a cell without one gives an empty capture, which then counts
    // as a format like the others.
    const QRegularExpression cellFormat(QStringLiteral("<c r=\"([A-C])(\\d+)\"(?: s=\"(\\d+)\")?"));
    std::map<std::tuple<QChar, int, bool>, QString> formatOf;
    std::set<QString> formatsOfColumnA;
    int cells = 0, inconsistent = 0;
    for (auto it = cellFormat.globalMatch(part); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int r = m.captured(2).toInt() - 1;
        const QChar column = m.captured(1).at(0);
        // The look is worked out from the position just as the cells were written: B5 is row index
        // 4 in column B, so its look is (4 + 1) % 5 = 0. Formulas in column C were written without
        // a look.
        const int look = column == u'B' ? (r + 1) % 5 : column == u'A' ? r % 5 : 0;
        // The column belongs to the key because column B has a number format of its own, so the
        // same look may give another format there.
        const auto key = std::make_tuple(column, look, r % 7 == 3);
        // The first cell with a key sets the expected format; every later cell with that key is
        // compared with it.
        const auto [at, added] = formatOf.try_emplace(key, m.captured(3));
        inconsistent += at->second != m.captured(3);
        if (added && column == u'A')
            formatsOfColumnA.insert(m.captured(3));
        ++cells;
    }
    // Two cells in each of 6000 rows and a formula in every hundredth row make 12060; a lower
    // count would mean that cells are lost or that the pattern no longer fits the XML.
    EXPECT_EQ(cells, 2 * kRows + kRows / 100);
    EXPECT_EQ(inconsistent, 0);
    // Five looks, the plain ones also centred on their rows (the right-aligned one keeps its own).
    EXPECT_EQ(formatsOfColumnA.size(), 9u);
}

TEST(Spreadsheet, TheSmallXlsFixtureReadsThroughFreexl) {
    QString error;
    const auto book = ReadSpreadsheet(DataFile("small.xls"), &error);
    ASSERT_TRUE(book) << error.toStdString();
    ASSERT_EQ(book->size(), 1);
    const SpreadsheetSheet& s = book->first();
    EXPECT_EQ(s.name, QStringLiteral("Výsledky"));
    EXPECT_EQ(s.rowCount, 3);
    // The counts span the whole rectangle of 9 places, though only 7 of them hold a cell; an empty
    // place such as (1, 2) reads as invalid and its text as empty.
    EXPECT_EQ(s.columnCount, 3);
    EXPECT_EQ(s.value(0, 0), QVariant(QStringLiteral("Glukóza")));
    EXPECT_EQ(s.value(0, 1), QVariant(5.6));
    EXPECT_EQ(s.value(0, 2), QVariant(QStringLiteral("mmol/l")));
    EXPECT_EQ(s.value(1, 0), QVariant(QStringLiteral("ALT")));
    EXPECT_EQ(s.value(1, 1), QVariant(42.0));
    // The date comes back as a QDate and not as a plain number, and text() writes it with day,
    // month and year.
    EXPECT_EQ(s.value(2, 1), QVariant(QDate(2026, 3, 15)));
    EXPECT_FALSE(s.value(1, 2).isValid());
    EXPECT_EQ(s.text(0, 1), QStringLiteral("5.6"));
    EXPECT_EQ(s.text(2, 0), QStringLiteral("Odběr"));
    EXPECT_EQ(s.text(2, 1), QStringLiteral("15.03.2026"));
    EXPECT_EQ(s.text(1, 2), QString());
    // Nothing is reported about widths for this .xls file, so the list of them stays empty.
    EXPECT_TRUE(s.columnWidths.empty());
}

TEST(Spreadsheet, AFileThatIsNoWorkbookIsRefused) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(ReadSpreadsheet(dir.path() + "/missing.xls", &error));
    EXPECT_FALSE(error.isEmpty());

    // The name says .xls but the content is plain text, so the reader cannot go by the name alone.
    QFile text(dir.path() + "/vysledky.xls");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Glukoza;5,6\r\n");
    text.close();
    // Emptied first, so that the check below sees only what this call reports.
    error.clear();
    EXPECT_FALSE(ReadSpreadsheet(text.fileName(), &error));
    EXPECT_FALSE(error.isEmpty());

    // A compound file without a workbook.
    QFile fake(dir.path() + "/fake.xls");
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    // The signature is right and the 608 bytes are more than the 512 of a header, but everything
    // after the signature is zero.
    fake.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'));
    fake.close();
    EXPECT_FALSE(ReadSpreadsheet(fake.fileName(), &error));
}

TEST(Spreadsheet, ColumnWidthsCostWhatTheFileHolds) {
    // Each <col> spans every column a sheet can have; the widths are kept as the ranges the file
    // gives, the last one counting where they overlap.
    QByteArray cols = "<cols>";
    // Expanded column by column this would be 2000 times 16384, over 32 million entries. The
    // widths run from 2 to 51, and the last one, for i = 1999, is 2 + 49 = 51.
    for (int i = 0; i < 2000; ++i)
        cols += "<col min=\"1\" max=\"16384\" width=\"" + QByteArray::number(2 + i % 50) + "\"/>";
    // The file counts columns from 1, so min 3 is column 2 in the checks below. The last range
    // starts at 0, which is no column, and must leave the widths as they were.
    cols +=
        "<col min=\"3\" max=\"3\" width=\"20.71\"/><col min=\"0\" max=\"2147483647\" width=\"9\"/></cols>";
    QTemporaryDir dir;
    QString error;
    const auto book = ReadSpreadsheet(WriteWorkbook(dir, cols + "<sheetData/>"), &error);
    ASSERT_TRUE(book) << error.toStdString();
    const SpreadsheetSheet& s = book->first();
    // At most one entry for each of the 2000 ranges and the two added after them.
    EXPECT_LE(s.columnWidths.size(), 2002);
    // The width in the file includes about 0.71 of padding, which the reader takes off: 20.71
    // gives 20 and 51 gives 50.29.
    EXPECT_EQ(s.columnWidth(2), 20.0);
    EXPECT_EQ(s.columnWidth(0), 50.29);  // the last whole range: width 51
    EXPECT_EQ(s.columnWidth(16383), 50.29);
    // Indexes run from 0 to 16383, so this is the first one past the last column.
    EXPECT_FALSE(s.columnWidth(16384));
    EXPECT_FALSE(s.columnWidth(-1));
    EXPECT_TRUE(s.cells.empty());
}

TEST(Spreadsheet, CellsOutsideASheetAreRefused) {
    const QString outside = QStringLiteral(
        "List „List1“ je poškozený: %1 leží mimo list, který má nejvýše 1 048 576 řádků a 16 384 sloupců.");
    // Rows in the file count from 1, and XFE is the first column after the last one, XFD. The very
    // long column name and row number exceed 32 bits, so they must not wrap round to a valid
    // place. A cell without a reference follows the one before it, which after XFD1 is already
    // outside.
    const struct {
        QByteArray rows;
        QString what;
    } cases[] = {
        {"<row r=\"2147483647\"><c><v>1</v></c></row>", QStringLiteral("řádek 2147483647")},
        {"<row r=\"1048577\"/>", QStringLiteral("řádek 1048577")},
        {"<row r=\"0\"><c><v>1</v></c></row>", QStringLiteral("řádek 0")},
        {"<row r=\"1\"><c r=\"ZZZZZZZ1\"><v>1</v></c></row>", QStringLiteral("buňka ZZZZZZZ1")},
        {"<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>", QStringLiteral("buňka XFE1")},
        {"<row r=\"1\"><c r=\"A1048577\"><v>1</v></c></row>", QStringLiteral("buňka A1048577")},
        {"<row r=\"1\"><c r=\"B99999999999\"><v>1</v></c></row>", QStringLiteral("buňka B99999999999")},
        {"<row r=\"1\"><c r=\"Ř1\"><v>1</v></c></row>", QStringLiteral("buňka Ř1")},
        {"<row r=\"1\"><c r=\"XFD1\"/><c><v>1</v></c></row>",
         QStringLiteral("buňka za sloupcem XFD v řádku 1")},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(ReadSpreadsheet(WriteWorkbook(dir, "<sheetData>" + c.rows + "</sheetData>"), &error))
            << c.rows.constData();
        // Only the place named in the message differs between the cases.
        EXPECT_EQ(error, outside.arg(c.what)) << c.rows.constData();
    }

    // The last cell a sheet can have is read.
    QString error;
    const auto book = ReadSpreadsheet(
        WriteWorkbook(dir,
                      "<sheetData><row r=\"1048576\"><c r=\"XFD1048576\"><v>7</v></c></row></sheetData>"),
        &error);
    ASSERT_TRUE(book) << error.toStdString();
    // The file's row 1048576 and column XFD are the indexes 1048575 and 16383, one less than the
    // counts below.
    EXPECT_EQ(book->first().value(1048575, 16383), QVariant(7.0));
    EXPECT_EQ(book->first().rowCount, 1048576);
    EXPECT_EQ(book->first().columnCount, 16384);
}

TEST(Spreadsheet, AnXlsWhoseStructureDoesNotHoldIsRefusedBeforeItIsRead) {
    // small.xls: a 512-byte header, the Workbook stream in sectors 0-7, the directory in
    // sector 8 and the allocation table (FAT) in sector 9.
    const QByteArray good = ReadBytes(DataFile("small.xls"));
    // A 512-byte header and ten sectors of 512 bytes make 5632; the offsets below hold only for
    // exactly this file.
    ASSERT_EQ(good.size(), 5632);
    // Writes the value lowest byte first into a copy, so each case starts from the intact file. At
    // 0x1C one write covers two 16-bit fields: 0x0014FFFE sets the byte order to FFFE and the
    // sector size to 2 to the power of 20.
    const auto patched = [&good](qsizetype offset, quint32 value) {
        QByteArray bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    // Sector 9 starts at 5120. The table has 4 bytes for each sector, holding the number of the
    // next one in the chain: writing 8 at place 8 makes the directory follow itself, and 1 at
    // place 3 leads the stream back to sector 1.
    const qsizetype fat = 512 + 9 * 512;
    // Directory entries are 128 bytes long, so this is the second one, at 4736. It begins with the
    // name, and its stream size lies 0x78 further on.
    const qsizetype workbookEntry = 512 + 8 * 512 + 128;
    QByteArray renamed = good;
    renamed[workbookEntry] = 'X';
    const QString header = QStringLiteral("Soubor není čitelný sešit .xls: hlavička souboru je poškozená.");
    const QString table = QStringLiteral(
        "Soubor není čitelný sešit .xls: tabulka přidělení sektorů neodpovídá velikosti souboru.");
    const QString directory = QStringLiteral("Soubor není čitelný sešit .xls: adresář souboru je poškozený.");
    const QString stream = QStringLiteral("Soubor není čitelný sešit .xls: data sešitu jsou poškozená.");
    const struct {
        const char* what;
        QByteArray bytes;
        QString error;
    } cases[] = {
        {"sector size 2^20", patched(0x1C, 0x0014FFFE), header},
        {"byte order", patched(0x1C, 0x0009FEFF), header},
        {"2^31 FAT sectors", patched(0x2C, 0x7FFFFFFF), table},
        {"no FAT sector", patched(0x2C, 0), table},
        {"FAT sector past the end", patched(0x4C, 999), table},
        {"directory past the end", patched(0x30, 5000), directory},
        {"directory chain in a loop", patched(fat + 8 * 4, 8), directory},
        {"no Workbook stream", renamed,
         QStringLiteral("Soubor není čitelný sešit .xls: chybí v něm list sešitu.")},
        {"stream longer than its chain", patched(workbookEntry + 0x78, 0x7FFFFFFF), stream},
        {"stream chain in a loop", patched(fat + 3 * 4, 1), stream},
        {"stream chain past the end", patched(fat + 7 * 4, 4000), stream},
        {"short stream without a mini stream", patched(workbookEntry + 0x78, 100), stream},
        {"truncated", good.left(3000), table},
        {"a header only", good.left(512), table},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vysledky.xls"));
    for (const auto& c : cases) {
        // The same path is written over each time, so no case can be helped by an earlier file.
        WriteBytes(path, c.bytes);
        QString error;
        EXPECT_FALSE(ReadSpreadsheet(path, &error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    // The intact file must still be read from this path, which shows that the refusals came from
    // the altered bytes.
    WriteBytes(path, good);
    QString error;
    EXPECT_TRUE(ReadSpreadsheet(path, &error)) << error.toStdString();
}

TEST(Spreadsheet, AnXlsSheetDeclaringFarMoreCellsThanItHoldsIsRefused) {
    // The DIMENSIONS record of small.xls's sheet says 3 rows and 3 columns; its 7 cells are
    // records of their own.
    QByteArray bytes = ReadBytes(DataFile("small.xls"));
    // The length is given because the bytes start with a zero, where a plain literal would end.
    // They are the record's type and length, so its data begins 4 bytes further on.
    const qsizetype dimensions = bytes.indexOf(QByteArray("\x00\x02\x0E\x00", 4));
    ASSERT_GT(dimensions, 0);
    // The row count lies 8 bytes from the record's start and takes 4 bytes, the column count lies
    // at 14 and takes 2, both lowest byte first. The array is changed in place, so a second call
    // replaces the first one's numbers.
    const auto declare = [&bytes, dimensions](quint32 rows, quint16 columns) {
        for (int i = 0; i < 4; ++i)
            bytes[dimensions + 8 + i] = char((rows >> (8 * i)) & 0xFF);
        bytes[dimensions + 14] = char(columns & 0xFF);
        bytes[dimensions + 15] = char(columns >> 8);
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vysledky.xls"));
    QString error;

    // Within the allowance: read as declared.
    declare(200, 200);
    WriteBytes(path, bytes);
    const auto book = ReadSpreadsheet(path, &error);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_EQ(book->first().value(1, 1), QVariant(42.0));

    // Now 65536 times 256, over 16 million places for the same 7 cells, must be turned down with
    // both sizes and the real count in the message.
    declare(65536, 256);
    WriteBytes(path, bytes);
    EXPECT_FALSE(ReadSpreadsheet(path, &error));
    EXPECT_EQ(error,
              QStringLiteral("Sešit .xls nelze načíst: 1. list udává 65536 řádků a 256 sloupců, ale obsahuje "
                             "jen 7 buněk."));
}

}  // namespace
}  // namespace karmo
