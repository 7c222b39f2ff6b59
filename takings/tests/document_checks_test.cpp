/*
 * Checks the document lists, the lookup by number and the referrers' calculations against a small
 * database filled by hand. The fixture's constructor sets the user, his right and the selected
 * patient; journal() then adds four documents whose differences decide which output each of them
 * enters. The referrer tests build on the same fixture but fill in cases and visits in place of
 * documents. A test queues its answers in ui(), calls a menu handler or a line builder, and
 * compares the text, the workbook cells, the message and the opened path. The answers have to be
 * queued first, because the handler asks for them while it runs.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/base/session.h"
#include "core/output/spreadsheet_reader.h"
#include "core/users/user_rights.h"
#include "takings/document_checks.h"
#include "takings/takings_menu.h"
#include "takings/tests/takings_support.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

// Puts CRLF after every line, the last one included, so the expected text ends with a line break
// just as the written file does.
QString dctCrlf(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + "\r\n";
    return text;
}

// The documents of Petr Dvořák and of another owner, and the cases of two referring vets (and of
// one whose name differs only in case) with their visits in March 2026 and around it.
class DocumentChecksTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // The practice comes without its ready-made visit, so the visits and documents the
    // expectations count are the ones added here.
    DocumentChecksTest() : PracticeFixture({.withVisit = false}) {
        s.CurrentUser.UserId = AdministratorId(s);
        s.CurrentUser.Rights = RightAccounting;
        anna = AddUser(s, {.name = "Anna"});
        selectPatient(patient);
    }

    // Inserts the document and then sets its amounts by the new id. Because the function returns a
    // value, its check has to be EXPECT_TRUE: the ASSERT_ macros leave with a bare return and
    // would not compile here. A failed update is reported and the test runs on.
    int doc(const QString& number, const QString& kind, const QString& form, const QDateTime& posted, int animal,
            int ownerId, double toPay, double paid, double base0, int user) {
        const int id = AddDocument(s, {.number = number,
                                       .kind = kind,
                                       .paymentForm = form,
                                       .issued = posted,
                                       .patient = animal,
                                       .owner = ownerId,
                                       .user = user});
        // zaklad0 decides about the zero-rate list: a document with 0 in it stays out of that list
        // even when it has a sum to pay.
        EXPECT_TRUE(db().execute(Sql("UPDATE uhrady SET kuhrade = :k, uhrada = :u, zaklad0 = :z WHERE id = :id")
                                     .bind("k", toPay)
                                     .bind("u", paid)
                                     .bind("z", base0)
                                     .bind("id", id)));
        return id;
    }
    // To be called once per test and before the output is made; a second call would insert the
    // same four numbers again. Tests that need an empty journal first, such as the zero-rate one,
    // call it halfway through.
    void journal() {
        other = AddOwner(s, {.surname = "Procházka", .firstName = "Karel"});
        const int rex = AddPatient(s, {.owner = other, .name = "Rex", .species = "pes", .breed = "boxer"});
        // The owner is passed as 0, yet the document is listed under the owner of its patient. Its
        // zero-rate base is 0, which keeps it out of the zero-rate list. The time 9:05:07 shows
        // that the parts are printed with two digits, as 09:05:07.
        doc("H26000001", "F", "hotově", QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)), patient, 0, 1210.5, 1210.5,
            0, anna);
        doc("K26000002", "P", "kartou", QDateTime(QDate(2026, 3, 20), QTime(17, 0)), patient, 0, 99, 99, 99,
            s.CurrentUser.UserId);
        // Patient 0 with an owner given makes the collective invoice. Its owner and its base of
        // 500 would otherwise qualify it for both lists, so its absence from them comes from the
        // missing patient.
        doc("F26000003", "F", "převodem", QDateTime(QDate(2026, 2, 1), QTime(8, 0)), 0, owner, 500, 0, 500, anna);
        // The sum of 350.04 differs from the base of 350 on purpose of the comparison: the list
        // selects by the base but prints 350,04, the amount with VAT.
        doc("H26000004", "F", "hotově", QDateTime(QDate(2026, 3, 5), QTime(8, 0)), rex, 0, 350.04, 350.04, 350,
            anna);
    }

    // Both are database ids. anna is valid from the constructor on, other stays 0 until journal()
    // has run.
    int anna = 0, other = 0;
};

// "Seznam dokladů majitele": the owner's documents newest first, byte for byte; a collective
// invoice without a patient is not among them.
TEST_F(DocumentChecksTest, TheOwnersDocumentsByteForByte) {
    journal();
    DokladyMajiteleClick(c);
    // The name is appended without a separator, so this relies on tempFolder() ending in one.
    const QString path = t.paths().tempFolder() + "sestava.txt";
    // Two of the four documents remain, 20 March above 2 March; the one for Rex belongs to the
    // other owner. The name of the user is padded to 20 characters, so these lines end in blanks
    // that count in the comparison.
    EXPECT_EQ(QString::fromUtf8(ReadAll(path)),
              dctCrlf({"", "Seznam dokladů: Petr Dvořák, Dlouhá 12, Brno", QString(45, u'-'), "",
                       "doklad       typ zaúčtováno          forma    pacient              k uhrade uhrada   zaúčtoval",
                       "------------+---+-------------------+--------+--------------------+--------+--------+-------"
                       "-------------|",
                       "K26000002     P  20.03.2026 17:00:00 kartou   pes bígl Bety           99,00    99,00 " +
                           QString("Administrátor").leftJustified(20),
                       "H26000001     F  02.03.2026 09:05:07 hotově   pes bígl Bety         1210,50  1210,50 " +
                           QString("Anna").leftJustified(20)}));
    // The message shows the path with the separators of the platform, while the opened file is
    // recorded with Qt's forward slashes. On Windows the two texts differ.
    EXPECT_EQ(ui().lastMessage(), "Seznam dokladů byl uložen do souboru " + QDir::toNativeSeparators(path));
    EXPECT_EQ(ui().openedFiles.last(), path);
}

// "Kontrola dokladů": the documents with a zero-rate base, with the VAT payer's remark for some and
// for none, and without a remark for a practice that is no VAT payer.
TEST_F(DocumentChecksTest, TheZeroRateCheckForAVatPayerAndNot) {
    // Shared by the three expectations below: the heading is the same with and without documents,
    // and for a practice that pays VAT or does not.
    const QStringList head = {
        "", "Seznam dokladů s vykázanou nulovou sazbou DPH", QString(45, u'-'), "",
        "doklad       typ zaúčtováno          forma    majitel              pacient            uhrada s DPH   zaúčtoval",
        "------------+---+-------------------+--------+--------------------+--------------------+--------+--------"
        "------------|"};
    s.CurrentUser.PracticeVatPayer = true;
    // The journal is still empty here, so the payer gets the sentence saying that there is no such
    // document, set off by a line holding one blank.
    auto lines = ZeroRateDocumentLines(s);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, head + QStringList({" ", " Žádný doklad neni zaúčtován s nulovou sazbou DPH."}));

    journal();
    // Documents of both owners are listed, as this check is not tied to the selected patient.
    // H26000004 of 5 March stands before K26000002 of 20 March, whereas the owner's list has the
    // later date on top.
    const QStringList documents = {
        "H26000004     F  05.03.2026 08:00:00 hotově   Procházka Karel      pes boxer Rex          350,04 " +
            QString("Anna").leftJustified(20),
        "K26000002     P  20.03.2026 17:00:00 kartou   Dvořák Petr          pes bígl Bety           99,00 " +
            QString("Administrátor").leftJustified(20)};
    lines = ZeroRateDocumentLines(s);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, head + documents +
                          QStringList({" ", "Doklady kromě zahraničních fakturací bez DPH a příspěvků na státní zakázku",
                                       "jsou zřejmě špatně zaúčtovány. Zkontrolujte je, popř. zrušte jejich "
                                       "zaúčtováni,",
                                       "opravte sazbu DPH a zaúčtujte s datem, časem a číslem původního dokladu."}));

    // The same documents are printed for a practice that is no VAT payer, but the four closing
    // lines are gone. This time the output goes through the menu handler and the file, which
    // covers the writing as well.
    s.CurrentUser.PracticeVatPayer = false;
    KontrolaDokladuClick(c);
    EXPECT_EQ(QString::fromUtf8(ReadAll(t.paths().tempFolder() + "sestava.txt")), dctCrlf(head + documents));
}

// "Dohledání dokladu dle čísla": found, not found, a number with a quote in it, a collective invoice
// that the lookup cannot find, and a cancelled box.
TEST_F(DocumentChecksTest, TheLookupFoundAndNotFound) {
    journal();
    // H2600000 is H26000001 without its last digit, so a lookup by prefix would wrongly find a
    // document. The number with quotes has to be compared as plain text and to come back unchanged
    // in the message; read as part of the statement, it would break it or match other documents.
    // The found text names the patient by species and breed, without Bety's name.
    const struct {
        QString typed, message;
    } cases[] = {
        {"H26000001",
         "Doklad: H26000001\r\nvystaven: 02.03.2026\r\nna částku:  1210,50\r\ns platbou: hotově\r\n"
         "klientovi: Petr Dvořák, Dlouhá 12, Brno\r\nna pacienta: pes bígl\r\n"
         "Podrobnosti popř. duplikát naleznete v seznamu dokladů za období\r\n"
         "zahrnujícím datum vystavení dokladu."},
        {"H2600000", "Doklad H2600000 nenalezen."},
        {"H\"26' OR 1=1", "Doklad H\"26' OR 1=1 nenalezen."},
        {"F26000003", "Doklad F26000003 nenalezen."},
    };
    // One input is queued for each call, so the cases stay independent and lastMessage() belongs
    // to the number just typed.
    for (const auto& k : cases) {
        ui().inputs.push_back(k.typed);
        DohledaniDokladuClick(c);
        EXPECT_EQ(ui().lastMessage(), k.message);
    }
    // The messages of the loop are cleared first, otherwise the check for an empty list could not
    // show that cancelling stays silent.
    ui().messages.clear();
    ui().inputs.push_back(std::nullopt);
    DohledaniDokladuClick(c);
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// The referrers' cases and visits of March 2026.
class ReferrerCalculationsTest : public DocumentChecksTest {
  protected:
    // The base class has already run, so anna, the administrator and the accounting right are in
    // place; journal() is not called and no documents exist. The practice is made a VAT payer
    // because the detailed text ends with the VAT note.
    ReferrerCalculationsTest() {
        s.CurrentUser.PracticeVatPayer = true;
        const int o2 = AddOwner(s, {.surname = "Procházka", .firstName = "Karel"});
        const int rex = AddPatient(s, {.owner = o2, .name = "Rex", .species = "pes", .breed = "boxer",
                                       .sex = "pes", .birthDate = QDate(2019, 5, 1)});
        const int bety = patient;
        // The patient column prints sex and year of birth, so Bety needs both: with these values
        // she appears as "pes bígl fena 2020".
        EXPECT_TRUE(db().execute(Sql("UPDATE pacient SET pohlavi = 'fena', dt_nar = :d WHERE id = :id")
                                          .bind("d", QDateTime(QDate(2020, 1, 2), QTime(0, 0)))
                                          .bind("id", bety)));
        // MVDr. Malý: Rex's case (three visits, one in April) and Bety's closed case; Bety's second
        // case has all its visits in February.
        const int c1 = AddCase(s, {.patient = rex, .name = "fraktura", .referent = "MVDr. Malý"});
        // The name is longer than its column of 25 characters and is cut to "otitis externa
        // chronica b". The case is closed within March and is still listed, with its closing date
        // in the last column.
        const int c2 = AddCase(s, {.patient = bety, .name = "otitis externa chronica bilateralis",
                                   .closed = QDate(2026, 3, 20), .referent = "MVDr. Malý"});
        const int c3 = AddCase(s, {.patient = bety, .name = "zánět", .referent = "MVDr. Malý"});
        // Differs from the other referrer in letter case alone. The outputs keep the two apart, so
        // neither grouping nor selection may ignore case.
        const int c4 = AddCase(s, {.patient = bety, .name = "kulhání", .referent = "mvdr. malý"});
        // Without a referrer the case belongs to no group; its visit of 80 on 12 March appears in
        // neither the text nor the workbook.
        const int c5 = AddCase(s, {.patient = rex, .name = "bez referenta"});
        const int c6 = AddCase(s, {.patient = rex, .name = "alergie", .referent = "MVDr. Adam"});
        // The first and the last day of the period both count, 1 April does not. The visit of 31
        // March is at ten in the morning, so an upper bound at midnight on that day would lose it.
        visit(c1, QDate(2026, 3, 1), 1000.04, 200, 700, 100.04);
        visit(c1, QDate(2026, 3, 31), 500, 0, 500, 0);
        visit(c1, QDate(2026, 4, 1), 9999, 0, 9999, 0);
        visit(c2, QDate(2026, 3, 10), 333.33, 33.33, 300, 0);
        visit(c3, QDate(2026, 2, 28), 777, 0, 777, 0);
        visit(c4, QDate(2026, 3, 11), 50, 50, 0, 0);
        visit(c5, QDate(2026, 3, 12), 80, 0, 80, 0);
        visit(c6, QDate(2026, 3, 12), 120, 0, 0, 120);
        visit(c6, QDate(2026, 3, 13), 130, 0, 130, 0);
    }

    // Mind the order of the amounts: the total comes first, then drugs, services and materials.
    // The total is stored as given and not added up here, so the caller keeps it equal to the
    // three parts, as in 1000.04 = 200 + 700 + 100.04.
    void visit(int caseId, const QDate& day, double total, double drugs, double services, double materials) {
        AddVisit(s, {.caseId = caseId, .at = QDateTime(day, QTime(10, 0)), .services = services, .drugs = drugs,
                     .materials = materials, .total = total});
    }
};

// The detailed calculation byte for byte: a group per referrer (the one differing in case apart),
// its cases by id with their visits of the period, the totals rounded to tenths, the VAT note.
TEST_F(ReferrerCalculationsTest, TheDetailedTextByteForByte) {
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    miReferentiTXTClick(c);
    const QString path = t.paths().tempFolder() + "sestava.txt";
    // Builds one case line by the column widths 3, 25, 20, 40, 3 and 10. The three text columns
    // are cut when too long; the count and the closing date are not, so a longer value would push
    // the line out. The case number starts again at 1 for each referrer.
    auto caseLine = [](int n, const QString& dg, const QString& owner, const QString& animal, const QString& count,
                       const QString& closed) {
        return QString::asprintf("%3d", n) + " " + dg.leftJustified(25, u' ', true) + " " +
               owner.leftJustified(20, u' ', true) + " " + animal.leftJustified(40, u' ', true) + " " +
               count.rightJustified(3) + " " + closed.rightJustified(10);
    };
    // Rounding happens after adding up. For the last group 1000.04 + 500 + 333.33 = 1833.37 gives
    // 1833,40, while rounding each visit first would give 1833,30. The case with visits in
    // February alone is left out and takes no number. A line with one blank closes each group and
    // one more precedes the VAT note.
    EXPECT_EQ(QString::fromUtf8(ReadAll(path)),
              dctCrlf({"", "Kalkulace referentů za období 01.03.2026 - 31.03.2026", QString(53, u'-'), "",
                       "referent",
                       "č.  dg.                       majitel              pacient                                návštěv "
                       "uzavřeno",
                       "---+-------------------------+--------------------+----------------------------------------+---+"
                       "----------|",
                       "MVDr. Adam", caseLine(1, "alergie", "Procházka Karel", "pes boxer pes 2019", "2", ""),
                       "celkem:   250,00  léky:     0,00  úkony:   130,00  ostatní:   120,00", " ",
                       // The Czech order puts the small letters first.
                       "mvdr. malý", caseLine(1, "kulhání", "Dvořák Petr", "pes bígl fena 2020", "1", ""),
                       "celkem:    50,00  léky:    50,00  úkony:     0,00  ostatní:     0,00", " ",
                       "MVDr. Malý", caseLine(1, "fraktura", "Procházka Karel", "pes boxer pes 2019", "2", ""),
                       caseLine(2, "otitis externa chronica b", "Dvořák Petr", "pes bígl fena 2020", "1",
                                "20.03.2026"),
                       "celkem:  1833,40  léky:   233,30  úkony:  1500,00  ostatní:   100,00", " ", " ",
                       " Kalkulace je v cenách bez DPH."}));
    EXPECT_EQ(ui().lastMessage(), "Kalkulace referentů byla uložena do souboru " + QDir::toNativeSeparators(path));
    EXPECT_EQ(ui().openedFiles.last(), path);
}

// The statistics cell by cell: each referrer's clients counted once however many cases and
// visits they brought, the visits of the period and their sums.
TEST_F(ReferrerCalculationsTest, TheStatisticsCellByCell) {
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    miReferentiXLSClick(c);
    QString error;
    const QString path = QDir(s.paths.tempFolder()).filePath("sestava.xlsx");
    const auto sheets = ReadSpreadsheet(path, &error);
    ASSERT_TRUE(sheets) << error.toStdString();
    const SpreadsheetSheet& sheet = sheets->first();
    // The workbook keeps the exact sums, 1833.37 and 233.33, where the text rounds to tenths. The
    // last referrer has 2 clients from 3 visits, and the first has 1 client although he came
    // twice.
    const QList<QStringList> rows = {
        {"Statistika referentů za období: 01.03.2026 - 31.03.2026", "", "", "", "", "", ""},
        {"referent", "klienti", "návštěvy", "celkem", "léky", "úkony", "materiál"},
        {"MVDr. Adam", "1", "2", "250", "0", "130", "120"},
        {"mvdr. malý", "1", "1", "50", "50", "0", "0"},
        {"MVDr. Malý", "2", "3", "1833.37", "233.33", "1500", "100.04"},
    };
    // The row count shows that nothing follows the last referrer: no totals and, even for a VAT
    // payer, no note.
    EXPECT_EQ(sheet.rowCount, rows.size());
    for (int r = 0; r < rows.size(); ++r)
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(sheet.text(r, k), rows[r][k]) << r << "," << k;
    EXPECT_EQ(sheet.columnWidth(0), 30);
    EXPECT_EQ(ui().openedFiles.last(), path);
}

// A per-case statement that fails ends the detailed calculation: an error, and no file written or
// opened; a failing statistics statement writes no workbook.
TEST_F(ReferrerCalculationsTest, AFailingStatementEndsTheOutput) {
    // With this column gone, the statements that add up the materials of the visits fail, although
    // the tables and their rows are still there.
    ASSERT_TRUE(db().execute(Sql("ALTER TABLE navsteva DROP C_PZT")));
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    miReferentiTXTClick(c);
    // One message although there are several referrers and cases: the output stops at the first
    // failure and does not go on to report each further one. The messages are not cleared, so the
    // second handler brings the number to 2.
    EXPECT_EQ(ui().messages.size(), 1);
    EXPECT_FALSE(QFile::exists(t.paths().tempFolder() + "sestava.txt"));
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    miReferentiXLSClick(c);
    EXPECT_EQ(ui().messages.size(), 2);
    EXPECT_FALSE(QFile::exists(t.paths().tempFolder() + "sestava.xlsx"));
    EXPECT_TRUE(ui().openedFiles.isEmpty());
    // The busy state has to be left on the failing path too, as often as it was entered.
    EXPECT_EQ(ui().busyDepth, 0);
}

}  // namespace
}  // namespace karmo
