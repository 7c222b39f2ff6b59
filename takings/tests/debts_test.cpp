/*
 * Checks the debtor lists, the debt checks, the invoicing history and the reminder letters by
 * running their menu handlers on six documents of three owners and comparing the output as text.
 * Printed lists are caught from the preview as page elements; the others are read back from the
 * temp folder. The history and the letters work on the session's current owner, so selectOwner
 * comes before them. The debtor list takes an owner's credit while the other items count from the
 * rows of `uhrady`, so one owner has different debts: Adámek owes 150.50 by credit, 50 in the debt
 * check and 550 in his history.
 */
#include <gtest/gtest.h>

#include "core/output/spreadsheet_reader.h"
#include "core/routines/text_codec.h"
#include "core/users/user_rights.h"
#include "takings/debts.h"
#include "takings/takings_menu.h"
#include "takings/tests/takings_support.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

// A small journal of three owners besides the practice's own:
//   Adámek (credit -150.50): an invoice paid, a transfer invoice not marked paid, a card invoice
//                            paid in part;
//   Bartoš (no post code, credit 0): an invoice paid in part and a receipt that makes it up;
//   Cibulka (credit -20): an invoice paid from his advance.
class DebtsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    DebtsTest() : PracticeFixture({.withVisit = false}) {
        s.CurrentUser.PracticeName = "Veterina Brno";
        s.CurrentUser.PracticeStreet = "Školní 5";
        s.CurrentUser.PracticeStreet2 = "602 00 Brno";
        s.CurrentUser.PracticePhone = "541 000 000";
        s.CurrentUser.UserName = "MVDr. Malá";
        // The id has to be set before the UPDATE below, which names the user by it.
        s.CurrentUser.UserId = AdministratorId(s);
        s.ReportImprint = "Karmo";
        // The name in the table differs from the session's "MVDr. Malá", so the outputs show which
        // one they use: the lists print "Malá" as the issuer, the letter's <doktor> gives "MVDr.
        // Malá".
        db().execute(Sql("UPDATE users SET jmeno = 'Malá' WHERE id = :id").bind("id", s.CurrentUser.UserId));
        adamek = AddOwner(s, {.surname = "Adámek",
                              .firstName = "Karel",
                              .street = "Hlavní",
                              .houseNo = "1",
                              .phone = "541 111",
                              .credit = -150.5});
        // The missing post code tests the joining of the address: the debt check prints two spaces
        // before the town, the reminder just one.
        bartos = AddOwner(s, {.surname = "Bartoš",
                              .firstName = "Jan",
                              .title = "Ing.",
                              .street = "Lipová",
                              .houseNo = "3",
                              .postCode = "",
                              .town = "Tišnov"});
        // No address is given, so the fixture's default, Dlouhá 12, 602 00 Brno, appears in the
        // outputs.
        cibulka = AddOwner(s, {.surname = "Cibulka", .firstName = "Ota", .credit = -20});
        journal(adamek, "H26000001", "F", "hotově", 1, 1000, 1000, 0, true);
        journal(adamek, "F26000001", "F", "převodem", 2, 500, 500, 0, false);
        journal(adamek, "K26000001", "F", "kartou", 6, 250, 200, 0, true);
        journal(bartos, "H26000002", "F", "hotově", 3, 800, 600, 0, true);
        journal(bartos, "H26000003", "S", "hotově", 4, 0, 200, 0, true);
        journal(cibulka, "H26000004", "F", "hotově", 5, 300, 0, 300, true);
    }

    // Adds a document issued at 9:00 on the given day of March 2026 and then sets its amounts and
    // its paid mark. `paidFlag` is independent of the amounts, so a document can be paid in full
    // and not marked, like F26000001, or marked and paid short, like K26000001.
    void journal(int ownerId, const QString& number, const QString& kind, const QString& form, int day,
                 double toPay, double paid, double advance, bool paidFlag) {
        const QDateTime at(QDate(2026, 3, day), QTime(9, 0));
        const int id = AddDocument(s, {.number = number,
                                       .kind = kind,
                                       .paymentForm = form,
                                       .issued = at,
                                       .owner = ownerId,
                                       .total = toPay});
        // An invoice falls due 14 days after its issue, so 2 March gives 16 March. A receipt, kind
        // S, gets a null date, which the letter prints as an empty column.
        ASSERT_TRUE(
            db().execute(Sql("UPDATE uhrady SET kuhrade = :k, uhrada = :u, zaloha = :z, uhrazeno = :p, "
                             "datum2 = :due, cas = :cas WHERE id = :id")
                             .bind("k", toPay)
                             .bind("u", paid)
                             .bind("z", advance)
                             .bind("p", paidFlag ? 1 : 0)
                             .bind("due", kind == "S" ? QVariant() : QVariant(at.date().addDays(14)))
                             .bind("cas", at)
                             .bind("id", id)));
    }

    // The text reports share one file name and the letters another, so the content has to be
    // compared before the next click replaces it.
    QString sestava() const { return QString::fromUtf8(ReadAll(t.paths().tempFolder() + "sestava.txt")); }
    QString letter() const { return QString::fromUtf8(ReadAll(t.paths().tempFolder() + "TxtTemp.txt")); }

    // Fills the session's current owner from his row; the id must exist, as the row is used
    // without a check. The company id, VAT id, phones and e-mail stay empty, and a test that needs
    // them sets them after this call.
    void selectOwner(int id) {
        s.CurrentOwner = {};
        const auto row = db().selectFirst(Sql("SELECT * FROM majitel WHERE id = :id").bind("id", id));
        const Row& r = **row;
        s.CurrentOwner.Id = id;
        s.CurrentOwner.Surname = r.value("prijmeni").toString();
        s.CurrentOwner.FirstName = r.value("jmeno").toString();
        s.CurrentOwner.Title = r.value("titul").toString();
        s.CurrentOwner.Street = r.value("ulice").toString();
        s.CurrentOwner.HouseNo = r.value("cp").toString();
        s.CurrentOwner.PostCode = r.value("psc").toString();
        s.CurrentOwner.Town = r.value("obec").toString();
    }

    int adamek = 0, bartos = 0, cibulka = 0;
};

