/*
 * Checks supplier orders against a test database: how cards become articles, how many packs are
 * ordered, and what an order writes to disk. Cards go in through orderCard, lines through
 * AddOrderLine or OrderBelowMinimum, and order() reads the lines of whichever workstation the
 * session names at that moment. The output tests then compare whole files, byte for byte, with
 * literals, a stored table or rendered bytes, so they rely on the fixed current day that the
 * expected texts contain. Messages and program starts are recorded by the test interface, and
 * their order matters in the comparisons.
 */
#include <QDir>
#include <QFile>
#include <QtEndian>

#include "core/base/paths.h"
#include "core/routines/text_codec.h"
#include "stock/orders/tests/order_test_support.h"

namespace karmo {
namespace {

using ordertest::OrderTest;
using testing::ReadAll;
using testing::WriteAll;

class PurchaseOrderTest : public OrderTest {};

// Two cards share the code HOR7 and must come back as one row, while the card of supplier 12 must
// stay out. The cards are created out of name order, so the expected lists also prove the sorting.
TEST_F(PurchaseOrderTest, TheCardsOfOneArticleMakeOneLineWithItsLevelInPacks) {
    orderCard("Hořčík", "HOR7", 3, 10, 5, 1, 11, "A1");
    orderCard("Hořčík", "HOR7", 4, 10, 5, 1, 11, "B2");
    orderCard("Chlorhexidin", "CHX", 1, 0, 3, 1);
    orderCard("Cefalexin", "CEF", 2, 1, 0, 1);  // no pack size
    orderCard("Amoxicilin", "AMX", 5, 0, 1, 1, 12);
    const auto rows = OrderCardRows(s, "sklad", 11);
    ASSERT_TRUE(rows);
    QStringList names, packs;
    QList<double> levels;
    for (const Row& row : *rows) {
        const OrderCard card = OrderCardOf(row);
        names << card.name;
        packs << OrderPackCountText(card);
        levels << card.stock;
    }
    // In Czech order: "ch" after "h".
    EXPECT_EQ(names, QStringList({"Cefalexin", "Hořčík", "Chlorhexidin"}));
    // The level is divided by the pack size and written with a decimal comma: 7 / 5 gives 1,4 and
    // 1 / 3 is shortened to three decimals. A pack size of 0 gives an empty text instead of a
    // division.
    EXPECT_EQ(packs, QStringList({"", "1,4", "0,333"}));
    // These are units, not packs: the two cards of HOR7 hold 3 + 4 = 7.
    EXPECT_EQ(levels, QList<double>({2, 7, 1}));
    // A store without cards is an empty list, not a failed read, which is why the result can be
    // dereferenced here.
    EXPECT_TRUE(OrderCardRows(s, "sklad2", 11)->isEmpty());
}

// The search starts at the least order and goes up one pack at a time until level plus packs
// reaches the minimum, or until the limit stops it.
TEST(PacksToOrder, TheLeastPacksFromTheLeastOrderThatReachTheMinimum) {
    struct Case {
        double minStock, stock;
        int unitsPerPack, minOrder, packs;
        const char* why;
    };
    // The limit is the least order plus 100, so a least order of 1 ends at 101 and one of 0 at
    // 100. It also ends the search for a pack size of 0, where more packs add no units. Rounding
    // decides the last case: 9.6 becomes 10 and needs nothing, whereas the raw level would still
    // ask for one pack.
    const Case cases[] = {
        {10, 3, 5, 1, 2, "1 x 5 + 3 = 8 is short, 2 x 5 + 3 = 13 is not"},
        {10, 3, 10, 1, 1, "the least order reaches it"},
        {10, 3, 0, 1, 101, "no pack size never reaches it"},
        {10, 3, 0, 0, 100, "no pack size, no least order"},
        {1000, 0, 1, 1, 101, "a hundred packs beyond the least order at most"},
        {9.5, 3.5, 1, 0, 6, "levels rounded half to even: 10 - 4"},
        {10.5, 2.5, 1, 0, 8, "levels rounded half to even: 10 - 2"},
        {10, 9.6, 1, 0, 0, "9.6 units count as 10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PacksToOrder(c.minStock, c.stock, c.unitsPerPack, c.minOrder), c.packs) << c.why;
}

// One card qualifies, and each of the others is kept out by a different condition. Amoxicilin gets
// 2 packs because 3 + 5 = 8 is below 10 and 3 + 2 x 5 = 13 is not.
TEST_F(PurchaseOrderTest, OrderingBelowTheMinimumAddsEachArticleOnce) {
    orderCard("Amoxicilin", "AMX", 3, 10, 5, 1);   // 2 packs
    orderCard("Betadine", "BET", 10, 10, 1, 1);    // at its minimum
    // The code is a single blank, not an empty text, so a code made of blanks has to count as
    // none.
    orderCard("Cefalexin", " ", 0, 5, 1, 1);       // no supplier code
    orderCard("Dexamethason", "DEX", 0, 4, 2, 1);  // ordered by hand already
    orderCard("Dexamethason", "DEX", 0, 6, 2, 1);  // another minimum, the same code
    orderCard("Enrofloxacin", "ENR", 0, 4, 2, 1, 12);
    // The 7 packs must differ from what the cards would give, 4 / 2 = 2 or 6 / 2 = 3, or the test
    // could not tell a kept line from a replaced one.
    ASSERT_EQ(AddOrderLine(s, "Dexamethason", "DEX", 7), OrderLineAdded::Added);

    // The result is the number of lines added, not the number of articles below their minimum:
    // Dexamethason is below too but is in the order already.
    EXPECT_EQ(OrderBelowMinimum(s, "sklad", 11), 1);
    const QList<OrderLine> expected{{"Amoxicilin", "AMX", 2}, {"Dexamethason", "DEX", 7}};
    EXPECT_EQ(order(), expected);
    // The repeat finds AMX in the order and adds nothing, so the button may be pressed twice
    // without doubling a line.
    EXPECT_EQ(OrderBelowMinimum(s, "sklad", 11), 0);
    EXPECT_EQ(order(), expected);
    // By hand a code is refused whatever blanks surround it.
    EXPECT_EQ(AddOrderLine(s, "Amoxicilin", " AMX ", 3), OrderLineAdded::Duplicate);
    EXPECT_EQ(order(), expected);
}

// The address in the session is the key of an order, and it is read at each call. Changing it
// between calls is enough to act as another workstation.
TEST_F(PurchaseOrderTest, TwoWorkstationsKeepTheirOwnOrders) {
    s.Workstation.ClientIp = "10.0.0.1";
    ASSERT_TRUE(ClearOrder(s));
    ASSERT_EQ(AddOrderLine(s, "Amoxicilin", "AMX", 2), OrderLineAdded::Added);

    s.Workstation.ClientIp = "10.0.0.2";
    ASSERT_TRUE(ClearOrder(s));
    EXPECT_TRUE(order().isEmpty());
    ASSERT_EQ(AddOrderLine(s, "Amoxicilin", "AMX", 5), OrderLineAdded::Added);
    ASSERT_EQ(AddOrderLine(s, "Betadine", "BET", 1), OrderLineAdded::Added);
    // Both workstations hold a line AMX at this point. The change has to match the code and the
    // workstation, or the first order would show 9 packs as well.
    ASSERT_TRUE(SetOrderLinePacks(s, "AMX", 9));
    ASSERT_TRUE(DeleteOrderLine(s, "BET"));

    s.Workstation.ClientIp = "10.0.0.1";
    EXPECT_EQ(order(), QList<OrderLine>({{"Amoxicilin", "AMX", 2}}));
    // Clearing the first order must leave the second one standing, which the last comparison
    // checks.
    ASSERT_TRUE(ClearOrder(s));
    s.Workstation.ClientIp = "10.0.0.2";
    EXPECT_EQ(order(), QList<OrderLine>({{"Amoxicilin", "AMX", 9}}));
}

// The text file has fixed columns: 35 characters for the name, 12 for the code and 4 for the
// right-aligned count, with a blank between them. The lines come out by name, so the article added
// second is printed first.
TEST_F(PurchaseOrderTest, TheTextOrderNamesAKnownSupplierAndThePlaceOfKarmoIni) {
    ASSERT_TRUE(
        db().execute(Sql("UPDATE dodavatele SET adresa1 = 'Lékárenská 5', adresa2 = '602 00 Brno', "
                         "adresa4 = 'IČ 11' WHERE ID = 11")));
    ASSERT_EQ(AddOrderLine(s, "Žaludeční směs", "ZS1", 3), OrderLineAdded::Added);
    // The name is longer than its column and is cut after 35 characters, in the middle of its last
    // word, so that the code still starts under its heading.
    ASSERT_EQ(AddOrderLine(s, "Amoxicilin 500 mg tbl. pro psy a kočky", "AMX-500", 12),
              OrderLineAdded::Added);
    const QString body = QStringLiteral(
        "O B J E D N Á V K A  Z B O Ž Í\r\n"
        "název zboží                       kód dodavatele počet\r\n"
        "-----------------------------------+------------+----+\r\n"
        "Amoxicilin 500 mg tbl. pro psy a ko AMX-500        12\r\n"
        "Žaludeční směs                      ZS1             3\r\n"
        "\r\n");
    const QString signature =
        QStringLiteral("\r\n\t\t\t\t\t----------------------\r\n\t\t\t\t\t   razítko a podpis   \r\n");
    const QString file = t.paths().tempFolder() + "Objednavka.txt";

    // No Karmo.ini, a supplier the register does not hold.
    ASSERT_TRUE(WriteOrderText(s, 99));
    // An unknown supplier leaves out the whole address block rather than failing. The empty place
    // leaves its surrounding blanks behind, one before and two after, hence three between V and
    // the date.
    EXPECT_EQ(ReadAll(file), (body + "V   15.3.2026\r\n" + signature).toUtf8());

    ASSERT_TRUE(WriteAll(t.paths().iniFile(), "[Settings]\r\nMisto=Brno-Líšeň\r\n"));
    ASSERT_TRUE(WriteOrderText(s, 11));
    // The third address line has no value but keeps its row, which holds just the five tabs, so
    // the fourth does not move up.
    EXPECT_EQ(ReadAll(file),
              (QStringLiteral("\t\t\t\t\tAlfa Vet\r\n\t\t\t\t\tLékárenská 5\r\n\t\t\t\t\t602 00 Brno\r\n"
                              "\t\t\t\t\t\r\n\t\t\t\t\tIČ 11\r\n\r\n") +
               body + "V Brno-Líšeň  15.3.2026\r\n" + signature)
                  .toUtf8());
    // Writing the text gives no message by itself; the messages about saved files are expected
    // where SaveOrder runs.
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

// A dBASE table as its header describes it: the columns (name, type, width) and the records'
// values, trimmed.
struct OrderDbfTable {
    // An entry joins the name, the type letter and the width, as in "kod_zbo C12".
    QStringList columns;
    QList<QStringList> records;
};

// Decodes the table independently of the code that writes it. The header gives the record count at
// byte 4, its own length at 8 and the record length at 10, with the low byte first; the records
// follow directly after the header.
OrderDbfTable ReadOrderDbf(const QByteArray& bytes) {
    OrderDbfTable table;
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const int records = qFromLittleEndian<quint32>(bytes.constData() + 4);
    const int headerLength = u16(8);
    const int recordLength = u16(10);
    QList<int> widths;
    // Column descriptions take 32 bytes each, starting at byte 32, and end at a 0x0D byte. Two
    // columns and that byte would make a header of 32 + 64 + 1 = 97 bytes, where the bound already
    // stops the loop at 96.
    for (int at = 32; at + 32 <= headerLength && bytes[at] != '\x0D'; at += 32) {
        // Without the cast a width above 127 would turn negative where char is signed.
        const int width = static_cast<unsigned char>(bytes[at + 16]);
        // The name field is 11 bytes padded with zeros, so the part before the first zero is the
        // name.
        table.columns << QString::fromLatin1(bytes.mid(at, 11).split('\0').first()) + u' ' +
                             QLatin1Char(bytes[at + 11]) + QString::number(width);
        widths << width;
    }
    for (int r = 0; r < records; ++r) {
        // The 1 skips the deletion mark that opens a record and is counted in its length. Widths
        // 12 and 11 therefore make records of 24 bytes.
        int at = headerLength + r * recordLength + 1;
        QStringList values;
        for (int width : widths) {
            // Cutting comes before decoding because the widths count bytes; in Windows-1250 one
            // byte is one character, so no letter is split.
            values << DecodeCp1250(bytes.mid(at, width)).trimmed();
            at += width;
        }
        table.records << values;
    }
    return table;
}

// The lines are added out of order, and their names test Czech sorting: Č follows C, and Ch
// follows H. The codes carry a blank, accents and markup characters, which must reach the table
// unescaped.
TEST_F(PurchaseOrderTest, ADistributorGetsItsDbaseFileInTheOrderOfTheNames) {
    ASSERT_EQ(testing::AddSupplier(s, 568899, "Purus"), 568899);
    ASSERT_EQ(AddOrderLine(s, "Hořčík", "HOR 7", 1), OrderLineAdded::Added);
    ASSERT_EQ(AddOrderLine(s, "Chlorhexidin", "CHX&200", 12), OrderLineAdded::Added);
    ASSERT_EQ(AddOrderLine(s, "Čípky glycerinové", "ČÍP<1>", 10), OrderLineAdded::Added);
    ASSERT_EQ(AddOrderLine(s, "Cefalexin", "CEF-50", 2), OrderLineAdded::Added);
    const QString file = t.paths().tempFolder() + "Objednavka.dbf";

    // Another supplier gets none.
    EXPECT_TRUE(SaveDistributorOrder(s, 11));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(t.ui().messages.isEmpty());

    // The distributor's key does not open here: the file goes to the temp folder.
    ASSERT_TRUE(SaveDistributorOrder(s, 568899));
    const QByteArray bytes = ReadAll(file);
    EXPECT_EQ(bytes, ReadAll(ordertest::OrderFixture("order.dbf")));
    // The byte comparison covers everything but says little when it fails; the decoded columns and
    // records show which value differs.
    const OrderDbfTable table = ReadOrderDbf(bytes);
    EXPECT_EQ(table.columns, QStringList({"kod_zbo C12", "pocet N11"}));
    EXPECT_EQ(table.records,
              QList<QStringList>({{"CEF-50", "2"}, {"ČÍP<1>", "10"}, {"HOR 7", "1"}, {"CHX&200", "12"}}));
    EXPECT_EQ(t.ui().messageTexts(),
              QStringList{"Objednávka byla uložena do souboru " + QDir::toNativeSeparators(file)});
    EXPECT_TRUE(t.ui().startedPrograms.isEmpty());
}

TEST_F(PurchaseOrderTest, TheDistributorsProgramStartsWithItsArgumentsOnlyWhenItIsThere) {
    const QList<OrderLine> lines{{"Cefalexin", "CEF-50", 2}};
    // The folder name contains a blank, so the command below works only if its quotes are honoured
    // when it is split.
    const QString folder = t.home() + "/Purus app/";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + "purus";
    // The content does not matter, as the file just has to exist: the test interface notes the
    // start instead of running it.
    ASSERT_TRUE(WriteAll(program, "#!/bin/sh\n"));
    const QString target = folder + "Objednavka.DBF";

    ASSERT_TRUE(
        WriteDistributorOrder(s, lines, DistributorSettings{target, "\"" + program + "\" /import x.dbf"}));
    // The date is part of the table's bytes, so the expected bytes are built with the same fixed
    // day.
    EXPECT_EQ(ReadAll(target), OrderDbfBytes(lines, QDate(2026, 3, 15)));
    EXPECT_EQ(t.ui().startedPrograms, QList<QStringList>({{program, "/import", "x.dbf"}}));
    EXPECT_TRUE(t.ui().messages.isEmpty());

    // A program that is not there is not started; the file is saved all the same.
    ASSERT_TRUE(WriteDistributorOrder(s, lines, DistributorSettings{target, folder + "gone.exe /import"}));
    // The one entry is from the first call. When no program takes the file over, the user is told
    // where it was saved instead.
    EXPECT_EQ(t.ui().startedPrograms.size(), 1);
    EXPECT_EQ(t.ui().lastMessage(), "Objednávka byla uložena do souboru " + QDir::toNativeSeparators(target));

    // Only a dBASE table is written where another program's settings point.
    t.ui().messages.clear();
    // The command names a program that exists, so the refusal must come from the target's
    // extension and must also prevent the start.
    EXPECT_FALSE(WriteDistributorOrder(s, lines, DistributorSettings{folder + "autoexec.bat", program}));
    EXPECT_FALSE(QFile::exists(folder + "autoexec.bat"));
    EXPECT_EQ(t.ui().messageTexts(),
              QStringList{"Exportní soubor " + QDir::toNativeSeparators(folder + "autoexec.bat") +
                          " není tabulka dBASE (.dbf), objednávka do něj nebyla uložena."});

    // A target that cannot be replaced is left as it is.
    t.ui().messages.clear();
    // A folder that is not empty serves as the target because a file cannot take its place,
    // whatever rights the test runs with.
    const QString busy = folder + "busy.dbf";
    ASSERT_TRUE(QDir().mkpath(busy));
    ASSERT_TRUE(WriteAll(busy + "/inside", "x"));
    EXPECT_FALSE(WriteDistributorOrder(s, lines, DistributorSettings{busy, program}));
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Exportní soubor " + QDir::toNativeSeparators(busy) +
                                                 " je užíván jiným programem."});
    EXPECT_EQ(ReadAll(busy + "/inside"), "x");
    EXPECT_EQ(t.ui().startedPrograms.size(), 1);
}

// Prepares an order of two lines and an empty place for templates. Each test writes the templates
// it needs, so a missing one is simply not written.
class OrderPageTest : public OrderTest {
  protected:
    void SetUp() override {
        OrderTest::SetUp();
        // This code holds the characters HTML reserves and a letter outside Latin-1. Its line is
        // added first but sorts second, so the pages must list it second.
        ASSERT_EQ(AddOrderLine(s, "Chlorhexidin", "A<b>&\"č\"", 12), OrderLineAdded::Added);
        ASSERT_EQ(AddOrderLine(s, "Cefalexin", "CEF-50", 2), OrderLineAdded::Added);
        ASSERT_TRUE(QDir().mkpath(t.paths().templatesFolder()));
    }
    bool writeTemplate(const QString& name, const QByteArray& bytes) {
        return WriteAll(t.paths().templatesFolder() + name, bytes);
    }
    // Returns raw bytes, since decoding would hide a changed encoding or line ending.
    QByteArray page(const QString& name) { return ReadAll(t.paths().tempFolder() + name); }
    QString saved(const QString& name) {
        return "Objednávka byla uložena do souboru " +
               QDir::toNativeSeparators(t.paths().tempFolder() + name);
    }
};

TEST_F(OrderPageTest, BothPagesInsertTheEscapedLinesAfterTheMarkerAndKeepTheTemplatesBytes) {
    // The marker is in mixed case here and in capitals in the other template, so it must match
    // regardless of case. The line endings differ too, and the inserted lines have to take over
    // those of their template.
    ASSERT_TRUE(writeTemplate(
        "BasketTmp.htm",
        "<html>\r\n<form action=\"https://example.cz/kosik\">\r\n<!-- Vlastni Objednavka -->\r\n"
        "<input type=\"submit\">\r\n</form>\r\n</html>\r\n"));
    // Windows-1250 bytes and bare line feeds stay as they are.
    ASSERT_TRUE(writeTemplate("OfflineDeliveryTmp.htm",
                              "<title>Objedn\xE1vka</title>\n<!-- VLASTNI OBJEDNAVKA -->\n</form>"));
    SaveOrder(s, 11);

    // Fields are numbered by row and column, the code in column 1 and the packs in column 2, so
    // DATA.2.1 is the second article's code. The letter č becomes the number 269, which reads the
    // same in whatever encoding the template uses.
    EXPECT_EQ(page("Basket.htm"), QByteArray("<html>\r\n<form action=\"https://example.cz/kosik\">\r\n"
                                             "<!-- Vlastni Objednavka -->\r\n"
                                             "<input type=\"hidden\" name=\"RowsCount\" value=\"2\">\r\n"
                                             "<input type=\"hidden\" name=\"ColumnsCount\" value=\"2\">\r\n"
                                             "<INPUT name=DATA.1.1 type=hidden value=\"CEF-50\">\r\n"
                                             "<INPUT name=DATA.1.2 type=hidden value=\"2\">\r\n"
                                             "<INPUT name=DATA.2.1 type=hidden "
                                             "value=\"A&lt;b&gt;&amp;&quot;&#269;&quot;\">\r\n"
                                             "<INPUT name=DATA.2.2 type=hidden value=\"12\">\r\n"
                                             "<input type=\"hidden\" name=\"Date\" value=\"\">\r\n"
                                             "<input type=\"submit\">\r\n</form>\r\n</html>\r\n"));
    // This page carries codes without packs, numbered in one sequence, and has no column count or
    // date field.
    EXPECT_EQ(page("OfflineDelivery.htm"),
              QByteArray("<title>Objedn\xE1vka</title>\n<!-- VLASTNI OBJEDNAVKA -->\n"
                         "<input type=\"hidden\" name=\"RowsCount\" value=\"2\">\n"
                         "<INPUT name=DATA.1 type=hidden value=\"CEF-50\">\n"
                         "<INPUT name=DATA.2 type=hidden "
                         "value=\"A&lt;b&gt;&amp;&quot;&#269;&quot;\">\n"
                         "</form>"));
    // A supplier outside the distributor table: the text order and both pages, no dBASE file.
    EXPECT_TRUE(QFile::exists(t.paths().tempFolder() + "Objednavka.txt"));
    EXPECT_FALSE(QFile::exists(t.paths().tempFolder() + "Objednavka.dbf"));
    // The messages follow the order of writing: text, offline page, basket page.
    EXPECT_EQ(t.ui().messageTexts(),
              QStringList({saved("Objednavka.txt"), saved("OfflineDelivery.htm"), saved("Basket.htm")}));
}

TEST_F(OrderPageTest, AMissingTemplateOrOneWithoutItsMarkerLineGivesNoPage) {
    // The marker must be a whole line.
    ASSERT_TRUE(writeTemplate("BasketTmp.htm", "<form>\r\n <!-- VLASTNI OBJEDNAVKA -->\r\n</form>\r\n"));
    SaveOrder(s, 11);
    EXPECT_FALSE(QFile::exists(t.paths().tempFolder() + "Basket.htm"));
    EXPECT_FALSE(QFile::exists(t.paths().tempFolder() + "OfflineDelivery.htm"));
    // The offline template is missing and the basket template has an indented marker, so each
    // gives its own message. Neither failure stops the next step or takes back the text order.
    EXPECT_EQ(t.ui().messageTexts(), QStringList({saved("Objednavka.txt"), "Soubor šablony nenalezen!",
                                                  "Nesprávná šablona. Opravte soubor šablony."}));
}

}  // namespace
}  // namespace karmo
