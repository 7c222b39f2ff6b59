/*
 * Checks three printed lists about farm herds: the herd list as text file, rich text and report,
 * the confirmation of state orders, and the totals of farm procedures. A test first puts owners,
 * herds, visits and lines into the fixture's database, then runs an export, a report or a menu
 * command. State orders and farm procedures work in two steps: a read function returns the herds,
 * or nothing when a query fails, and the report is built from that result. Reports are compared by
 * the texts of their named elements, files byte by byte. Menu commands open dialogs, so their
 * answers must be queued before the command is called.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>

#include "core/base/session.h"
#include "core/output/output_files.h"
#include "core/plugin/commands.h"
#include "core/report/preview_form.h"
#include "core/users/user_rights.h"
#include "statistics/farm_procedures.h"
#include "statistics/herd_lists.h"
#include "statistics/herd_menu.h"
#include "statistics/state_orders.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

using namespace testing;

// Both ends belong to the period: the farm procedures test counts a visit on 31 March and leaves
// out one on 1 April.
const ListPeriod kHerdMarch{QDate(2026, 3, 1), QDate(2026, 3, 31)};

// Walks the pages and their elements in order, so a comparison with an expected list checks the
// print order too. An element printed with no text gives an empty string, while one that was not
// printed gives no entry; several tests rely on that difference.
QStringList herdTexts(const ReportDocument& doc, const QString& name) {
    QStringList found;
    for (const ReportPage& page : doc.pages)
        for (const ReportElement& e : page.elements)
            if (e.name == name)
                found << e.text;
    return found;
}

// The fixture starts without a visit, so the lists hold what a test inserts itself. Its ready-made
// owner is the "Dvořák Petr" of the expected texts.
class HerdListsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    HerdListsTest() : PracticeFixture({.withVisit = false}) {
        // These values reappear in the expected heads of the files and in the "licence" element,
        // so changing one breaks the byte comparisons below.
        s.CurrentUser.PracticeName = "Veterina Brno";
        s.CurrentUser.PracticeStreet = "Hlavní 1";
        s.CurrentUser.PracticeStreet2 = "budova B";
        s.CurrentUser.PracticeTown = "602 00 Brno";
        s.CurrentUser.PracticeCompanyId = "12345678";
        s.CurrentUser.PracticeVatPayer = true;
        s.ReportImprint = "Karmo";
        // The commands check the user's rights when they run; with all rights set, a test has to
        // lower them itself to see a refusal.
        s.CurrentUser.Rights = kAllUserRights;
    }

    // A herd of `ownerId` with its cadastral area and species.
    int herd(int ownerId, const QString& farm, const QString& stable, const QStringList& species = {"skot"},
             const QList<int>& counts = {20}) {
        const int id = AddHerd(s, {.owner = ownerId, .farm = farm, .stable = stable, .stableCode = "K1"});
        // All four species slots are written, even when fewer are passed: value(i) gives an empty
        // string or 0 past the end of a list. The default herd therefore gets "skot" with 20 in
        // the first slot and three slots with no name and 0. An empty string inside the list
        // leaves a gap between species.
        for (int i = 0; i < 4; ++i)
            db().execute(Sql(QStringLiteral("UPDATE chovy SET druh%1 = :d, pocet%1 = :p, kodKU = '61234', "
                                            "jmenoKU = 'Lhota' WHERE pacient = :id")
                                 .arg(i + 1))
                             .bind("d", species.value(i))
                             .bind("p", counts.value(i))
                             .bind("id", id));
        return id;
    }
    // A file that cannot be opened reads as no bytes, so a test can use isEmpty() to see that an
    // export wrote nothing.
    QByteArray tempBytes(const QString& name) const {
        QFile file(t.paths().tempFolder() + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Confirms the period dialog for March and keeps the document the preview shows.
    std::optional<ReportDocument>& previewMarch() {
        // The answers are queued in the order in which the command opens its dialogs: first the
        // period, then the preview.
        AnswerNextModal(ui(), [](FormDriver& d) {
            d.type("Edit1", "01.03.2026");
            d.type("Edit2", "31.03.2026");
            d.click("OKBtn");
        });
        ui().modalRuns.push_back([this](QDialog& dialog) {
            if (auto* preview = qobject_cast<TPrevForm*>(&dialog)) {
                // The document is taken after FormShow(), which builds the report for the preview.
                // Rejecting the dialog afterwards closes it with nothing printed.
                preview->FormShow();
                shown = preview->document();
            }
            return int(QDialog::Rejected);
        });
        // Still empty at this point: the queued answer fills it later, when the command under test
        // opens the preview.
        return shown;
    }
    // Stays empty as long as no preview has opened, which is how the failure tests recognise a
    // command that stopped early.
    std::optional<ReportDocument> shown;
};

// ---- The herd list ----

TEST_F(HerdListsTest, HerdTextFileListsEveryHerdWithItsOwner) {
    // Added second but expected first, because the list is sorted by owner. Without a postcode,
    // two blanks remain between the street and the town.
    const int second = AddOwner(s, {.surname = "Adámek", .firstName = "Jiří", .title = "Ing.", .postCode = ""});
    // The blanks before the farm name are trimmed in the output. A count of 0 drops the brackets,
    // so the goats print as "kozy" and not "kozy  (0)".
    herd(owner, "  Farma Lhota", "Stáj u lesa", {"skot", "ovce", "", "kozy"}, {20, 3, 0, 0});
    herd(second, "Farma Horní", "Stáj B");

    ASSERT_TRUE(ExportHerdListText(s));
    const auto blanks = [](int n) { return QString(n, u' '); };
    const QString area = " kód stáje: K1" + blanks(5) + " kat.území: Lhota" + blanks(25) + " kód k.ú.: 61234";
    // Columns have fixed widths: "Stáj B" (6 characters) takes 24 blanks and "Stáj u lesa" (11)
    // takes 19, both making 30. A species slot is 25 wide, so "skot  (20)" with its 10 characters
    // is followed by 15 blanks, and an empty slot by 25. Slots 1 and 2 share the first animal
    // line, 3 and 4 the second.
    const QStringList expected{
        "Veterina Brno",
        "",
        "                  S E Z N A M  CH O V U",
        "",
        "Adámek Jiří Ing., Dlouhá 12,  Brno",
        "farma: Farma Horní",
        "stáj:  Stáj B" + blanks(24) + area,
        "zvířata: skot  (20)" + blanks(15) + " ",
        "zvířata: " + blanks(25) + " ",
        "",
        "Dvořák Petr , Dlouhá 12, 602 00 Brno",
        "farma: Farma Lhota",
        "stáj:  Stáj u lesa" + blanks(19) + area,
        "zvířata: skot  (20)" + blanks(15) + " ovce  (3)",
        "zvířata: " + blanks(25) + " kozy",
        "",
    };
    // Each line ends in CR LF, the last one included, so the closing empty string becomes a blank
    // line at the end of the file.
    EXPECT_EQ(tempBytes("sestava.txt"), (expected.join("\r\n") + "\r\n").toUtf8());
    EXPECT_EQ(ui().lastMessage(),
              "Seznam chovů byl uložen do souboru " + ShownTempPath(t.paths(), "sestava.txt"));
    EXPECT_EQ(ui().openedFiles, QList<QString>{t.paths().tempFolder() + "sestava.txt"});
}

TEST_F(HerdListsTest, HerdRichTextDocumentEscapesNamesAndIsAnnounced) {
    // Braces and the backslash are control characters in RTF; left unescaped, such a name would
    // break the document's structure.
    const int o = AddOwner(s, {.surname = "Šťastný {a}", .firstName = "Jan\\", .postCode = "123 45"});
    herd(o, "Farma {Horní}", "Stáj\\1", {"skot"}, {0});
    s.CurrentUser.PracticeName = "Veterina {Brno}";

    ASSERT_TRUE(ExportHerdListRtf(s));
    const auto blanks = [](int n) { return QByteArray(n, ' '); };
    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\r\n"
        "\\uc1\\pard\\f0\\fs16 Veterina \\{Brno\\}, Hlavn\\u237? 1 budova B 602 00 Brno\\par\r\n"
        "\\par\r\n\\par\r\n"
        "\\fs24 {\\b Seznam chov\\u367?}\\par\r\n"
        "\\fs16 \\par\r\n\\par\r\n"
        "{\\b \\u352?\\u357?astn\\u253? \\{a\\} Jan\\\\ , Dlouh\\u225? 12, 123 45 Brno}\\par\r\n"
        "farma: Farma \\{Horn\\u237?\\}\\par\r\n"
        "st\\u225?j:  St\\u225?j\\\\1" + blanks(25) + "k\\u243?d st\\u225?je: K1" + blanks(6) +
        "kat.\\u250?zem\\u237?: Lhota" + blanks(26) + "k\\u243?d k.\\u250?.: 61234\\par\r\n"
        "zv\\u237?\\u345?ata: skot" + blanks(22) + "\\par\r\n"
        "zv\\u237?\\u345?ata:" + blanks(27) + "\\par\r\n"
        "\\par\r\n\\par\r\n"
        "}\r\n";
    EXPECT_EQ(tempBytes("sestava.rtf"), expected);
    EXPECT_EQ(ui().lastMessage(),
              "Dokumentace byla uložena do souboru " + ShownTempPath(t.paths(), "sestava.rtf"));
    EXPECT_EQ(ui().openedFiles, QList<QString>{t.paths().tempFolder() + "sestava.rtf"});
}

TEST_F(HerdListsTest, HerdReportGroupsByOwnerAndHasNoPageWithoutHerds) {
    // Built before any herd exists, since this half of the test needs an empty table.
    TfrepChovy none(s);
    EXPECT_EQ(none.build({}).pageCount(), 0);

    herd(owner, "Farma Lhota", "Stáj 1", {"skot", "ovce", "", "kozy"}, {20, 0, 0, 4});
    herd(owner, "Farma Lhota", "Stáj 2");
    TfrepChovy report(s);
    const ReportDocument doc = report.build({});
    // One entry for two herds: the owner is printed once above the group.
    EXPECT_EQ(herdTexts(doc, "chovatel"), QStringList{"Dvořák Petr , Dlouhá 12, 602 00 Brno"});
    EXPECT_EQ(herdTexts(doc, "staj"), (QStringList{"Stáj 1", "Stáj 2"}));
    // Slots 1 and 2 are joined by a line feed in "zvirata1", slots 3 and 4 in "zvirata2". The feed
    // stays when a slot is empty, so the second herd, with one species, gives "skot  (20)\n" and
    // "\n".
    EXPECT_EQ(herdTexts(doc, "zvirata1"), (QStringList{"skot  (20)\novce", "skot  (20)\n"}));
    EXPECT_EQ(herdTexts(doc, "zvirata2"), (QStringList{"\nkozy  (4)", "\n"}));
    EXPECT_EQ(herdTexts(doc, "licence"), QStringList{"Veterina Brno IČ:12345678"});
}

TEST_F(HerdListsTest, HerdCommandsNeedTheAccountingRightAndStopAtAFailedRead) {
    herd(owner, "Farma Lhota", "Stáj 1");
    s.CurrentUser.Rights = RightTreat;
    CommandRegistry registry;
    registry.addRegistered();
    // The registry answers true because it knows the item and ran it. The refusal itself is silent
    // and shows in what is missing: no message and no file.
    for (const char* item : {"chovy_text", "ChovyRTF", "chovy_tisk", "StatniZakazky", "UkonyFarmy"})
        ASSERT_TRUE(registry.run(item, c)) << item;
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_TRUE(tempBytes("sestava.txt").isEmpty());

    s.CurrentUser.Rights = kAllUserRights;
    // Both exports print the name of the cadastral area, so without this column their statement
    // fails. They must then return false and leave neither a file nor an opened document behind.
    ASSERT_TRUE(db().execute(Sql("ALTER TABLE chovy DROP jmenoKU")));
    EXPECT_FALSE(ExportHerdListText(s));
    EXPECT_FALSE(ExportHerdListRtf(s));
    EXPECT_TRUE(tempBytes("sestava.txt").isEmpty());
    EXPECT_TRUE(tempBytes("sestava.rtf").isEmpty());
    EXPECT_TRUE(ui().openedFiles.isEmpty());
}

// ---- The state orders ----

class StateOrdersTest : public HerdListsTest {
  protected:
    // Without a payer the state pays; a value there, such as 1.0 or 2.0, makes the breeder pay.
    // The value is stored in the visit's weight field. The visits of one herd share one case of
    // kind "S", the mark by which the confirmation finds state orders.
    int stateVisit(int herdId, const QDate& day, std::optional<double> payer = std::nullopt,
                   const QString& record = {}) {
        if (!cases_.contains(herdId))
            cases_.insert(herdId, AddCase(s, {.patient = herdId, .kind = "S"}));
        return AddVisit(s, {.caseId = cases_.value(herdId), .at = QDateTime(day, QTime(9, 0)), .weight = payer,
                            .record = record});
    }
    // Case of kind "S" for a herd id, created with the herd's first state visit.
    QHash<int, int> cases_;
};

TEST_F(StateOrdersTest, BreederPaidVisitsShowNoPricesAndEveryStatePaidLineCountsAtItsRate) {
    const int h = herd(owner, "Farma Lhota", "Stáj 1", {"skot", "ovce"}, {20, 0});
    const int paid = stateVisit(h, QDate(2026, 3, 3), std::nullopt, "Odběr krve");
    AddServiceLine(s, {.visit = paid, .name = "odběr krve", .code = "S01", .count = 2, .price = 50, .vat = 5});
    AddDrugLine(s, {.visit = paid, .name = "Vakcína", .price = 100, .vat = 22});
    AddMaterialLine(s, {.visit = paid, .name = "jehla", .price = 100, .vat = 15});  // a rate not configured
    AddMaterialLine(s, {.visit = paid, .name = "stříkačka", .price = 10, .vat = 0});
    const int breeder = stateVisit(h, QDate(2026, 3, 5), 1.0);
    AddServiceLine(s, {.visit = breeder, .name = "kastrace", .price = 999, .vat = 22});
    // Another case of the herd that is no state order, and a state order outside the period.
    AddVisit(s, {.caseId = AddCase(s, {.patient = h}), .at = QDateTime(QDate(2026, 3, 4), QTime(9, 0))});
    // Lies one day after the period; its 1000 would stand out in the totals if the end date were
    // not applied.
    AddServiceLine(s, {.visit = stateVisit(h, QDate(2026, 4, 1)), .price = 1000, .vat = 22});

    const auto herds = ReadStateOrders(s, kHerdMarch);
    ASSERT_TRUE(herds);
    // Two visits in the period, but one entry, because the result is grouped by herd.
    ASSERT_EQ(herds->size(), 1);
    TfrepStZakazky report(s, kHerdMarch, *herds);
    const ReportDocument doc = report.build({});
    EXPECT_EQ(herdTexts(doc, "platce"), (QStringList{"Placeno státem", "Placeno chovatelem"}));
    EXPECT_EQ(herdTexts(doc, "l_nazev"), (QStringList{"odběr krve", "Vakcína", "jehla", "stříkačka", "kastrace"}));
    EXPECT_EQ(herdTexts(doc, "l_kod"), (QStringList{"S01", "", "", "", ""}));
    // Four prices for five lines: the breeder's "kastrace" prints its name and no price element at
    // all. The first price is 2 × 50.
    EXPECT_EQ(herdTexts(doc, "l_celkem"), (QStringList{"100.00", "100.00", "100.00", "10.00"}));
    EXPECT_EQ(herdTexts(doc, "l_dph"), (QStringList{"5", "22", "15", "0"}));
    // One element per visit, empty for the breeder's visit, which has no record.
    EXPECT_EQ(herdTexts(doc, "zaznam"), (QStringList{"Odběr krve", ""}));
    // 100 × 1.05 + 100 × 1.22 + 100 × 1.15 + 10
    EXPECT_EQ(herdTexts(doc, "celkem"), QStringList{"310.00"});
    EXPECT_EQ(herdTexts(doc, "celkemDph"), QStringList{"352.00"});
    EXPECT_EQ(herdTexts(doc, "chovatel1"), QStringList{"Petr Dvořák"});
    EXPECT_EQ(herdTexts(doc, "chovatel3"), QStringList{"602 00  Brno"});
    EXPECT_EQ(herdTexts(doc, "pocet1"), QStringList{"20"});
    // The second species is "ovce" with a count of 0, which prints as an empty text and not as
    // "0".
    EXPECT_EQ(herdTexts(doc, "pocet2"), QStringList{""});
    EXPECT_EQ(herdTexts(doc, "obdobi"), QStringList{"od 01.03.2026 do 31.03.2026"});

    // A practice that pays no VAT: no VAT column and no total with VAT.
    s.CurrentUser.PracticeVatPayer = false;
    TfrepStZakazky nonPayer(s, kHerdMarch, *herds);
    const ReportDocument plain = nonPayer.build({});
    EXPECT_TRUE(herdTexts(plain, "l_dph").isEmpty());
    EXPECT_TRUE(herdTexts(plain, "celkemDph").isEmpty());
    EXPECT_EQ(herdTexts(plain, "celkem"), QStringList{"310.00"});
}

TEST_F(StateOrdersTest, EachHerdHasItsPageAndAFooterOnlyWhenItsStateLinesCostSomething) {
    const int other = AddOwner(s, {.surname = "Adámek", .title = "Ing.", .companyId = "111", .vatId = "CZ111"});
    const int a = herd(other, "Farma A", "Stáj 1");
    const int b = herd(owner, "Farma B", "Stáj 1");
    const int c5 = herd(owner, "Farma C", "Stáj 1");
    // Herd A has two visits paid by the state at different rates, B one paid by the breeder, and C
    // one paid by the state with a price of 0.
    AddServiceLine(s, {.visit = stateVisit(a, QDate(2026, 3, 2)), .price = 100, .vat = 5});
    AddServiceLine(s, {.visit = stateVisit(a, QDate(2026, 3, 9)), .price = 100, .vat = 22});
    AddServiceLine(s, {.visit = stateVisit(b, QDate(2026, 3, 2), 2.0), .price = 100, .vat = 22});
    AddServiceLine(s, {.visit = stateVisit(c5, QDate(2026, 3, 2)), .price = 0, .vat = 22});

    const auto herds = ReadStateOrders(s, kHerdMarch);
    ASSERT_TRUE(herds);
    TfrepStZakazky report(s, kHerdMarch, *herds);
    const ReportDocument doc = report.build({});
    // One page per herd, also for B and C, which have no footer.
    EXPECT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(herdTexts(doc, "farma"), (QStringList{"Farma A", "Farma B", "Farma C"}));
    EXPECT_EQ(herdTexts(doc, "chovatel1").first(), "Ing. Jan Adámek");
    EXPECT_EQ(herdTexts(doc, "chovatel4").first(), "IČ: 111   DIČ: CZ111");
    // A single entry, from herd A: 100 + 100 = 200, and with VAT 105 + 122 = 227.
    EXPECT_EQ(herdTexts(doc, "celkem"), QStringList{"200.00"});
    EXPECT_EQ(herdTexts(doc, "celkemDph"), QStringList{"227.00"});
}

TEST_F(StateOrdersTest, AFailingLineQueryEndsTheConfirmationWithoutAPreview) {
    const int h = herd(owner, "Farma Lhota", "Stáj 1");
    AddMaterialLine(s, {.visit = stateVisit(h, QDate(2026, 3, 3)), .price = 10});
    // Removes the price of the material lines, so the herds and visits can still be read and the
    // failure comes from a query for the lines. Each attempt reports it with one message, hence 1
    // and then 2 below.
    ASSERT_TRUE(db().execute(Sql("ALTER TABLE pzt DROP cena")));
    EXPECT_FALSE(ReadStateOrders(s, kHerdMarch));
    EXPECT_EQ(ui().messages.size(), 1);

    previewMarch();
    StatniZakazkyClick(c);
    EXPECT_FALSE(shown);
    EXPECT_EQ(ui().messages.size(), 2);
}

TEST_F(StateOrdersTest, TheMenuItemPreviewsThePeriodsConfirmation) {
    const int h = herd(owner, "Farma Lhota", "Stáj 1");
    AddServiceLine(s, {.visit = stateVisit(h, QDate(2026, 3, 3)), .price = 100, .vat = 22});
    previewMarch();
    StatniZakazkyClick(c);
    ASSERT_TRUE(shown);
    // The one line of 100 at 22 % gives 122.00, which shows that the dates typed into the dialog
    // reached the query.
    EXPECT_EQ(herdTexts(*shown, "celkemDph"), QStringList{"122.00"});
}

// ---- The farm procedures ----

TEST_F(HerdListsTest, FarmProceduresTotalEachStableAndTheOwnersFarm) {
    const int a = herd(owner, "Farma Lhota", "Stáj 1", {"skot", "", "ovce"}, {20, 0, 0});
    const int b = herd(owner, "Farma Lhota", "Stáj 2");
    // A stable without procedures is still listed by name, but gets no "staj_celkem".
    const int idle = herd(owner, "Farma Lhota", "Stáj 3");
    (void)idle;
    // Each call opens a new case of the default kind: this list is not limited to state orders,
    // and it adds up across cases.
    const auto visitOf = [&](int patientId, const QDate& day) {
        return AddVisit(s, {.caseId = AddCase(s, {.patient = patientId}), .at = QDateTime(day, QTime(8, 0))});
    };
    const int va = visitOf(a, QDate(2026, 3, 2));
    AddServiceLine(s, {.visit = va, .name = "odčervení", .count = 2, .price = 10});
    // The same procedure on another visit, this one billed. Both go into one line, 2 + 3 = 5
    // pieces and 5 × 10 = 50,00, so billing plays no part here.
    AddServiceLine(s, {.visit = visitOf(a, QDate(2026, 3, 20)), .name = "odčervení", .count = 3, .price = 10,
                       .document = "H26000001"});
    AddServiceLine(s, {.visit = va, .name = "cestovné", .price = 100});
    AddServiceLine(s, {.visit = visitOf(b, QDate(2026, 3, 31)), .name = "vyšetření", .price = 40.5});
    AddServiceLine(s, {.visit = visitOf(b, QDate(2026, 4, 1)), .name = "vyšetření", .price = 1000});

    const auto herds = ReadFarmProcedures(s, kHerdMarch);
    ASSERT_TRUE(herds);
    TfrepChovyKal1 report(s, kHerdMarch, *herds);
    const ReportDocument doc = report.build({});
    EXPECT_EQ(herdTexts(doc, "chovatel"), QStringList{"Dvořák Petr , Dlouhá 12, 602 00 Brno"});
    EXPECT_EQ(herdTexts(doc, "staj"), (QStringList{"Stáj 1", "Stáj 2", "Stáj 3"}));
    EXPECT_EQ(herdTexts(doc, "zvirata1").first(), "skot  (20)");
    EXPECT_EQ(herdTexts(doc, "zvirata2").first(), "ovce");
    // Sorted by name within a stable: "cestovné" comes before "odčervení" although it was added
    // last.
    EXPECT_EQ(herdTexts(doc, "u_nazev"), (QStringList{"cestovné", "odčervení", "vyšetření"}));
    EXPECT_EQ(herdTexts(doc, "u_pocet"), (QStringList{"1", "5", "1"}));
    EXPECT_EQ(herdTexts(doc, "u_suma"), (QStringList{"100,00", "50,00", "40,50"}));
    // 100 + 50 for the first stable and 40,50 for the second; the farm's total is their sum. The
    // visit on 1 April would have added 1000.
    EXPECT_EQ(herdTexts(doc, "staj_celkem"), (QStringList{"150,00", "40,50"}));
    EXPECT_EQ(herdTexts(doc, "farma_celkem"), QStringList{"190,50"});

    TfrepChovyKal1 none(s, kHerdMarch, {});
    EXPECT_EQ(none.build({}).pageCount(), 0);
}

// An owner whose herds fill three pages is named at the top of each; the next owner's header is
// not preceded by the previous owner's on the page where it begins.
TEST_F(HerdListsTest, FarmProceduresRepeatTheOwnerOnEachPageOfTheirHerds) {
    const int second = AddOwner(s, {.surname = "Svoboda", .firstName = "Karel"});
    // 40 herds of one owner run over two page breaks, and the other owner's single herd then
    // follows on the third page.
    for (int i = 1; i <= 40; ++i)
        AddHerd(s, {.owner = owner, .farm = "Farma Lhota", .stable = QStringLiteral("Stáj %1").arg(i)});
    AddHerd(s, {.owner = second, .farm = "Farma Horní", .stable = "Stáj H"});

    const auto herds = ReadFarmProcedures(s, kHerdMarch);
    ASSERT_TRUE(herds);
    TfrepChovyKal1 report(s, kHerdMarch, *herds);
    const ReportDocument doc = report.build({});
    ASSERT_EQ(doc.pageCount(), 3);
    const QString first = QStringLiteral("Dvořák Petr , Dlouhá 12, 602 00 Brno");
    const QString next = QStringLiteral("Svoboda Karel , Dlouhá 12, 602 00 Brno");
    QList<QStringList> owners;
    for (const ReportPage& page : doc.pages) {
        QStringList onPage;
        for (const ReportElement& e : page.elements)
            if (e.name == QStringLiteral("chovatel"))
                onPage << e.text;
        owners << onPage;
    }
    EXPECT_EQ(owners, (QList<QStringList>{{first}, {first}, {first, next}}));
    // On a further page the owner comes first, above the page's first herd.
    EXPECT_EQ(doc.pages[1].bands.first().name, QStringLiteral("owner"));
    EXPECT_EQ(doc.pages[1].bands[1].name, QStringLiteral("herd"));
}

// An owner's header never ends a page: where the first owner's herds leave room for the next
// owner's header but not for his first herd, both go over together, the header once.
TEST_F(HerdListsTest, FarmProceduresKeepTheOwnerWithHisFirstHerd) {
    // Both counts bring the second owner's header close to the end of a page. They depend on the
    // heights of the bands, so a change of layout may call for other counts.
    for (const int firstOwnersHerds : {13, 28}) {
        SCOPED_TRACE(firstOwnersHerds);
        // Built in memory without the database, as the layout depends only on the records handed
        // to the report. The herds have no procedures, so no other bands come between them.
        QList<FarmHerdProcedures> herds;
        // Runs one past the first owner's count; that last herd belongs to the second owner.
        for (int i = 1; i <= firstOwnersHerds + 1; ++i) {
            HerdRecord h;
            h.owner = i <= firstOwnersHerds ? 1 : 2;
            h.ownerText =
                i <= firstOwnersHerds ? QStringLiteral("Dvořák Petr") : QStringLiteral("Svoboda Karel");
            h.stable = QStringLiteral("Stáj %1").arg(i);
            herds.append({h, {}});
        }
        const ReportDocument doc = TfrepChovyKal1(s, kHerdMarch, herds).build({});
        int svoboda = 0;
        for (const ReportPage& page : doc.pages) {
            for (qsizetype b = 0; b < page.bands.size(); ++b) {
                if (page.bands[b].name != QStringLiteral("owner"))
                    continue;
                // Stops the test before the next line would read past the last band of the page.
                ASSERT_LT(b + 1, page.bands.size());
                EXPECT_EQ(page.bands[b + 1].name, QStringLiteral("herd"));
            }
            // Counted over all pages, so a header left behind on the earlier page and repeated on
            // the next would give 2.
            svoboda += page.texts().count(QStringLiteral("Svoboda Karel"));
        }
        EXPECT_EQ(svoboda, 1);
    }
}

TEST_F(HerdListsTest, AFailingProcedureQueryEndsTheFarmProcedures) {
    herd(owner, "Farma Lhota", "Stáj 1");
    // The totals are summed from this column, so the read fails and the command ends before a
    // preview opens.
    ASSERT_TRUE(db().execute(Sql("ALTER TABLE vykony DROP celkem")));
    EXPECT_FALSE(ReadFarmProcedures(s, kHerdMarch));
    previewMarch();
    UkonyFarmyClick(c);
    EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace karmo
