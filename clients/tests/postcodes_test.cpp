/*
 * Checks two lists of address codes, postcodes and cadastral areas, from the raw reference files
 * up to the windows. File bytes go through the dBASE or Paradox reader to rows of text, the rows
 * of one chosen district are stored in the database, and a window shows them sorted, edits them or
 * returns one as a fixed-width text. Damaged files are made by patching numbers in copies of
 * intact fixtures. The window tests put their answers into the shared scripted interaction before
 * the click that needs them, then read the messages and the stored rows back.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include "clients/postcodes.h"
#include "clients/postcodes_form.h"
#include "clients/postcodes_reference_files.h"
#include "testing/form_driver.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::FormDriver;
using testing::TestDatabase;

// Bound as references to the lists themselves, because the tests tell the two apart by address, as
// in c.list == &kPostcodes.
const AddressCodeList& kPostcodes = AddressCodeList::postcodes();
const AddressCodeList& kCadastral = AddressCodeList::cadastralAreas();

// The path is built from __FILE__, so the data directory is looked for beside this source and not
// in the working directory.
QString fixture(const char* name) {
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/data/") +
           QString::fromUtf8(name);
}

QByteArray fixtureBytes(const char* name) {
    QFile file(fixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Overwrites a little-endian number of `size` bytes at `offset`.
QByteArray patched(QByteArray bytes, std::initializer_list<std::tuple<int, int, quint32>> changes) {
    // The bytes were taken by value, so the caller's array stays intact and one fixture can serve
    // many damaged copies. Offsets must lie inside the array; nothing here makes it longer.
    for (const auto& [offset, size, value] : changes) {
        // The shift binds tighter than the mask, so byte i of the value is taken, lowest first:
        // 1000 is 0x3E8 and fills four bytes as E8 03 00 00.
        for (int i = 0; i < size; ++i)
            bytes[offset + i] = static_cast<char>(value >> (8 * i) & 0xFF);
    }
    return bytes;
}

// The readers return values in the order the columns are asked for, so the expected texts below
// depend on the order of these two lists.
const QStringList kDbfColumns = {"NAZCOBCE", "PSC", "NAZPOST", "KODOKRESU", "NAZOKRESU"};
const QStringList kParadoxColumns = {"nazev", "kod", "okres", "kraj", "nuts"};

// Where the fixtures keep what the damaged copies change. dBASE: the record count (4 bytes), the
// record length, the first field's width; the file has 193 bytes of header and 8 records of 150.
constexpr int kDbfCount = 4, kDbfRecordLength = 10, kDbfFirstWidth = 32 + 16;
// Paradox: the record size, the record count (4 bytes), the table's blocks, its first block, the
// first field's width; the header takes 2048 bytes, then come blocks of 3072 bytes: the first
// holds the five records of 120 bytes and ends the file.
constexpr int kPxRecordSize = 0, kPxCount = 6, kPxBlocks = 0x0C, kPxFirst = 0x0E, kPxFirstWidth = 0x79;
// Block n starts at 2048 + (n - 1) * 3072. Block 2 would therefore start at 5120, exactly where
// the fixture ends, and a test that uses it must lengthen the bytes first.
constexpr int kPxBlock1 = 2048, kPxBlock2 = 2048 + 3072, kPxBlockSize = 3072;

// A failed read gives an empty text, so a comparison with expected rows fails with a readable
// difference instead of dereferencing an empty optional.
QString joined(const std::optional<QList<QStringList>>& rows) {
    QStringList lines;
    for (const QStringList& row : rows.value_or(QList<QStringList>()))
        lines.append(row.join(u'|'));
    return lines.join(u'\n');
}

QString blanks(int count) {
    return QString(count, u' ');
}

// Chooses `district` in the district choice and confirms it; an empty text cancels.
void chooseDistrict(testing::ScriptedInteraction& ui, const QString& district) {
    // Only queues the answer, so call it before the click that opens the choice. The lambda runs
    // after this function has returned, which is why district is captured by value.
    testing::AnswerNextModal(ui, [district](FormDriver& d) {
        if (district.isEmpty()) {
            d.click("Button2");
            return;
        }
        // Entered as edited text and not by index, so the tests do not depend on the position of a
        // district in the choice.
        d.child<QComboBox>("ComboBox1")->setEditText(district);
        d.click("Button1");
    });
}

class PostcodesTest : public ::testing::Test {
  protected:
    // Gives one text per row with the values joined by "|". A failed query looks the same as an
    // empty table, and NULL looks the same as an empty text.
    QStringList rows(const char* sql) {
        QStringList list;
        for (const Row& row : t.db().select(Sql(sql)).value_or(Rows())) {
            QStringList fields;
            for (int i = 0; i < row.count(); ++i)
                fields.append(row.value(i).toString());
            list.append(fields.join(u'|'));
        }
        return list;
    }
    // Reads the cells in the order the window shows them, so a comparison covers the sorting as
    // well as the content.
    QStringList shownColumn(ListWindow& window, int column) {
        QStringList list;
        for (int row = 0; row < window.count(); ++row)
            list.append(window.cellText(row, column));
        return list;
    }

    TestDatabase t;
};

// The widths are 5 + 45 + 45 + 25 = 120 for a postcode (code, town, post office, district) and 10
// + 40 + 20 = 70 for a cadastral area (code, name, region). "Benešov" has 7 characters, hence 38
// blanks after it as a town and 18 as a district.
TEST_F(PostcodesTest, PickTextsHaveTheirFixedPositions) {
    struct Case {
        const AddressCodeList* list;
        QStringList values;  // in the list's columns
        QString text;
    };
    const Case cases[] = {
        {&kPostcodes,
         {"Benešov", "25601", "Benešov u Prahy", "3201", "Benešov"},
         "25601" + QString("Benešov") + blanks(38) + "Benešov u Prahy" + blanks(30) + "Benešov" + blanks(18)},
        // Empty post office and district still give all 120 characters.
        {&kPostcodes, {"Lhota", "12345", "", "", ""}, "12345Lhota" + blanks(40) + blanks(45) + blanks(25)},
        // A district longer than its 25 places is cut.
        {&kPostcodes,
         {"Praha", "11000", "Praha 1", "1100", "Hlavní město Praha a okolí X"},
         "11000Praha" + blanks(40) + "Praha 1" + blanks(38) + "Hlavní město Praha a okol"},
        {&kCadastral,
         {"Zdislavice", "790001", "Benešov", "Středočeský", "CZ0201", "pozn"},
         "790001" + blanks(4) + "Zdislavice" + blanks(30) + "Středočeský" + blanks(9)},
    };
    for (const Case& c : cases) {
        // The values are stored and read back, so the packing works on a record as the database
        // returns it.
        const auto id = SaveAddressEntry(t.db(), *c.list, c.values, std::nullopt);
        ASSERT_TRUE(id);
        const auto row = t.db().selectFirst(
            Sql(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(c.list->table)).bind("id", *id));
        // Two levels to check: the outer one is empty when the query failed, the inner one when no
        // row has the id.
        ASSERT_TRUE(row && row->has_value());
        const QString text = AddressPickText(*c.list, **row);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(text.size(), c.list == &kPostcodes ? 120 : 70);
    }
}

TEST_F(PostcodesTest, ReferenceFilesAreReadInTheirCodePage) {
    QString error;
    // Column names match regardless of case: "nazcobce" finds NAZCOBCE.
    const auto dbf = ReadDbfRows(fixture("PSCAll.dbf"), {"nazcobce", "NAZOKRESU"}, &error);
    ASSERT_TRUE(dbf) << error.toStdString();
    EXPECT_TRUE(dbf->contains(QStringList({"Žebrák", "Beroun"})));
    // Eight rows give five districts, each named once and in Czech order, where "Ch" is a letter
    // after "H"; that puts Hradec Králové before Chrudim.
    EXPECT_EQ(ReferenceDistricts(*ReadReferenceRows(t.session(), kPostcodes, fixture("PSCAll.dbf"))),
              QStringList({"Benešov", "Beroun", "Česká Lípa", "Hradec Králové", "Chrudim"}));

    const auto px = ReadParadoxRows(fixture("KatastryAll.db"), {"NAZEV", "kraj"}, &error);
    ASSERT_TRUE(px) << error.toStdString();
    EXPECT_EQ(px->first(), QStringList({"Zdislavice", "Středočeský"}));

    // Three different refusals share one sentence: a column that is not there, a file of the wrong
    // format and a file that does not exist. The missing column is named as the caller wrote it.
    EXPECT_FALSE(ReadDbfRows(fixture("PSCAll.dbf"), {"nazev"}, &error));
    EXPECT_EQ(error, "Soubor „" + fixture("PSCAll.dbf") + "“ nelze načíst: chybí v něm sloupec nazev.");
    EXPECT_FALSE(ReadParadoxRows(fixture("PSCAll.dbf"), {"nazev"}, &error));
    EXPECT_EQ(error, "Soubor „" + fixture("PSCAll.dbf") + "“ nelze načíst: není to tabulka Paradoxu.");
    EXPECT_FALSE(ReadDbfRows(fixture("missing.dbf"), {"nazev"}, &error));
    EXPECT_EQ(error, "Soubor „" + fixture("missing.dbf") + "“ nelze načíst: soubor neexistuje.");
}

// Every value of the fixtures, as the readers gave them before they checked the files.
TEST_F(PostcodesTest, ReferenceFilesGiveEveryRowInFull) {
    QString error;
    EXPECT_EQ(
        joined(ReadDbfRows(fixture("PSCAll.dbf"), kDbfColumns, &error)),
        "Benešov|25601|Benešov u Prahy|3201|Benešov\n"
        "Bystřice|25751|Bystřice u Benešova|3201|Benešov\n"
        "Velmi dlouhý název obce, který se do číselníku nevejde celý|25999|Benešov u Prahy|3201|Benešov\n"
        "Chrudim|53701|Chrudim 1|5304|Chrudim\n"
        "Beroun|26601|Beroun 1|3202|Beroun\n"
        "Žebrák|26753|Žebrák|3202|Beroun\n"
        "Česká Lípa|47001|Česká Lípa 1|5101|Česká Lípa\n"
        "Hradec Králové|50002|Hradec Králové 2|5201|Hradec Králové")
        << error.toStdString();
    const QString cadastral =
        "Zdislavice|790001|Benešov|Středočeský|CZ0201\n"
        "Bystřice u Benešova|615463|Benešov|Středočeský|CZ0201\n"
        "Velmi dlouhý název obce, který se do číselníku nevejde celý|615999|Benešov|Středočeský|CZ0201\n"
        "Žebrák|790141|Beroun|Středočeský|CZ0202\n"
        "Chrudim|655317|Chrudim|Pardubický|CZ0531";
    EXPECT_EQ(joined(ReadParadoxRows(fixture("KatastryAll.db"), kParadoxColumns, &error)), cadastral)
        << error.toStdString();

    // A deleted dBASE record is left out; a value loses its blanks on both sides.
    QByteArray dbf = fixtureBytes("PSCAll.dbf");
    // Records start at byte 193 and take 150 bytes each, so this is the first byte of the second
    // record, its deletion flag. Bystřice therefore drops out of the result.
    dbf[193 + 150] = '*';
    // The name starts one byte after the flag. Seven bytes replace seven, which keeps the length;
    // otherwise the later records would shift.
    dbf.replace(193 + 1, 7, "  Lhota");
    EXPECT_EQ(
        joined(ReadDbfTable(dbf, {"nazcobce"}, {}, &error)).split(u'\n').mid(0, 3),
        QStringList({"Lhota", "Velmi dlouhý název obce, který se do číselníku nevejde celý", "Chrudim"}));

    // Paradox records come in the order of the chain of blocks, not of the file: here the chain
    // starts at a second block holding Chrudim and goes on to the first with the other four.
    QByteArray paradox = patched(fixtureBytes("KatastryAll.db"),
                                 {{kPxBlocks, 2, 2}, {kPxFirst, 2, 2}, {kPxBlock1 + 4, 2, 3 * 120}});
    // Makes room for block 2, from 5120 to 8192. In block 1 the number at offset 4 is where its
    // last record starts, counted from the first: 3 * 120 leaves four records.
    paradox.resize(kPxBlock2 + kPxBlockSize);
    // Block 2 gets a 6-byte header and one record. Its first number, 1, names block 1 as the next;
    // the zero at offset 4 puts the last record at the start, so there is just one. The record
    // copied is the fifth of block 1, 4 * 120 bytes after that block's header.
    paradox.replace(kPxBlock2, 6 + 120,
                    patched(QByteArray(6, '\0'), {{0, 2, 1}}) + paradox.mid(kPxBlock1 + 6 + 4 * 120, 120));
    // Chrudim was last in the file and must now come first, with the other four in their old
    // order.
    QStringList chained = cadastral.split(u'\n');
    chained.prepend(chained.takeLast());
    EXPECT_EQ(joined(ReadParadoxTable(paradox, kParadoxColumns, &error)), chained.join(u'\n'))
        << error.toStdString();
}

// A damaged file is refused as a whole, saying what is wrong, however large it claims to be.
TEST_F(PostcodesTest, DamagedReferenceFilesAreRefused) {
    struct Case {
        bool paradox;
        QByteArray bytes;
        // The bare reason. The readers that take a path wrap it in a sentence with the file's
        // name, while those that take bytes return it as it is.
        const char* problem;
    };
    const QByteArray dbf = fixtureBytes("PSCAll.dbf");
    const QByteArray px = fixtureBytes("KatastryAll.db");
    // The limits in the texts follow from the sizes. Eight dBASE records of 150 bytes follow the
    // header. A Paradox block has 3072 - 6 = 3066 bytes for records, which holds 25 of 120, so 30
    // in one block are too many. Block 3 would start at 2048 + 2 * 3072 = 8192, past the end at
    // 5120. The count 0xFFFFFFFF is reported as 4294967295, so it is read as unsigned.
    const Case cases[] = {
        {false, patched(dbf, {{kDbfCount, 4, 1000}}),
         "záhlaví uvádí 1000 záznamů, soubor jich obsahuje nejvýš 8"},
        {false, patched(dbf, {{kDbfCount, 4, 2000000000}}),
         "záhlaví uvádí 2000000000 záznamů, soubor jich obsahuje nejvýš 8"},
        {false, patched(dbf, {{kDbfCount, 4, 0xFFFFFFFF}}),
         "záhlaví uvádí 4294967295 záznamů, soubor jich obsahuje nejvýš 8"},
        {false, patched(dbf, {{kDbfFirstWidth, 1, 200}}),
         "pole NAZCOBCE (200 B od bajtu 1) přesahuje záznam o délce 150 B"},
        {false, patched(dbf, {{kDbfRecordLength, 2, 1}}),
         "pole NAZCOBCE (60 B od bajtu 1) přesahuje záznam o délce 1 B"},
        {false, patched(dbf, {{8, 2, 0xFFFF}}), "není to soubor dBASE"},
        {false, dbf.left(20), "není to soubor dBASE"},
        {true, patched(px, {{kPxFirstWidth, 1, 200}}),
         "pole nazev (200 B od bajtu 0) přesahuje záznam o délce 120 B"},
        {true, patched(px, {{kPxRecordSize, 2, 1}}),
         "pole nazev (60 B od bajtu 0) přesahuje záznam o délce 1 B"},
        {true, patched(px, {{kPxRecordSize, 2, 4000}}), "záznam o délce 4000 B se nevejde do bloku o 3072 B"},
        // The only block names itself as the next; two blocks name each other.
        {true, patched(px, {{kPxBlock1, 2, 1}}), "seznam bloků se zacyklí v bloku 1"},
        {true,
         patched(px + QByteArray(kPxBlockSize, '\0'),
                 {{kPxBlocks, 2, 2}, {kPxBlock1, 2, 2}, {kPxBlock2, 2, 1}}),
         "seznam bloků se zacyklí v bloku 1"},
        {true, patched(px, {{kPxBlock1, 2, 7}}), "seznam bloků odkazuje na blok 7, tabulka jich má 1"},
        {true, patched(px, {{kPxBlocks, 2, 3}, {kPxBlock1, 2, 3}}), "blok 3 leží za koncem souboru"},
        {true, patched(px, {{kPxBlock1 + 4, 2, 30 * 120}}), "blok 1 uvádí víc záznamů, než obsahuje"},
        {true, patched(px, {{kPxCount, 4, 6}}), "záhlaví uvádí 6 záznamů, bloky jich obsahují 5"},
        {true, patched(px, {{kPxCount, 4, 2000000000}}),
         "záhlaví uvádí 2000000000 záznamů, soubor jich obsahuje nejvýš 25"},
        {true, patched(px, {{2, 2, 0xF000}}), "záhlaví o délce 61440 B přesahuje soubor"},
        {true, px.left(0x40), "není to tabulka Paradoxu"},
    };
    for (const Case& c : cases) {
        QString problem;
        // Both readers return the same type, so one check serves the two formats.
        const auto rows = c.paradox ? ReadParadoxTable(c.bytes, kParadoxColumns, &problem)
                                    : ReadDbfTable(c.bytes, kDbfColumns, {}, &problem);
        // No rows may come back, not even the readable ones before the damage.
        EXPECT_FALSE(rows) << c.problem;
        EXPECT_EQ(problem, QString::fromUtf8(c.problem));
    }
}

// Through the windows: the message names the file, no district is offered and nothing is stored.
TEST_F(PostcodesTest, ADamagedReferenceFileLoadsNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const AddressCodeList* list;
        const char* name;
        QByteArray bytes;
        const char* problem;
    };
    const Case cases[] = {
        {&kPostcodes, "PSCAll.dbf", patched(fixtureBytes("PSCAll.dbf"), {{kDbfCount, 4, 2000000000}}),
         "záhlaví uvádí 2000000000 záznamů, soubor jich obsahuje nejvýš 8"},
        {&kCadastral, "KatastryAll.db", patched(fixtureBytes("KatastryAll.db"), {{kPxBlock1, 2, 1}}),
         "seznam bloků se zacyklí v bloku 1"},
    };
    for (const Case& c : cases) {
        const QString path = folder.filePath(QString::fromUtf8(c.name));
        QFile file(path);
        // A short write would damage the file in a way the case does not intend, so the number of
        // bytes written is checked too.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(c.bytes) == c.bytes.size());
        // Closed before the window reads it, so that buffered bytes have reached the file.
        file.close();
        // TfCisKatastru converts to TfCisPSC, so one pointer can hold either window and the steps
        // below are the same for both.
        std::unique_ptr<TfCisPSC> window;
        if (c.list == &kPostcodes)
            window = std::make_unique<TfCisPSC>(t.session());
        else
            window = std::make_unique<TfCisKatastru>(t.session());
        window->FormShow();
        auto& ui = t.ui();
        // Both cases share one scripted interaction, so the messages of the first must go before
        // those of the second are counted.
        ui.messages.clear();
        ui.fileNames = {path};
        FormDriver(*window).click("AddBtn");
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages.first().severity, Severity::Error);
        // The message shows the path with the platform's own separators, while the window was
        // given Qt's form.
        EXPECT_EQ(ui.lastMessage(), "Soubor „" + QDir::toNativeSeparators(path) +
                                        "“ nelze načíst: " + QString::fromUtf8(c.problem) + ".");
        // No modal run means that the district choice was never opened.
        EXPECT_TRUE(ui.modalRuns.empty() && ui.unexpected.isEmpty());
        // The temporary text behind qPrintable lives until the end of the full expression, which
        // covers the call of rows.
        EXPECT_TRUE(rows(qPrintable("SELECT id FROM " + c.list->table)).isEmpty());
    }
}

// A district loaded twice gives every town twice; removing it removes both copies. A row the
// table refuses is counted and the district is not reported as loaded.
TEST_F(PostcodesTest, DistrictsAreImportedFromTheDbaseFileAndRemoved) {
    TfCisPSC window(t.session());
    window.FormShow();
    FormDriver driver(window);
    auto& ui = t.ui();

    ui.fileNames = {fixture("PSCAll.dbf")};
    chooseDistrict(ui, "Benešov");
    driver.click("AddBtn");
    // The file has three Benešov rows. The one with the very long town name is refused, which
    // leaves the two checked below and a count of 1.
    EXPECT_EQ(ui.lastMessage(),
              "Poštovní směrovací čísla pro Benešov se načetla jen zčásti.\r\nNenačteno záznamů: 1");
    EXPECT_EQ(rows("SELECT nazev, psc, posta, kodokresu, okres FROM psc ORDER BY id"),
              QStringList({"Benešov|25601|Benešov u Prahy|3201|Benešov",
                           "Bystřice|25751|Bystřice u Benešova|3201|Benešov"}));

    // Beroun has two rows, so loading it twice adds four to the two of Benešov: six in all. The
    // file and the district are queued anew for each click.
    for (int i = 0; i < 2; ++i) {
        ui.fileNames = {fixture("PSCAll.dbf")};
        chooseDistrict(ui, "Beroun");
        driver.click("AddBtn");
        EXPECT_EQ(ui.lastMessage(), "Poštovní směrovací čísla pro Beroun byla načtena.");
    }
    EXPECT_EQ(shownColumn(window, 0),
              QStringList({"Benešov", "Beroun", "Beroun", "Bystřice", "Žebrák", "Žebrák"}));
    EXPECT_EQ(window.statusText(), " Počet záznamů: 6");

    // Declined: nothing changes, nothing is said.
    ui.messages.clear();
    // Removing asks twice, first for the district and then for a confirmation, so both answers are
    // set before the click.
    chooseDistrict(ui, "Beroun");
    ui.answers = {Answer::No};
    driver.click("DelBtn");
    EXPECT_EQ(ui.questions.last(), "Chcete okres Beroun opravdu odebrat z číselníku?");
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(window.count(), 6);

    chooseDistrict(ui, "Beroun");
    ui.answers = {Answer::Yes};
    driver.click("DelBtn");
    EXPECT_EQ(ui.lastMessage(), "Okres Beroun byl odebrán z číselníku.");
    // Four rows go at once, both copies of Beroun and of Žebrák; the other district stays.
    EXPECT_EQ(shownColumn(window, 0), QStringList({"Benešov", "Bystřice"}));

    // A cancelled choice of the postcodes says nothing; a cancelled file choice neither.
    ui.messages.clear();
    ui.fileNames = {fixture("PSCAll.dbf")};
    chooseDistrict(ui, "");
    driver.click("AddBtn");
    // An empty optional stands for a cancelled file choice. No district is queued for this click,
    // because the import must end before asking for one.
    ui.fileNames = {std::nullopt};
    driver.click("AddBtn");
    chooseDistrict(ui, "");
    driver.click("DelBtn");
    // Checked once for the three clicks above: two cancelled districts and one cancelled file.
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(window.count(), 2);
    EXPECT_TRUE(ui.unexpected.isEmpty()) << ui.unexpected.join("; ").toStdString();
}

TEST_F(PostcodesTest, DistrictsAreImportedFromTheParadoxFileAndRemoved) {
    TfCisKatastru window(t.session());
    window.FormShow();
    FormDriver driver(window);
    auto& ui = t.ui();

    ui.fileNames = {fixture("KatastryAll.db")};
    chooseDistrict(ui, "Benešov");
    driver.click("AddBtn");
    // As with the postcodes, one of the three Benešov rows is refused for its long name and two
    // are stored.
    EXPECT_EQ(ui.lastMessage(),
              "Katastrální čísla okresu Benešov se načetla jen zčásti.\r\nNenačteno záznamů: 1");
    // Inserted in the order of their names, the note left empty.
    EXPECT_EQ(rows("SELECT nazev, kod, okres, kraj, nuts, COALESCE(pozn, '') FROM katastry ORDER BY id"),
              QStringList({"Bystřice u Benešova|615463|Benešov|Středočeský|CZ0201|",
                           "Zdislavice|790001|Benešov|Středočeský|CZ0201|"}));

    ui.fileNames = {fixture("KatastryAll.db")};
    chooseDistrict(ui, "Chrudim");
    driver.click("AddBtn");
    // The single Chrudim row fits, so this import is reported as complete.
    EXPECT_EQ(ui.lastMessage(), "Katastrální čísla okresu Chrudim byla načtena.");

    chooseDistrict(ui, "Benešov");
    ui.answers = {Answer::Yes};
    driver.click("DelBtn");
    // The cadastral window puts the name before "okres", the postcode window after it, so the
    // texts cannot be shared between the two tests.
    EXPECT_EQ(ui.questions.last(), "Chcete Benešov okres opravdu odebrat z číselníku?");
    EXPECT_EQ(ui.lastMessage(), "Benešov okres byl odebrán z číselníku.");
    EXPECT_EQ(shownColumn(window, 0), QStringList{"Chrudim"});

    // A file that is no Paradox table is reported and nothing is asked or loaded.
    ui.messages.clear();
    ui.fileNames = {fixture("PSCAll.dbf")};
    driver.click("AddBtn");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages.first().severity, Severity::Error);
    EXPECT_TRUE(ui.lastMessage().contains(fixture("PSCAll.dbf")));
    EXPECT_TRUE(ui.modalRuns.empty() && ui.unexpected.isEmpty());
    EXPECT_EQ(shownColumn(window, 0), QStringList{"Chrudim"});

    // The cadastral list asks for a district when its choice is cancelled.
    for (const char* button : {"AddBtn", "DelBtn"}) {
        // Cleared for each button, so that exactly one message per click is expected. The postcode
        // window stays silent in the same situation.
        ui.messages.clear();
        ui.fileNames = {fixture("KatastryAll.db")};
        chooseDistrict(ui, "");
        driver.click(button);
        EXPECT_EQ(ui.messageTexts(), QStringList{"Vyberte ze seznamu okresů!"}) << button;
    }
}

TEST_F(PostcodesTest, SortedByTheClickedTitleAndPickedOrEdited) {
    // Stored out of order, and with 53701 used twice, so that the sorting by code also shows how
    // equal codes are ordered.
    for (const QStringList& values :
         {QStringList{"Lhota", "53701", "Chrudim", "", ""}, QStringList{"Adamov", "67904", "Adamov", "", ""},
          QStringList{"Zbraslav", "15600", "Praha 516", "", ""},
          QStringList{"Březí", "53701", "Chrudim", "", ""}})
        ASSERT_TRUE(SaveAddressEntry(t.db(), kPostcodes, values, std::nullopt));

    auto window = std::make_unique<TfCisPSC>(t.session());
    window->FormShow();
    // The label carries the title of the column the list is sorted by, at first the town.
    EXPECT_EQ(window->trida()->text(), "Obec");
    EXPECT_EQ(shownColumn(*window, 0), QStringList({"Adamov", "Březí", "Lhota", "Zbraslav"}));

    // Sends the header's signal directly, in place of a mouse click on the second column.
    emit window->grid()->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(window->trida()->text(), "PSČ");
    // By code: 15600, 53701 twice, 67904. The equal codes follow the town, so Březí stands before
    // Lhota.
    EXPECT_EQ(shownColumn(*window, 0), QStringList({"Zbraslav", "Březí", "Lhota", "Adamov"}));
    FormDriver driver(*window);
    // Typed characters search the column the list is sorted by, so digits now find the code 67904.
    testing::TypeKeys(*window->grid(), "679");
    EXPECT_EQ(window->currentRecord()->value("nazev").toString(), "Adamov");

    // Maintenance: Enter opens the editor on the row; the blanks before the town go.
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "Adamov");
        d.type("Edit1", "  Adamov u Brna");
        d.click("OkBtn");
    });
    driver.press("DBGrid1", Qt::Key_Return);
    // The edited record is still the current one after the editor has closed.
    EXPECT_EQ(window->currentRecord()->value("nazev").toString(), "Adamov u Brna");

    // Picking: Enter closes with the packed row.
    window = std::make_unique<TfCisPSC>(t.session());
    // Set before FormShow, so the window is already in pick mode when it is shown; Enter then
    // returns the row instead of opening the editor.
    window->PickMode = true;
    window->FormShow();
    // The earlier driver belongs to the window just replaced, so the new one needs its own.
    FormDriver picker(*window);
    // The new window sorts by town again: Adamov u Brna, Březí, Lhota. Row 2 is therefore Lhota.
    window->setCurrentRow(2);
    picker.press("DBGrid1", Qt::Key_Return);
    EXPECT_TRUE(picker.closed());
    ASSERT_TRUE(window->picked());
    // The stored district is empty but still fills its 25 places, which keeps the text at 120
    // characters.
    EXPECT_EQ(window->picked()->text, "53701Lhota" + blanks(40) + "Chrudim" + blanks(38) + blanks(25));
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

TEST_F(PostcodesTest, EditorsRefuseEntriesWithoutNameOrCode) {
    struct Case {
        bool postcodes;
        QString name, code;
        const char* message;
        const char* focused;
    };
    // Blanks alone count as missing. In each case one of the two fields is filled, so the message
    // and the focus must point to the other.
    const Case cases[] = {
        {true, "   ", "25601", "Zadejte název obce!", "Edit1"},
        {true, "Benešov", " ", "Zadejte PSČ!", "Edit2"},
        {false, "", "790001", "Zadejte název katastru!", "Edit1"},
        {false, "Zdislavice", "", "Zadejte kód katastru!", "Edit2"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QDialog> editor;
        if (c.postcodes)
            editor = std::make_unique<TfCis_PSC>(t.session());
        else
            editor = std::make_unique<TfCis_Katastru>(t.session());
        // Shown and not run as a modal loop, so control returns here and the test can type and
        // click itself.
        editor->show();
        FormDriver d(*editor);
        d.type("Edit1", c.name);
        d.type("Edit2", c.code);
        d.click("OkBtn");
        EXPECT_EQ(t.ui().lastMessage(), QString::fromUtf8(c.message));
        // A refused entry leaves the editor open for correction.
        EXPECT_FALSE(d.closed());
        // With no focused widget the name is empty, so the comparison fails instead of
        // dereferencing null.
        EXPECT_EQ(editor->focusWidget() ? editor->focusWidget()->objectName() : QString(), c.focused);
    }
    EXPECT_TRUE(rows("SELECT id FROM psc").isEmpty());
    EXPECT_TRUE(rows("SELECT id FROM katastry").isEmpty());

    // A new cadastral area through its window: the note is the editor's third edit.
    TfCisKatastru window(t.session());
    window.FormShow();
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) {
        // The edits do not follow the column order of the query below: the note is in Edit3 but is
        // selected last.
        d.type("Edit1", "Zdislavice");
        d.type("Edit2", "790001");
        d.type("Edit3", "u Vlašimi");
        d.type("Edit4", "Benešov");
        d.type("Edit5", "Středočeský");
        d.type("Edit6", "CZ0201");
        d.click("OkBtn");
    });
    FormDriver(window).click("NBtn");
    EXPECT_EQ(rows("SELECT nazev, kod, okres, kraj, nuts, pozn FROM katastry"),
              QStringList{"Zdislavice|790001|Benešov|Středočeský|CZ0201|u Vlašimi"});
    // The window moves to the record just added.
    EXPECT_EQ(window.currentRecord()->value("nazev").toString(), "Zdislavice");
}

}  // namespace
}  // namespace karmo
