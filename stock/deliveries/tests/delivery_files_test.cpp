/*
 * Tests the readers of delivery files and two text routines against fixture files and literal
 * inputs. Each reader takes the file's bytes, its path and an error string, and gives a
 * DeliveryFile or nothing; the text converter gives DOD bytes, which are then fed to the DOD
 * reader. Items are flattened to lines of text, so one comparison covers their fields and their
 * order. The failure cases compare the whole message, so a change to its wording must be made here
 * too.
 */
#include <gtest/gtest.h>

#include "core/routines/text_codec.h"
#include "stock/deliveries/tests/delivery_test_support.h"
#include "stock/routines/stock_routines.h"

namespace karmo {
namespace {

using deliverytest::DeliveryFixture;
using deliverytest::DeliveryFixtureBytes;

// An item as one line: position, supplier, code, name, delivered, expiry, batch, price, price with
// VAT, VAT, package, drug kind, withdrawal, PDK, EAN, registration code, operation code.
QString describedDeliveryItem(const DeliveryFileItem& i) {
    // The order of the fields is the format of the expected strings below, so a field added or
    // moved here changes all of them. An empty field leaves two bars side by side: "21|||0" is VAT
    // 21, no package, no drug kind and withdrawal 0. QString::number() drops trailing zeros, so a
    // price of 100.00 reads as 100.
    return QStringList{QString::number(i.position),
                       i.supplier,
                       i.supplierCode,
                       i.name,
                       QString::number(i.delivered),
                       i.expiry,
                       i.batch,
                       QString::number(i.price),
                       QString::number(i.priceWithVat),
                       QString::number(i.vat),
                       i.package,
                       i.drugKind,
                       QString::number(i.withdrawal),
                       i.pdk,
                       i.ean,
                       i.registrationCode,
                       i.operationCode}
        .join(u'|');
}

// The items of a file, a line of text each.
std::string describedDeliveryItems(const DeliveryFile& file) {
    QStringList items;
    for (const DeliveryFileItem& item : file.items)
        items.append(describedDeliveryItem(item));
    return items.join(u'\n').toStdString();
}

TEST(DeliveryFiles, DodFileGivesItsHeaderAndItemsUpToText) {
    struct Case {
        const char* file;
        QString supplier;
        QString document;
        QStringList items;
    };
    // The first item has position 2 in both files, as the header comes before it. In these
    // expected lines the registration code repeats the PDK and the operation code repeats the
    // batch, so an item without a batch, such as A400, has no operation code either.
    const Case cases[] = {
        // "CZ" and eight digits name the supplier by the digits; numbers that are none read as 0,
        // an expiry that is no date as none; a line without its last "|" loses its last field.
        {"good_vat_id.DOD",
         "00000011",
         "DL2024-17",
         {"2|00000011|A100|Amoxicilin 250 "
          "mg|3|31.12.2026|B123|100|121|21|||0|8590001|8590000000017|8590001|B123",
          "3|00000011|A200|Říčany \"USTÍ\" "
          "ž'|2.5|01.01.1900|B200|80.5|97.41|21|||0|8590002|8590000000024|8590002|B200",
          "4|00000011|A300|Betadine|0|01.01.1900|B300|0|0|21|||0|8590003||8590003|B300",
          "5|00000011|A400|Zdarma vzorek|0|01.01.2027||0|0|21|||0||||"}},
        {"good_number.DOD",
         "00000012",
         "77",
         {"2|00000012|D1|Dexa|4|30.04.2028|S1|12.5|15.13|21|||0||8590000000055||S1",
          "3|00000012|D2|Septonex|1|01.01.2028||7|8.47|21|||0||8590000000062||"}},
    };
    for (const Case& c : cases) {
        QString error;
        const auto file = DodDeliveryFile(DeliveryFixtureBytes(c.file), DeliveryFixture(c.file), &error);
        // Stops the test at once, since the checks after it dereference `file`; the reader's own
        // message is printed to show why it refused the file.
        ASSERT_TRUE(file) << c.file << ": " << error.toStdString();
        EXPECT_EQ(file->supplier, c.supplier) << c.file;
        EXPECT_EQ(file->document, c.document) << c.file;
        EXPECT_EQ(describedDeliveryItems(*file), c.items.join(u'\n').toStdString()) << c.file;
        EXPECT_TRUE(file->leftOut.isEmpty()) << c.file;
    }
}

TEST(DeliveryFiles, TextDeliveryBecomesTheDodFileByteForByte) {
    QString error;
    const auto dod = ConvertTextDeliveryToDod(DeliveryFixtureBytes("delivery.TXT"), "delivery.TXT", &error);
    ASSERT_TRUE(dod) << error.toStdString();
    // Compares raw bytes, so a difference in encoding, padding or line ends fails here even if the
    // reader below would accept it.
    EXPECT_EQ(*dod, DeliveryFixtureBytes("delivery_from_txt.DOD"));

    // The DOD reader finds the supplier in it and reads the names as code page 852.
    const auto file = DodDeliveryFile(*dod, "dodavka.DOD", &error);
    ASSERT_TRUE(file) << error.toStdString();
    EXPECT_EQ(file->supplier, "00000011");
    EXPECT_EQ(file->document, "DL000042");
    EXPECT_EQ(describedDeliveryItems(*file),
              "2|00000011|A100|Amoxicilin 250 mg|3|31.12.2026|B123|100|121|21|||0||||B123\n"
              "3|00000011|A200|Říčany USTÍ|2|01.01.1900||80.5|88.6|10|||0||||\n"
              "4|00000011|A300|Krátký řádek|1|01.01.1900||10|12.1|21|||0||||");
}

TEST(DeliveryFiles, DbfFileGivesItsRecordsInNameAndPriceOrder) {
    QString error;
    const auto file =
        DbfDeliveryFile(DeliveryFixtureBytes("F2024001.dbf"), DeliveryFixture("F2024001.dbf"), &error);
    ASSERT_TRUE(file) << error.toStdString();
    // The first record in that order names the supplier; each record keeps its own.
    EXPECT_EQ(file->supplier, "11");
    EXPECT_EQ(file->document, "F2024001");
    // Items of the same name come with the higher price first: 120 stands before 90 for
    // Amoxicilin. "Čípky" falls between "Betadine" and "Dexa", which a comparison by character
    // code would not give. The position is not renumbered after sorting, hence 3, 2, 1, 5, 6;
    // position 4 is in neither the items nor the list of records left out.
    EXPECT_EQ(describedDeliveryItems(*file),
              "3|11|A101|Amoxicilin 250 mg|1|01.01.1900|B124|120|145.2|21|||14||||\n"
              "2|11|A100|Amoxicilin 250 mg|3|15.01.2027|B123|90|108.9|21|||0||||\n"
              "1|11|B100|Betadine|2|31.12.2026|S1|50|60.5|21|100 ml|2|0|1234567|8590000000048|REG001|OP1\n"
              "5|11|C1|Čípky `dětské´ \"malé\"|4|01.10.2026||10|12.1|21|||0||||\n"
              "6|12|D1|Dexa|1|30.04.2028|S7|12.5|15.13|21|||0||||");
    // One bad record does not refuse the file: it is left out and described with its number, its
    // name and the reason.
    EXPECT_EQ(file->leftOut, QStringList{"záznam 7 (Špatné datum): expirace není datum"});

    const auto named =
        DbfDeliveryFile(DeliveryFixtureBytes("DODAVKA.DBF"), DeliveryFixture("DODAVKA.DBF"), &error);
    ASSERT_TRUE(named) << error.toStdString();
    // The document of F2024001.dbf equals its base name, whereas DODAVKA.DBF gives an empty
    // document and is still read.
    EXPECT_EQ(named->document, "");
    EXPECT_EQ(named->items.size(), 2);
}

TEST(DeliveryFiles, AFileThatDoesNotHoldTogetherIsRefusedWithOneMessage) {
    enum Reader { Dod, Dbf, Text };
    struct Case {
        QString file;
        QByteArray bytes;
        Reader reader;
        QString message;
    };
    QByteArray deletedOnly = DeliveryFixtureBytes("DODAVKA.DBF");
    // A dBASE header has 32 bytes, then 32 for each of the 16 columns and one closing byte: 32 +
    // 512 + 1 = 545, the offset of the first record.
    const int firstRecord = 32 + 32 * 16 + 1;
    // One byte for the deletion mark and then the widths of the 16 columns, 203 bytes together, so
    // the second record starts at 545 + 203 = 748. A change to the columns of the fixture must be
    // repeated here, or the marks land inside the data.
    const int recordLength = 1 + 8 + 12 + 55 + 8 + 8 + 20 + 10 + 10 + 5 + 15 + 1 + 4 + 7 + 13 + 6 + 20;
    // An asterisk in the first byte marks a dBASE record as deleted. DODAVKA.DBF gives two items
    // as it stands, so marking both records leaves a well-formed table with nothing to deliver.
    deletedOnly[firstRecord] = '*';
    deletedOnly[firstRecord + recordLength] = '*';
    const Case cases[] = {
        {"empty.DOD", {}, Dod, "Soubor dodávky empty.DOD je prázdný."},
        {"garbage.DOD", {}, Dod, "Soubor dodávky garbage.DOD není textový soubor (řádek 1)."},
        {"header_only.DOD", {}, Dod, "Soubor dodávky header_only.DOD neobsahuje žádnou položku."},
        {"bez_hlavicky.DOD", "bez oddělovačů\r\n|1|\r\n", Dod,
         "Soubor dodávky bez_hlavicky.DOD nemá hlavičku dodávky (řádek 1)."},
        {"truncated.dbf",
         {},
         Dbf,
         "Soubor dodávky truncated.dbf není čitelná tabulka dBASE: hlavička uvádí délku 545 bajtů, soubor "
         "jich "
         "má jen 200."},
        {"count_beyond.dbf",
         {},
         Dbf,
         "Soubor dodávky count_beyond.dbf není čitelná tabulka dBASE: hlavička uvádí 1000 záznamů, soubor "
         "jich "
         "obsahuje jen 7."},
        {"missing_columns.dbf", {}, Dbf, "V souboru dodávky missing_columns.dbf chybí sloupce: cena, ean."},
        {"garbage.dbf",
         {},
         Dbf,
         "Soubor dodávky garbage.dbf není čitelná tabulka dBASE: hlavička uvádí délku 15689 bajtů, "
         "soubor jich má jen 700."},
        {"smazane.dbf", deletedOnly, Dbf, "Soubor dodávky smazane.dbf neobsahuje žádnou položku."},
        {"prazdny.TXT", "\r\n  \r\n", Text, "Soubor dodávky prazdny.TXT je prázdný."},
        {"hlavicka.TXT", "00000011\r\n", Text, "Soubor dodávky hlavicka.TXT neobsahuje žádnou položku."},
        {"svislice.TXT", "00000011\r\n             A1 | název\r\n", Text,
         "Soubor dodávky svislice.TXT obsahuje na řádku 2 znak \"|\"."},
    };
    for (const Case& c : cases) {
        // A case with {} has null bytes and takes the fixture of its name, while the others bring
        // their content with them. The test is isNull() and not isEmpty(), so a case could also
        // supply empty content of its own.
        const QByteArray bytes = c.bytes.isNull() ? DeliveryFixtureBytes(c.file) : c.bytes;
        // The folder need not exist, because the readers are given the bytes. It shows that the
        // messages name the file without its folder.
        const QString path = QStringLiteral("/nikde/") + c.file;
        QString error;
        // Starts as true, so that a case whose reader is not handled by the switch fails instead
        // of passing as refused.
        bool read = true;
        switch (c.reader) {
            case Dod:
                read = DodDeliveryFile(bytes, path, &error).has_value();
                break;
            case Dbf:
                read = DbfDeliveryFile(bytes, path, &error).has_value();
                break;
            case Text:
                read = ConvertTextDeliveryToDod(bytes, path, &error).has_value();
                break;
        }
        EXPECT_FALSE(read) << c.file.toStdString();
        EXPECT_EQ(error, c.message) << c.file.toStdString();
    }
}

TEST(DeliveryFiles, ADeliveryFileLargerThanAnyDeliveryIsNotRead) {
    QTemporaryDir folder;
    const QString path = folder.filePath("velka.DOD");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size that must be refused. Resizing sets the length
    // without the test having to build that much content.
    ASSERT_TRUE(file.resize(kMaxDeliveryFileSize + 1));
    file.close();
    QString error;
    EXPECT_FALSE(ReadDeliveryFileBytes(path, &error));
    EXPECT_EQ(error, "Soubor dodávky velka.DOD je příliš velký na dodávku.");
}

TEST(StockRoutines, Cp852TextBecomesWindows1250) {
    // The box drawing case splits its literal after \x7F because a hex escape takes in every hex
    // digit that follows, and the letter "a" would become part of it.
    const std::pair<QByteArray, QString> cases[] = {
        {"\xFC\xA1\x9F\x61\x6E\x79", "Říčany"},
        // The capital U with ring becomes a plain U.
        {"\xDE\x53\x54\xD6", "USTÍ"},
        {"\xA7\x6C\x75\x9C\x6F\x75\x9F\x6B\xEC\x20\x6B\x85\xE5", "žluťoučký kůň"},
        // Letters of the neighbours' languages that both code pages hold.
        {"\x4D\x81\x6C\x6C\x65\x72 \x96\x93\x84", "Müller ľôä"},
        // Box drawing, the caron sign and byte 127 vanish; control bytes below 127 stay.
        {"\xC4\xB3\xF3\x7F"
         "a\tb\r\n",
         "a\tb\r\n"},
        {"", ""},
    };
    for (const auto& [cp852, text] : cases)
        EXPECT_EQ(ConvertCp852ToCp1250(cp852), EncodeCp1250(text)) << text.toStdString();
}

TEST(StockRoutines, SanitizeDateTextKeepsOnlyDates) {
    // A valid date comes back exactly as typed, without added zeros: "5.3.2024" stays so. The day
    // must exist in its year, so 29.02.2024 passes and 29.02.2023 does not, and the year needs
    // four digits. Everything else, empty text included, becomes 01.01.1900, the same date the
    // file readers above give for an absent expiry.
    const std::pair<QString, QString> cases[] = {
        {"5.3.2024", "5.3.2024"}, {"05.03.2024", "05.03.2024"}, {"29.02.2024", "29.02.2024"},
        {"", "01.01.1900"},       {"31.02.2024", "01.01.1900"}, {"abc", "01.01.1900"},
        {"5.3.24", "01.01.1900"}, {"2024-03-05", "01.01.1900"}, {"29.02.2023", "01.01.1900"},
    };
    for (const auto& [text, sanitized] : cases)
        EXPECT_EQ(SanitizeDateText(text), sanitized) << text.toStdString();
}

}  // namespace
}  // namespace karmo