// The head shared by both debt checks and the history; with nobody to list it is the whole report.
const char* const kDebtHead =
    "Veterina Brno\r\n"
    "\r\n"
    "Kontrola dluhů (seznam všech úhrad klienta od vzniku dluhu)\r\n"
    "\r\n";

// The debtors by their credit, the documents not marked paid with what their row says was paid,
// each printed on the page model with its total.
TEST_F(DebtsTest, TheDebtorsAndTheUnpaidDocumentsOnThePage) {
    std::optional<ReportDocument> shown;
    CapturePreview(ui(), shown);
    DebtsReportClick(c, false);
    ASSERT_TRUE(shown);
    EXPECT_EQ(ElementTexts(*shown, "Titul"), QStringList{"Seznam dlužníků"});
    // Bartoš is missing because his credit is 0. A debt is the credit with its sign turned, so
    // -150.50 and -20 print as 150,50 and 20,00, together 170,50. Cibulka has no phone, and his
    // line ends with the town.
    EXPECT_EQ(ElementTexts(*shown, "chovatel"), QStringList({"Adámek Karel, Hlavní 1, 602 00 Brno, 541 111",
                                                             "Cibulka Ota, Dlouhá 12, 602 00 Brno"}));
    EXPECT_EQ(ElementTexts(*shown, "dluh"), QStringList({"150,50", "20,00"}));
    EXPECT_EQ(ElementTexts(*shown, "celkem"), QStringList{"170,50"});
    // The debtor list is by owner, so it has neither the document column nor its heading.
    EXPECT_TRUE(ElementTexts(*shown, "doklad").isEmpty());
    EXPECT_TRUE(ElementTexts(*shown, "hdoklad").isEmpty());
    EXPECT_EQ(ElementTexts(*shown, "tiraz"), QStringList{"Karmo"});
    EXPECT_EQ(ElementTexts(*shown, "vytisteno"), QStringList{"Vytištěno: 15.03.2026 10:30"});

    // Emptied so that a second click that shows nothing cannot pass on the first preview.
    shown.reset();
    CapturePreview(ui(), shown);
    DebtsReportClick(c, true);
    ASSERT_TRUE(shown);
    EXPECT_EQ(ElementTexts(*shown, "Titul"), QStringList{"Seznam neurazených faktur"});
    EXPECT_EQ(ElementTexts(*shown, "hdoklad"), QStringList{"doklad"});
    EXPECT_EQ(ElementTexts(*shown, "chovatel"), QStringList{"Adámek Karel, Hlavní 1, 602 00 Brno, 541 111"});
    // F26000001 is the one document with `uhrazeno` 0. K26000001 lacks 50 of its 250 but is marked
    // paid, so it stays out.
    EXPECT_EQ(ElementTexts(*shown, "doklad"), QStringList{"F26000001"});
    EXPECT_EQ(ElementTexts(*shown, "datum1"), QStringList{"02.03.2026"});
    EXPECT_EQ(ElementTexts(*shown, "datum2"), QStringList{"16.03.2026"});
    // The row holds 500 to pay and 500 paid, yet the list still prints 500,00, since the document
    // is not marked paid.
    EXPECT_EQ(ElementTexts(*shown, "dluh"), QStringList{"500,00"});
    EXPECT_EQ(ElementTexts(*shown, "celkem"), QStringList{"500,00"});
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// The spreadsheet of the debtors, cell by cell.
TEST_F(DebtsTest, TheDebtorsSpreadsheet) {
    DluhyExcelClick(c);
    QString error;
    const auto sheets = ReadSpreadsheet(t.paths().tempFolder() + "sestava.xlsx", &error);
    ASSERT_TRUE(sheets) << error.toStdString();
    const SpreadsheetSheet& sheet = sheets->first();
    // A title, a heading, two debtors and the total make five rows.
    EXPECT_EQ(sheet.rowCount, 5);
    // The amounts are read back as 150.5 and 20, without the two decimals and the comma that the
    // page prints.
    const QStringList cells[] = {{"Seznam dlužníků", ""},
                                 {"Dlužník", "Dluh"},
                                 {"Adámek Karel, Hlavní 1, 602 00 Brno, 541 111", "150.5"},
                                 {"Cibulka Ota, Dlouhá 12, 602 00 Brno", "20"},
                                 {"Dluh celkem:", "170.5"}};
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(sheet.text(row, column), cells[row][column]) << row << "," << column;
    // A missing width counts as 0 and fails the comparison instead of breaking the test.
    EXPECT_NEAR(sheet.columnWidth(0).value_or(0), 60, 1);
    EXPECT_EQ(ui().lastMessage(), "Sestava byla uložena do souboru " +
                                      QDir::toNativeSeparators(t.paths().tempFolder() + "sestava.xlsx"));
    EXPECT_EQ(ui().openedFiles.size(), 1);
}

// "Kontrola dluhů" lists every owner with a document paid short, "Seznam dluhů" only those whose
// documents do not balance: Bartoš's receipt makes his invoice up.
TEST_F(DebtsTest, TheDebtCheckAndTheListOfDebts) {
    // The check takes the paid column as it stands, whatever the paid mark says: 1000 + 500 + 200
    // = 1700 of 1750 due, a difference of 50. The space before the first comma is left by the
    // empty title.
    const QString adamekBlock =
        "Adámek Karel , Hlavní 1, 602 00 Brno\r\n"
        "doklad     T vystaveno    k úhradě     úhrada vystavil\r\n"
        "----------+-+----------+----------+----------+---------------->\r\n"
        "H26000001  F 01.03.2026    1000,00    1000,00 Malá\r\n"
        "F26000001  F 02.03.2026     500,00     500,00 Malá\r\n"
        "K26000001  F 06.03.2026     250,00     200,00 Malá\r\n"
        "celkem                     1750,00    1700,00 rozdíl: 50,00\r\n"
        "\r\n";
    // The invoice is 200 short and the receipt pays 200 with nothing due, so both sums are 800.
    // The short invoice alone brings him into the debt check; the balance of 0,00 keeps him out of
    // the list of debts.
    const QString bartosBlock =
        "Bartoš Jan Ing., Lipová 3,  Tišnov\r\n"
        "doklad     T vystaveno    k úhradě     úhrada vystavil\r\n"
        "----------+-+----------+----------+----------+---------------->\r\n"
        "H26000002  F 03.03.2026     800,00     600,00 Malá\r\n"
        "H26000003  S 04.03.2026       0,00     200,00 Malá\r\n"
        "celkem                      800,00     800,00 rozdíl: 0,00\r\n"
        "\r\n";
    // An advance does not count as a payment here: the invoice settled by an advance of 300 shows
    // 0,00 paid and a difference of 300,00, so he is in both reports.
    const QString cibulkaBlock =
        "Cibulka Ota , Dlouhá 12, 602 00 Brno\r\n"
        "doklad     T vystaveno    k úhradě     úhrada vystavil\r\n"
        "----------+-+----------+----------+----------+---------------->\r\n"
        "H26000004  F 05.03.2026     300,00       0,00 Malá\r\n"
        "celkem                      300,00       0,00 rozdíl: 300,00\r\n"
        "\r\n";
    KontrolaDluhuClick(c, false);
    EXPECT_EQ(sestava(), kDebtHead + adamekBlock + bartosBlock + cibulkaBlock);
    EXPECT_EQ(ui().lastMessage(), "Kontrola dluhů byla uložena do souboru " +
                                      QDir::toNativeSeparators(t.paths().tempFolder() + "sestava.txt"));
    // Progress goes by owner and is cut to whole percents: one of three gives 33, two give 66. The
    // empty text at the end clears the status line.
    EXPECT_EQ(main.callsOf("showStatusText"),
              QStringList({"hotovo: 0%", "hotovo: 33%", "hotovo: 66%", "hotovo: 100%", ""}));

    KontrolaDluhuClick(c, true);
    // Nothing of the first report is left: the file is written anew.
    EXPECT_EQ(sestava(), kDebtHead + adamekBlock + cibulkaBlock);

    // Nobody to check: the head alone, and still the message.
    ASSERT_TRUE(db().execute(Sql("UPDATE uhrady SET uhrada = kuhrade")));
    // After the UPDATE no document is paid short. The messages are cleared so that the single one
    // counted below belongs to the next click.
    ui().messages.clear();
    KontrolaDluhuClick(c, false);
    EXPECT_EQ(sestava(), QString(kDebtHead));
    EXPECT_EQ(ui().messageTexts().size(), 1);
    // Three clicks opened three files, the one holding just the head included.
    EXPECT_EQ(ui().openedFiles.size(), 3);
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// The history of the current owner counts a document not marked paid as not paid at all, whatever
// its row says was paid.
TEST_F(DebtsTest, TheInvoicingHistoryOfTheOwner) {
    selectOwner(adamek);
    PrubehDluhuClick(c);
    // F26000001 has 500 in its row but is not marked paid, so it counts as 0,00. That leaves 1000
    // + 200 = 1200 paid of 1750 and a difference of 550, where the debt check above gives 50.
    EXPECT_EQ(sestava(),
              QString(kDebtHead) +
                  "Adámek Karel , Hlavní 1, 602 00 Brno\r\n"
                  "doklad     T forma    vystaveno  splatno    k úhradě   úhrada     vystavil\r\n"
                  "----------+-+--------+----------+----------+----------+----------+---------------->\r\n"
                  "H26000001  F hotově   01.03.2026 15.03.2026    1000,00    1000,00 Malá\r\n"
                  "F26000001  F převodem 02.03.2026 16.03.2026     500,00       0,00 Malá\r\n"
                  "K26000001  F kartou   06.03.2026 20.03.2026     250,00     200,00 Malá\r\n"
                  "celkem                                         1750,00    1200,00 rozdíl: 550,00\r\n"
                  "\r\n");
    EXPECT_EQ(ui().openedFiles.size(), 1);
}

// Both letters from the shipped templates, and a practice's own template in Windows-1250 filled
// with every placeholder.
TEST_F(DebtsTest, ThePaymentReminders) {
    selectOwner(bartos);
    // The patient's values are used by the practice's own template further down, and each differs
    // from the others, so a swapped placeholder would show.
    s.CurrentPatient = {.Id = 77,
                        .Species = "pes",
                        .Breed = "bígl",
                        .Name = "Bety",
                        .BirthDate = "01.02.2020",
                        .Sex = "fena",
                        .Colour = "tricolor",
                        .Tattoo = "T1",
                        .Rfid = "203",
                        .RabiesTag = "L5",
                        .Passport = "CZ1"};
    // The letter's table has no issuer column; its last column is a date with the time, to the
    // second. The receipt's due date stays blank, but its width is kept.
    const QString table =
        "doklad     T forma    vystaveno  splatno    k úhradě   úhrada\r\n"
        "----------+-+--------+----------+----------+----------+----------\r\n"
        "H26000002  F hotově   03.03.2026 17.03.2026     800,00     600,00 03.03.2026 09:00:00\r\n"
        "H26000003  S hotově   04.03.2026                  0,00     200,00 04.03.2026 09:00:00\r\n";
    VyzvaClick(c, 1);
    const QString first = letter();
    EXPECT_TRUE(first.contains("Věc: Výzva k úhradě dlužné částky\r\n")) << first.toStdString();
    EXPECT_TRUE(first.contains("Ing. Jan Bartoš, Lipová 3, Tišnov\r\n"));
    // 800 due less 600 and 200 paid is 0,00. The letter is written all the same; the handler does
    // not refuse an owner whose documents balance.
    EXPECT_TRUE(first.contains("\r\n" + table + "\r\n\r\nDlužná částka činí 0,00 Kč.\r\n"));
    EXPECT_TRUE(first.contains("Dne 15.03.2026\r\n"));
    EXPECT_TRUE(first.startsWith("Veterina Brno\r\nŠkolní 5\r\n602 00 Brno\r\ntel.: 541 000 000\r\n"));
    // A "<" left in the text would mean a placeholder of the shipped template that was not filled.
    EXPECT_FALSE(first.contains('<'));
    VyzvaClick(c, 2);
    // The second letter replaces the first in the same file, which is why the first was kept in a
    // variable.
    EXPECT_TRUE(letter().contains("Věc: Druhá výzva k úhradě dlužné částky\r\n"));
    EXPECT_EQ(ui().openedFiles.size(), 2);

    // The template's lines end with \n and the letter is expected with \r\n. <mprijmeni> stands in
    // it twice, so a repeated placeholder has to be filled both times.
    const QString own =
        "<majitel>|<mprijmeni>|<mjmeno>|<mtitul>|<mulice>|<mcp>|<mpsc>|<mobec>|<mico>|<mdic>|<mtel>|<memail>"
        "\n"
        "<zvire>|<pid>|<pdruh>|<prasa>|<pjmeno>|<pdatnar>|<psex>|<pbarva>|<ptetovani>|<pRFID>|<plysetka>|<"
        "ppas>\n"
        "<doktor>|<datum>|<firma>|<uadresa>|<uadresa1>|<utel>\n<dluh> Kč, dlužník <mprijmeni>\n";
    ASSERT_TRUE(QDir().mkpath(t.paths().templatesFolder()));
    // The template is stored in Windows-1250 and the letter is read as UTF-8, so the accented
    // letters match only if the text was converted.
    ASSERT_TRUE(WriteAll(t.paths().templatesFolder() + "Vyzva1.txt", EncodeCp1250(own)));
    selectOwner(adamek);
    // These four come after selectOwner, which empties them.
    s.CurrentOwner.CompanyId = "123";
    s.CurrentOwner.VatId = "CZ123";
    s.CurrentOwner.Phones = "541 111";
    s.CurrentOwner.Email = "a@b.cz";
    VyzvaClick(c, 1);
    // The empty title leaves "||" in its own field and no gap before "Karel" in the full name.
    // <zvire> joins species, breed, sex and colour. The debt of 550,00 is the one from the
    // history, with the unmarked F26000001 counted as unpaid.
    EXPECT_EQ(
        letter(),
        "Karel Adámek, Hlavní 1, 602 00  Brno|Adámek|Karel||Hlavní|1|602 00|Brno|123|CZ123|541 111|a@b.cz\r\n"
        "pes, bígl, fena, tricolor|77|pes|bígl|Bety|01.02.2020|fena|tricolor|T1|203|L5|CZ1\r\n"
        "MVDr. Malá|15.03.2026|Veterina Brno|Školní 5|602 00 Brno|541 000 000\r\n"
        "550,00 Kč, dlužník Adámek\r\n");
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// A practice's reminder in RTF takes its values escaped, as every other RTF template does, and
// keeps its own bytes.
TEST_F(DebtsTest, AnRtfReminderTakesItsValuesEscaped) {
    selectOwner(cibulka);
    // A backslash and braces have a meaning in RTF; unescaped, they would change the document
    // instead of being printed.
    s.CurrentOwner.Surname = "Cibulka {\\b}";
    ASSERT_TRUE(QDir().mkpath(t.paths().templatesFolder()));
    ASSERT_TRUE(WriteAll(t.paths().templatesFolder() + "Vyzva1.txt",
                         "{\\rtf1\\ansi <mprijmeni>\\par <faktury>\\par <dluh>}"));
    VyzvaClick(c, 1);
    EXPECT_EQ(letter(),
              "{\\rtf1\\ansi Cibulka \\{\\\\b\\}\\par doklad     T forma    vystaveno  splatno    k "
              "\\u250?hrad\\u283?   \\u250?hrada\\line "
              "----------+-+--------+----------+----------+----------+----------\\line "
              "H26000004  F hotov\\u283?   05.03.2026 19.03.2026     300,00       0,00 05.03.2026 "
              "09:00:00\\line \\par 300,00}\r\n");
    EXPECT_EQ(ui().openedFiles.size(), 1);
}

// A missing template is named and nothing is written; a failing statement opens no file and
// makes no letter.
TEST_F(DebtsTest, FailuresLeaveNoFile) {
    selectOwner(adamek);
    // Either the file is removed or it was not there; it must be gone before a folder can take its
    // name.
    ASSERT_TRUE(QFile::remove(t.paths().templatesFolder() + "Vyzva2.txt") ||
                !QFile::exists(t.paths().templatesFolder() + "Vyzva2.txt"));
    // A folder where the template should be: it is no template, and the shipped one is not put there.
    ASSERT_TRUE(QDir().mkpath(t.paths().templatesFolder() + "Vyzva2.txt"));
    VyzvaClick(c, 2);
    EXPECT_EQ(ui().lastMessage(), "Soubor šablony " +
                                      QDir::toNativeSeparators(t.paths().templatesFolder() + "Vyzva2.txt") +
                                      " nenalezen!");
    EXPECT_FALSE(QFile::exists(t.paths().tempFolder() + "TxtTemp.txt"));

    // The three items in the loop read the paid mark, so dropping its column makes their
    // statements fail. The change of the table lasts to the end of the test.
    ASSERT_TRUE(db().executeRaw("ALTER TABLE uhrady DROP uhrazeno", nullptr));
    // The plus sign turns each lambda into a plain function pointer; without it they would have
    // different types and could not share one list.
    for (auto run :
         {+[](CommandContext& k) { VyzvaClick(k, 1); }, +[](CommandContext& k) { PrubehDluhuClick(k); },
          +[](CommandContext& k) { DebtsReportClick(k, true); }}) {
        ui().messages.clear();
        run(c);
        EXPECT_TRUE(ui().lastMessage().startsWith("Some error in SQL command."))
            << ui().lastMessage().toStdString();
    }
    // The debt check prints the issuer's name from this column, so dropping it makes that report
    // fail too.
    ASSERT_TRUE(db().executeRaw("ALTER TABLE users DROP jmeno", nullptr));
    KontrolaDluhuClick(c, false);
    EXPECT_TRUE(ui().lastMessage().startsWith("Some error in SQL command."));
    // The status line is cleared after a failure as well, so no half-done percentage stays on the
    // screen.
    EXPECT_EQ(main.callsOf("showStatusText").last(), "");
    EXPECT_TRUE(ui().openedFiles.isEmpty());
    EXPECT_FALSE(QFile::exists(t.paths().tempFolder() + "TxtTemp.txt"));
    // A failed statement must not leave a report holding just the head, which would look like a
    // check that found nobody.
    EXPECT_FALSE(QFile::exists(t.paths().tempFolder() + "sestava.txt"));
}

// Every item refuses a user without the accounting right when it runs, whoever calls it.
TEST_F(DebtsTest, EachItemRefusesAUserWithoutTheAccountingRight) {
    selectOwner(adamek);
    // All other rights are kept, so the refusal can come from the missing accounting right alone.
    s.CurrentUser.Rights = kAllUserRights & ~RightAccounting;
    // The name beside each handler labels a failed comparison, as the refusal text is the same for
    // all of them.
    const std::pair<const char*, void (*)(CommandContext&)> items[] = {
        {"Dluhy_text", [](CommandContext& k) { DebtsReportClick(k, false); }},
        {"NeuhrazeneFaktury", [](CommandContext& k) { DebtsReportClick(k, true); }},
        {"dluhy_excel", DluhyExcelClick},
        {"KontrolaDluhu", [](CommandContext& k) { KontrolaDluhuClick(k, false); }},
        {"SeznamDluhy", [](CommandContext& k) { KontrolaDluhuClick(k, true); }},
        {"PrehledFakturace", PrubehDluhuClick},
        {"PrvniVyzva", [](CommandContext& k) { VyzvaClick(k, 1); }},
        {"DruhaVyzva", [](CommandContext& k) { VyzvaClick(k, 2); }},
    };
    for (const auto& [name, run] : items) {
        ui().messages.clear();
        run(c);
        // The whole list is compared, so a handler that refuses twice, or refuses and then goes on
        // to report something else, fails as well.
        EXPECT_EQ(ui().messageTexts(), QStringList{"Nemáte oprávnění pro tuto operaci."}) << name;
    }
    // Checked once after the loop: none of the refused items may have opened a file.
    EXPECT_TRUE(ui().openedFiles.isEmpty());
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
