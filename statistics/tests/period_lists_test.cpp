/*
 * Checks the lists printed or exported for a period or a store: vaccinations, unbilled visits,
 * drug applications and price lists, and the window that lists visits. Tests insert visits and
 * their lines through the fixture and then take one of three paths. Reports get a period, and
 * where needed an item pattern before build(), and are compared by the texts of named elements.
 * Exports write sestava.txt or sestava.xlsx to the temporary folder, from where the helpers read
 * them back. The window is driven through its controls, and its rows, totals and colours are
 * compared.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "casecard/windows.h"
#include "core/base/session.h"
#include "core/db/database_setup.h"
#include "core/output/spreadsheet_reader.h"
#include "core/report/preview_form.h"
#include "core/users/user_rights.h"
#include "statistics/period_lists.h"
#include "statistics/price_lists.h"
#include "statistics/prints_menu.h"
#include "statistics/statistics_menu.h"
#include "statistics/visit_list.h"
#include "statistics/visit_list_window.h"
#include "testing/form_driver.h"
#include "testing/list_outputs.h"
#include "testing/practice_fixture.h"
#include "testing/scripted_interaction.h"
#include "testing/typed_windows.h"

namespace karmo {
namespace {

using namespace testing;

const QDate kMarch1(2026, 3, 1);
const QDate kMarch31(2026, 3, 31);
// Both ends belong to the period: the drug report test puts lines on 1 and 31 March and finds them
// all.
const ListPeriod kMarch{kMarch1, kMarch31};

// The texts of the elements of that name, in print order.
QStringList texts(const ReportDocument& doc, const QString& name) {
    // Texts are trimmed, so blanks used to align numbers do not matter in the comparisons.
    QStringList found;
    for (const ReportPage& page : doc.pages)
        for (const ReportElement& e : page.elements)
            if (e.name == name)
                found << e.text.trimmed();
    return found;
}

// Tests create their visits on a shared case of the fixture's patient. The practice's VAT setting
// is not made here; the price list tests, which depend on it, set it themselves.
class PeriodListsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    PeriodListsTest() : PracticeFixture({.withVisit = false}) {
        s.CurrentUser.PracticeName = "Veterina Brno";
        s.CurrentUser.PracticeCompanyId = "12345678";
        s.ReportImprint = "Karmo";
        s.CurrentUser.Rights = kAllUserRights;
    }

    int visitOn(const QDate& day, int caseOf = 0, double total = 0, const QString& document = {},
                int user = 0) {
        // A caseOf of 0 stands for the shared case. The total is also stored as the sum of
        // services, so the sums for drugs and material have to be set separately where a test
        // needs them. An empty document leaves the visit unbilled.
        return AddVisit(s, {.caseId = caseOf ? caseOf : caseId0(),
                            .at = QDateTime(day, QTime(10, 0)),
                            .user = user,
                            .document = document,
                            .services = total,
                            .total = total});
    }
    // Creates the case on first use and returns the same one afterwards, so all visits without a
    // case of their own belong together.
    int caseId0() {
        if (!case0_)
            case0_ = AddCase(s, {.patient = patient, .name = "Otitis"});
        return case0_;
    }
    QString tempFile(const QString& name) const { return t.paths().tempFolder() + name; }
    // Splitting at CR LF yields an empty last entry when the file ends in a line break, which is
    // why the expected lists end in an empty string. A missing file gives an empty list.
    QStringList fileLines(const QString& name) const {
        QFile file(tempFile(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    }
    // If there is no sheet to read, an empty one is returned, so a test fails in its comparisons
    // instead of reading a missing value.
    SpreadsheetSheet sheet() const { return FirstSheet(tempFile("sestava.xlsx")).value_or(SpreadsheetSheet{}); }

    // 0 until caseId0() has created the case.
    int case0_ = 0;
};

// ---- The item pattern ----

TEST_F(PeriodListsTest, ItemPatternSelectsPickedNamesExactlyAndTypedTextsAsPrefixes) {
    const int v = visitOn(QDate(2026, 3, 10));
    // "%" and "_" are wildcards in SQL LIKE. "RabQy" is there to be found wrongly if the
    // underscore of "Rab_y" were taken as one.
    for (const char* name : {"Rabisin", "Rab%x", "Rab_y", "RabQy", "Nobivac"})
        AddVaccination(s, {.visit = v, .name = name});
    AddVaccination(s, {.visit = visitOn(QDate(2026, 4, 2)), .name = "Rabisin"});

    struct Case {
        ItemPattern pattern;
        QString title;
        QStringList groups;
    };
    // A typed text gets a "%" at its end, while wildcards inside it are taken literally: "Rab_"
    // finds "Rab_y" but not "RabQy", and "Rab%" finds only "Rab%x". "*" and an empty text both
    // become "%" alone and select everything. "x" finds nothing, because a text must stand at the
    // beginning of the name.
    const Case cases[] = {
        {ItemPattern::picked("Rab%x"), "Rab%x", {"Rab%x"}},
        {ItemPattern::picked("Rabisin"), "Rabisin", {"Rabisin"}},
        {ItemPattern::typed("Rab"), "Rab%", {"Rab%x", "Rab_y", "Rabisin", "RabQy"}},
        {ItemPattern::typed("Rab%"), "Rab%%", {"Rab%x"}},
        {ItemPattern::typed("Rab_"), "Rab_%", {"Rab_y"}},
        {ItemPattern::typed("*"), "%", {"Nobivac", "Rab%x", "Rab_y", "Rabisin", "RabQy"}},
        {ItemPattern::typed(""), "%", {"Nobivac", "Rab%x", "Rab_y", "Rabisin", "RabQy"}},
        {ItemPattern::typed("x"), "x%", {}},
    };
    for (const Case& c : cases) {
        TfrepVakcina report(s, kMarch);
        // Must be set before build(), which uses it for both the query and the title.
        report.ItemPattern = c.pattern;
        const ReportDocument doc = report.build({});
        QStringList groups = texts(doc, "vakcina");
        QStringList expected = c.groups;
        // Both lists are sorted the same way, so the comparison tells which groups print and
        // leaves their order open.
        groups.sort(Qt::CaseInsensitive);
        expected.sort(Qt::CaseInsensitive);
        EXPECT_EQ(groups, expected) << c.title.toStdString();
        EXPECT_EQ(texts(doc, "titulek"), QStringList{"Seznam vakcinací: " + c.title})
            << c.title.toStdString();
    }
}

TEST_F(PeriodListsTest, VaccinationMenuPicksFromThePeriodsNamesAndNumbersEachGroup) {
    const int v = visitOn(QDate(2026, 3, 10));
    AddVaccination(s, {.visit = v, .name = "Nobivac"});
    // The same vaccine a second time: the choice must offer the name once, and its group must then
    // hold two lines.
    AddVaccination(s, {.visit = visitOn(QDate(2026, 3, 12)), .name = "Nobivac"});
    AddVaccination(s, {.visit = v, .name = "Rabisin"});
    // Three dialogs follow one another: the period, the choice of a name and the preview. Their
    // answers have to be queued in this order.
    AnswerNextModal(ui(), [](FormDriver& d) {
        d.type("Edit1", "01.03.2026");
        d.type("Edit2", "31.03.2026");
        d.click("OKBtn");
    });
    QStringList offered;
    ui().modalRuns.push_back([&offered](QDialog& d) {
        auto* box = d.findChild<QComboBox*>("ComboBox1");
        for (int i = 0; i < box->count(); ++i)
            offered << box->itemText(i);
        // Picks the first name offered, "Nobivac"; the preview must then leave out "Rabisin".
        box->setCurrentIndex(0);
        d.findChild<QPushButton*>("Button1")->click();
        return d.result();
    });
    std::optional<ReportDocument> shown;
    ui().modalRuns.push_back([&shown](QDialog& dialog) {
        auto* preview = qobject_cast<TPrevForm*>(&dialog);
        if (preview) {
            // The document is copied after FormShow() has built it; the preview itself is gone
            // once the command returns.
            preview->FormShow();
            shown = preview->document();
        }
        return int(QDialog::Rejected);
    });
    VakcinaceClick(c);
    EXPECT_EQ(offered, (QStringList{"Nobivac", "Rabisin"}));
    ASSERT_TRUE(shown);
    EXPECT_EQ(texts(*shown, "vakcina"), QStringList{"Nobivac"});
    // Numbers count the lines within the group.
    EXPECT_EQ(texts(*shown, "cislo"), (QStringList{"1", "2"}));
    EXPECT_EQ(texts(*shown, "datum"), (QStringList{"10.03.2026", "12.03.2026"}));
    EXPECT_EQ(texts(*shown, "majitel").first(), "Dvořák Petr , Dlouhá 12, 602 00 Brno");
}

TEST_F(PeriodListsTest, ListsNeedTheAccountingRightWhenTheyRun) {
    // No dialog answers are queued, as the commands have to stop before they ask for a period.
    s.CurrentUser.Rights = RightTreat;
    VakcinaceClick(c);
    NeNavstevyClick(c);
    PriceListClick(c, DeskPriceList::Procedures, false);
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_FALSE(QFile::exists(tempFile("sestava.txt")));
}

// ---- The unbilled visits ----

TEST_F(PeriodListsTest, UnbilledReportGroupsByUserWithSums) {
    const int vet = AddUser(s, {.name = "MVDr. Malá"});
    const int admin = AdministratorId(s);
    const int first = visitOn(QDate(2026, 3, 2), 0, 100, {}, admin);
    visitOn(QDate(2026, 3, 3), 0, 50.5, {}, admin);
    visitOn(QDate(2026, 3, 4), 0, 300, {}, vet);
    visitOn(QDate(2026, 3, 5), 0, 999, "H26000001", vet);  // billed
    visitOn(QDate(2026, 3, 6), 0, 0, {}, vet);             // nothing to bill
    visitOn(QDate(2026, 4, 1), 0, 70, {}, vet);            // outside the period
    // Sets the sums for drugs and material without touching the total. The report takes each
    // column as stored, so the user's total below stays 100 + 50.5 = 150.50 and does not grow by
    // 25.
    db().execute(Sql("UPDATE navsteva SET c_leky = 20, c_pzt = 5 WHERE id = :id").bind("id", first));

    TfrepNeUcet report(s, kMarch);
    const ReportDocument doc = report.build({});
    EXPECT_EQ(texts(doc, "uzivatel").size(), 2);
    EXPECT_EQ(texts(doc, "u_celkem"), (QStringList{"150.50", "300.00"}));
    EXPECT_EQ(texts(doc, "u_leky"), (QStringList{"20.00", "0.00"}));
    EXPECT_EQ(texts(doc, "u_pzt"), (QStringList{"5.00", "0.00"}));
    // 150.50 + 300: the billed 999 and the 70 from April are left out.
    EXPECT_EQ(texts(doc, "s_celkem"), QStringList{"450.50"});
    EXPECT_EQ(texts(doc, "s_vykony"), QStringList{"450.50"});
    EXPECT_EQ(texts(doc, "obdobi"), QStringList{"od 01.03.2026 do 31.03.2026"});
    EXPECT_EQ(texts(doc, "licence"), QStringList{"Veterina Brno IČ:12345678"});

    // A period without visits still prints the title and a sum of 0.00, but no user group.
    TfrepNeUcet empty(s, {QDate(2025, 1, 1), QDate(2025, 1, 31)});
    const ReportDocument none = empty.build({});
    EXPECT_TRUE(texts(none, "uzivatel").isEmpty());
    EXPECT_EQ(texts(none, "s_celkem"), QStringList{"0.00"});
    EXPECT_EQ(texts(none, "titulek"), QStringList{"Seznam nevyúčtovaných návštěv"});
}

// ---- The drug applications ----

TEST_F(PeriodListsTest, DrugReportGroupsByProductWithHerdAnimalOnlyWhenGiven) {
    const int v = visitOn(QDate(2026, 3, 10));
    AddDrugLine(s, {.visit = v, .name = "Betamox", .count = 2.5, .unit = "ml", .batch = "B1"});
    // The animal of the herd is given here and missing on the line before, so just one "kus"
    // element is expected for two lines.
    AddDrugLine(s, {.visit = v, .name = "Betamox", .count = 1, .unit = "ml", .herdAnimal = "CZ123"});
    AddDrugLine(s, {.visit = v, .name = "Amoxicilin", .count = 3});
    TfrepLeky report(s, kMarch);
    report.ItemPattern = ItemPattern::typed("Beta");
    const ReportDocument doc = report.build({});
    EXPECT_EQ(texts(doc, "titulek"), QStringList{"Seznam aplikací přípravku: Beta%"});
    EXPECT_EQ(texts(doc, "pripravek"), QStringList{"Betamox"});
    // The report prints 2.5 as it is, unlike the spreadsheet, which rounds counts to whole
    // numbers.
    EXPECT_EQ(texts(doc, "pocet"), (QStringList{"2.5", "1"}));
    EXPECT_EQ(texts(doc, "kus"), QStringList{"zvíře chovu: CZ123"});
    EXPECT_EQ(texts(doc, "sarze").first(), "č.š.: B1");
}

// The list is laid out as its statement delivers the rows: the same bands on the same pages as
// the rows dictate, a group's lines numbered on over a page break, the group header only where
// the group begins.
TEST_F(PeriodListsTest, DrugReportLaidOutWhileReadBreaksItsPagesByItsBands) {
    // 3 lines of one drug and 31 × 2 = 62 of another, 65 in all. The second group is long enough
    // to run over two page breaks.
    for (int day = 1; day <= 3; ++day)
        AddDrugLine(s, {.visit = visitOn(QDate(2026, 3, day)), .name = "Amoxicilin", .count = 1});
    for (int day = 1; day <= 31; ++day)
        for (int n = 0; n < 2; ++n)
            AddDrugLine(s, {.visit = visitOn(QDate(2026, 3, day)), .name = "Betamox", .count = 1});
    TfrepLeky report(s, kMarch);
    report.ItemPattern = ItemPattern::typed("*");
    int rows = 0;
    const ReportDocument doc = report.build([&rows](int total) {
        // The rows are laid out while they are being read, so their number is not known beforehand
        // and the progress call passes the marker for an unknown total.
        EXPECT_EQ(total, kReportTotalUnknown);
        ++rows;
    });
    EXPECT_EQ(rows, 65);
    // Per page its bands, a run of lines as their count.
    QList<QStringList> pages;
    for (const ReportPage& page : doc.pages) {
        // Turns a page into a short list of band names in which neighbouring "application" bands
        // become one number. A run is written out when another band follows it, or at the end of
        // the page.
        QStringList bands;
        int lines = 0;
        for (const ReportPlacedBand& band : page.bands) {
            if (band.name == "application") {
                ++lines;
                continue;
            }
            if (lines)
                bands << QString::number(lines);
            lines = 0;
            bands << band.name;
        }
        if (lines)
            bands << QString::number(lines);
        pages << bands;
    }
    // A4 from 10 to 281 mm, the footer below: on the first page the title (14 mm), the columns
    // (10), a group (6) of 3 lines (8.5 each) and the next group with the 24 lines that fit in the
    // 209.5 mm left; 30 lines under the columns of a further page.
    const QList<QStringList> expected{
        {"title", "columns", "group", "3", "group", "24", "footer"},
        {"columns", "30", "footer"},
        {"columns", "8", "summary", "footer"},
    };
    EXPECT_EQ(pages, expected);
    EXPECT_EQ(texts(doc, "pripravek"), (QStringList{"Amoxicilin", "Betamox"}));
    // Numbering starts again at 1 with the second group and then runs to 62 without regard to the
    // pages.
    QStringList numbers{"1", "2", "3"};
    for (int n = 1; n <= 62; ++n)
        numbers << QString::number(n);
    EXPECT_EQ(texts(doc, "cislo"), numbers);
}

// A statement that fails after some rows were laid out is reported, and the list has no pages
// for the preview to show: they would pass for the period's whole list.
TEST_F(PeriodListsTest, ADrugReportWhoseReadFailsPartWayShowsNothing) {
    AddDrugLine(s, {.visit = visitOn(QDate(2026, 3, 10)), .name = "Betamox", .batch = "1"});
    AddDrugLine(s, {.visit = visitOn(QDate(2026, 3, 11)), .name = "Betamox", .batch = "2"});
    AddDrugLine(s, {.visit = visitOn(QDate(2026, 3, 12)), .name = "Betamox", .batch = "B3"});
    // The batch of the last line read cannot be made a number: the statement fails on reaching it.
    QString error;
    // The real column is renamed and a computed one takes its name, so the report's statement
    // stays valid. The conversion is evaluated row by row: "1" and "2" pass, and "B3" raises the
    // error after two rows have been delivered.
    ASSERT_TRUE(db().executeRaw("ALTER TABLE leky ALTER COLUMN sarze TO sarze_x", &error))
        << error.toStdString();
    ASSERT_TRUE(db().executeRaw(
        "ALTER TABLE leky ADD sarze COMPUTED BY (CAST(CAST(sarze_x AS INTEGER) AS VARCHAR(20)))", &error))
        << error.toStdString();

    TfrepLeky report(s, kMarch);
    report.ItemPattern = ItemPattern::picked("Betamox");
    int rows = 0;
    const ReportDocument doc = report.build([&rows](int) { ++rows; });
    EXPECT_EQ(rows, 2);
    // The two rows already laid out are thrown away with the failure.
    EXPECT_EQ(doc.pageCount(), 0);
    EXPECT_EQ(ui().messages.size(), 1);

    // The preview builds the report again from the start, so it meets the same error, and a second
    // message is counted.
    TPrevForm preview(s);
    preview.setReport(&report, true);
    preview.FormShow();
    EXPECT_EQ(preview.document().pageCount(), 0);
    EXPECT_EQ(ui().messages.size(), 2);
}

TEST_F(PeriodListsTest, DrugSpreadsheetRoundsCountsHalfToEvenAndTotalsThem) {
    // An animal marked dead still belongs in the list. It has no breed and the other patient no
    // chip number, which shows how empty parts print: "kočka, , Max" and "RFID:" with nothing
    // after it.
    const int dead =
        AddPatient(s, {.owner = owner, .name = "Max", .species = "kočka", .rfid = "203", .dead = true});
    const int deadCase = AddCase(s, {.patient = dead, .ident = "P-7"});
    const int v = visitOn(QDate(2026, 3, 10));
    AddDrugLine(
        s, {.visit = v, .name = "Betamox", .count = 2.5, .unit = "ml", .batch = "B1", .herdAnimal = "K1"});
    AddDrugLine(s, {.visit = visitOn(QDate(2026, 3, 11), deadCase), .name = "Betamox", .count = 3.5});
    ASSERT_TRUE(ExportDrugApplications(s, kMarch, ItemPattern::picked("Betamox")));
    const SpreadsheetSheet sh = sheet();
    // Row 0 holds the title with the period, row 1 the heads, and the data starts at row 2.
    EXPECT_EQ(sh.text(0, 0), "Seznam aplikací přípravku: Betamox za období: 01.03.2026 - 31.03.2026");
    const QStringList heads{"název", "datum",    "počet", "jednotka", "šarže",
                            "kus",   "chovatel", "zvíře", "případ"};
    for (int col = 0; col < heads.size(); ++col)
        EXPECT_EQ(sh.text(1, col), heads[col]);
    EXPECT_EQ(sh.text(2, 0), "Betamox");
    EXPECT_EQ(sh.text(2, 1), "10.03.2026 10:00");
    // Halves go to the even neighbour: 2.5 becomes 2, and 3.5 in the next row becomes 4. Rounding
    // halves up would give 3 here.
    EXPECT_EQ(sh.value(2, 2).toDouble(), 2);
    EXPECT_EQ(sh.text(2, 3), "ml");
    EXPECT_EQ(sh.text(2, 4), "B1");
    EXPECT_EQ(sh.text(2, 5), "K1");
    EXPECT_EQ(sh.text(2, 6), "Dvořák Petr , Dlouhá 12, 602 00 Brno");
    EXPECT_EQ(sh.text(2, 7), "pes, bígl, Bety, RFID:");
    EXPECT_EQ(sh.value(3, 2).toDouble(), 4);
    EXPECT_EQ(sh.text(3, 7), "kočka, , Max, RFID:203");
    EXPECT_EQ(sh.text(3, 8), "P-7");
    EXPECT_EQ(sh.text(4, 0), "Celkem:");
    // 2 + 4 = 6, in the row right after the last line.
    EXPECT_EQ(sh.value(4, 2).toDouble(), 6);
    EXPECT_EQ(ui().lastMessage(),
              "Sestava byla uložena do souboru " + QDir::toNativeSeparators(tempFile("sestava.xlsx")));
}

TEST_F(PeriodListsTest, EmptyPeriodGivesTheHeadsAndAFailingQueryNoFile) {
    // An empty period is no failure: the file is written, with the total of 0 directly under the
    // heads.
    ASSERT_TRUE(ExportDrugApplications(s, kMarch, ItemPattern::typed("*")));
    const SpreadsheetSheet sh = sheet();
    EXPECT_EQ(sh.text(1, 0), "název");
    EXPECT_EQ(sh.text(2, 0), "Celkem:");
    EXPECT_EQ(sh.value(2, 2).toDouble(), 0);

    // The file of the successful export has to go first, otherwise the last check would find it.
    QFile::remove(tempFile("sestava.xlsx"));
    ASSERT_TRUE(db().execute(Sql("ALTER TABLE leky DROP sarze")));
    EXPECT_FALSE(ExportDrugApplications(s, kMarch, ItemPattern::typed("*")));
    EXPECT_FALSE(QFile::exists(tempFile("sestava.xlsx")));
}

// ---- The price lists ----

TEST_F(PeriodListsTest, DrugPriceListTextAndSpreadsheet) {
    s.CurrentUser.PracticeVatPayer = true;
    // The price is stored without VAT: 10 at 21 % prints as 12,10, and the next card's 100 at 12 %
    // as 112,00.
    AddStockCard(s, {.name = "Amoxicilin", .vat = 21, .salePrice = 10});
    // Longer than the name column of the text file, which cuts it to 50 characters; the
    // spreadsheet keeps all 55.
    AddStockCard(s, {.name = QString(55, u'X'), .vat = 12, .salePrice = 100});
    // Belongs to another store, so it must be absent until that store is the current one.
    AddStockCard(s, {.store = 1, .name = "Jiný sklad", .salePrice = 5});
    ASSERT_TRUE(ExportPriceListText(s, DeskPriceList::Drugs));
    const QStringList lines = fileLines("sestava.txt");
    const QStringList expected{"Veterina Brno",
                               "",
                               "      C E N Í K  L É Č E B N É H O  M A T E R I Á L U",
                               "",
                               "název" + QString(50, u' ') + "cena   ",
                               QString(50, u'-') + "+" + QString(8, u'-') + "+",
                               "Amoxicilin" + QString(40, u' ') + "    12,10",
                               QString(50, u'X') + "   112,00",
                               " ",
                               " Všechny ceny jsou uvedeny včetně DPH.",
                               ""};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(ui().lastMessage(),
              "Ceník léků byl uložen do souboru " + QDir::toNativeSeparators(tempFile("sestava.txt")));

    ASSERT_TRUE(ExportPriceListSpreadsheet(s, DeskPriceList::Drugs));
    const SpreadsheetSheet sh = sheet();
    EXPECT_EQ(sh.text(0, 0), "Ceník léků");
    EXPECT_EQ(sh.text(1, 0), "Položka");
    EXPECT_EQ(sh.text(1, 1), "Cena bez DPH");
    EXPECT_EQ(sh.text(1, 2), "Cena s DPH");
    EXPECT_EQ(sh.text(2, 0), "Amoxicilin");
    // The spreadsheet holds numbers: the stored price and, beside it, the price with VAT. 12.1 is
    // a computed floating-point value, hence the comparison with a tolerance.
    EXPECT_EQ(sh.value(2, 1).toDouble(), 10);
    EXPECT_DOUBLE_EQ(sh.value(2, 2).toDouble(), 12.1);
    EXPECT_EQ(sh.text(3, 0), QString(55, u'X'));
    // Title, heads and the two cards of the current store; no total row follows.
    EXPECT_EQ(sh.rowCount, 4);

    // Another store in use lists its own cards.
    s.CurrentStoreTable = "sklad1";
    ASSERT_TRUE(ExportPriceListText(s, DeskPriceList::Drugs));
    // Entries 0 to 5 are the practice, the title, the column heads, the rule and two blank lines,
    // so 6 is the first item.
    EXPECT_TRUE(fileLines("sestava.txt").at(6).startsWith("Jiný sklad"));
}

TEST_F(PeriodListsTest, ProcedurePriceListOfANonPayer) {
    // The setting changes the form of both outputs: the text file loses its closing note on VAT,
    // and the spreadsheet has a single price column.
    s.CurrentUser.PracticeVatPayer = false;
    AddPriceListService(s, {.name = "Vyšetření", .price = 100, .vat = 21});
    ASSERT_TRUE(ExportPriceListText(s, DeskPriceList::Procedures));
    const QStringList expected{"Veterina Brno",
                               "",
                               "                  C E N Í K  Z Á K R O K U",
                               "",
                               "název" + QString(49, u' ') + "cena",
                               QString(50, u'-') + "+" + QString(8, u'-') + "+",
                               "Vyšetření" + QString(41, u' ') + "   121,00",
                               ""};
    EXPECT_EQ(fileLines("sestava.txt"), expected);
    ASSERT_TRUE(ExportPriceListSpreadsheet(s, DeskPriceList::Procedures));
    const SpreadsheetSheet sh = sheet();
    EXPECT_EQ(sh.text(0, 0), "Ceník úkonů");
    EXPECT_EQ(sh.text(1, 0), "název");
    EXPECT_EQ(sh.text(1, 1), "cena");
    EXPECT_EQ(sh.text(1, 2), "");
    EXPECT_EQ(sh.value(2, 1).toDouble(), 100);
    // The third column has neither a head nor a value, so the cell is expected to be missing and
    // not 0.
    EXPECT_FALSE(sh.value(2, 2).isValid());
}

TEST_F(PeriodListsTest, UnknownStoreTableIsRefused) {
    // A table name cannot be bound as a parameter and has to stand in the statement's text. A name
    // that is no store table is therefore refused before anything is written, with one message.
    s.CurrentStoreTable = "sklad; DROP TABLE leky";
    EXPECT_FALSE(ExportPriceListText(s, DeskPriceList::Drugs));
    EXPECT_FALSE(QFile::exists(tempFile("sestava.txt")));
    EXPECT_EQ(ui().messages.size(), 1);
}

// ---- The visit list ----

class VisitListTest : public PeriodListsTest {
  protected:
    // Inside March there are a billed visit (200), an unbilled one (150), one with nothing to bill
    // and an unbilled one of a herd (80). The April visit of 1000 would show at once in the totals
    // if the period were ignored. The visits are made in order of date, which is the order the
    // window lists them in.
    VisitListTest() {
        herd = AddHerd(s, {.owner = owner});
        herdCase = AddCase(s, {.patient = herd, .name = "Mastitida"});
        billed = visitOn(QDate(2026, 3, 2), 0, 200, "H26000001");
        unbilled = visitOn(QDate(2026, 3, 3), 0, 150);
        zero = visitOn(QDate(2026, 3, 4), 0, 0);
        herdVisit = visitOn(QDate(2026, 3, 5), herdCase, 80);
        visitOn(QDate(2026, 4, 5), 0, 1000);
    }
    // The ids in the order of the window's rows, so that filter and sorting are checked together.
    QStringList ids(const TfNavstevy& w) const {
        QStringList found;
        for (const Row& r : w.rows())
            found << r.value("id").toString();
        return found;
    }
    QString num(int id) const { return QString::number(id); }

    int herd = 0, herdCase = 0, billed = 0, unbilled = 0, zero = 0, herdVisit = 0;
};

TEST_F(VisitListTest, ListsThePeriodPerFilterWithTotalsSplitByBilling) {
    TfNavstevy w(s, main);
    w.FormShow(kMarch);
    EXPECT_EQ(w.windowTitle(), "Seznam návštěv za období 01.03.2026 až 31.03.2026");
    EXPECT_EQ(ids(w), (QStringList{num(billed), num(unbilled), num(zero), num(herdVisit)}));
    EXPECT_EQ(w.totals().count, 4);
    EXPECT_EQ(w.totals().billed, 200);
    // 150 + 80; together with the billed 200 this gives the 430,00 of the label.
    EXPECT_EQ(w.totals().unbilled, 230);
    EXPECT_EQ(w.findChild<QLabel*>("c0")->text().trimmed(), "430,00");
    EXPECT_EQ(w.findChild<QLabel*>("CountLabel")->text(), " Počet záznamů: 4");

    auto* grid = w.findChild<QTableView*>("DBGrid1");
    const auto colour = [grid](int row) { return grid->model()->index(row, 0).data(Qt::ForegroundRole); };
    // Row 1 is the unbilled visit with a sum. Red marks money still to be billed, so the billed
    // visit and the one with a sum of 0 keep the default colour.
    EXPECT_EQ(colour(1).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(colour(0).isValid());
    EXPECT_FALSE(colour(2).isValid());  // nothing to bill

    FormDriver d(w);
    // The click applies the filter at once: rows, count and totals then cover the herd's visit
    // alone.
    d.click("RadioChovy");
    EXPECT_EQ(w.filter(), VisitFilter::Herds);
    EXPECT_EQ(ids(w), QStringList{num(herdVisit)});
    EXPECT_EQ(w.totals().unbilled, 80);
    EXPECT_EQ(w.totals().count, 1);
    d.click("RadioOstatni");
    EXPECT_EQ(ids(w), (QStringList{num(billed), num(unbilled), num(zero)}));
    // 200 + 150, without the herd's 80.
    EXPECT_EQ(w.totals().billed + w.totals().unbilled, 350);

    // A new showing starts over with every visit.
    w.FormShow(kMarch);
    EXPECT_EQ(w.filter(), VisitFilter::All);
    EXPECT_EQ(w.rows().size(), 4);
}

TEST_F(VisitListTest, WithoutTheAccountingRightOnlyNamesShow) {
    s.CurrentUser.Rights = RightTreat;
    TfNavstevy w(s, main);
    w.FormShow(kMarch);
    auto* grid = w.findChild<QTableView*>("DBGrid1");
    // isVisibleTo() asks whether the panel would show together with the window, so the answer does
    // not depend on the window being on the screen.
    EXPECT_FALSE(w.findChild<QWidget*>("Panel2")->isVisibleTo(&w));
    // The first four columns stay, and the other seven, 4 to 10, are hidden.
    for (int col = 0; col < 4; ++col)
        EXPECT_FALSE(grid->isColumnHidden(col));
    for (int col = 4; col < 11; ++col)
        EXPECT_TRUE(grid->isColumnHidden(col));
    // The same row is red for a user with the accounting right; the colour would give away that
    // the visit is unbilled.
    EXPECT_FALSE(grid->model()->index(1, 0).data(Qt::ForegroundRole).isValid());
}

TEST_F(VisitListTest, OpeningAVisitMovesTheCardIndexAndReopensOnIt) {
    int shownVisit = 0;
    // Stands in for the case card. It notes which visit is current when the card opens and bills
    // that visit, so the test can see whether the list reads its data again afterwards.
    registerWindow(
        main.registry, casecard::CaseCard, [&](CommandContext& cc, const Nothing&) -> std::optional<Nothing> {
            shownVisit = cc.session.CurrentVisitId;
            // Billed in the card meanwhile.
            cc.session.db.execute(
                Sql("UPDATE navsteva SET doklad = 'H26000002' WHERE id = :id").bind("id", unbilled));
            return Nothing{};
        });
    // True means that the card index could move to the owner, the condition for opening the card.
    main.onMoveCardIndex = [](int, int, int) { return true; };
    TfNavstevy w(s, main);
    w.FormShow(kMarch);
    auto* grid = w.findChild<QTableView*>("DBGrid1");
    grid->setCurrentIndex(grid->model()->index(1, 0));
    FormDriver d(w);
    d.press("DBGrid1", Qt::Key_Return);
    // The card index is moved with the ids of owner, patient and case, in this order.
    EXPECT_EQ(main.callsOf("moveCardIndexTo"),
              QStringList{QStringLiteral("%1 %2 %3").arg(owner).arg(patient).arg(caseId0())});
    EXPECT_EQ(shownVisit, unbilled);
    EXPECT_EQ(s.CurrentVisitId, unbilled);
    // The list was filled again after the card closed, and the selection is back on the same
    // visit.
    EXPECT_EQ(grid->currentIndex().row(), 1);
    // The 150 has moved from one total to the other: 200 + 150 billed, and the herd's 80 still
    // open.
    EXPECT_EQ(w.totals().billed, 350);
    EXPECT_EQ(w.totals().unbilled, 80);

    // Without the right to treat, or where the card index cannot reach the owner, nothing opens.
    s.CurrentUser.Rights = RightAccounting;
    // Set back to 0, so that a value other than 0 would reveal that the card had opened.
    shownVisit = 0;
    d.click("OKbtn");
    EXPECT_EQ(shownVisit, 0);
    s.CurrentUser.Rights = kAllUserRights;
    main.onMoveCardIndex = [](int, int, int) { return false; };
    d.click("OKbtn");
    EXPECT_EQ(shownVisit, 0);
}

}  // namespace
}  // namespace karmo
