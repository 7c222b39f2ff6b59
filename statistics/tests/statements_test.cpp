/*
 * Checks the practice's statements end to end: drug consumption, visit calculation, missed visits,
 * procedures, materials and vaccinations. Tests seed visits and lines through one shared fixture.
 * They then either build a report and compare its named elements, or run an export and read back
 * sestava.txt or sestava.xlsx from the temp folder. Menu commands are driven by scripted dialog
 * answers, which must be queued before the click and in the order in which the dialogs open.
 * Expected sums and layouts are written out by hand, so a change to the seeded rows of a fixture
 * shifts the numbers in the tests built on it.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <set>

#include "core/base/session.h"
#include "core/output/spreadsheet_reader.h"
#include "core/report/preview_form.h"
#include "core/routines/drug_groups.h"
#include "core/users/user_rights.h"
#include "statistics/drug_group_statements.h"
#include "statistics/missed_visits.h"
#include "statistics/procedure_statements.h"
#include "statistics/statistics_menu.h"
#include "statistics/vaccination_statements.h"
#include "statistics/visit_calculation.h"
#include "testing/form_driver.h"
#include "testing/list_outputs.h"
#include "testing/practice_fixture.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

using namespace testing;

// The period shared by most tests. Several of them add a row in early April, just past its end, so
// that a leak over the boundary would change a sum or add a line.
const ListPeriod kStmtMarch{QDate(2026, 3, 1), QDate(2026, 3, 31)};

// The texts of the report's elements of that name, in print order.
QStringList stmtTexts(const ReportDocument& doc, const QString& name) {
    // Walks page by page and keeps the elements' order, so lists taken under different names can
    // be compared by index: the second "datum" belongs with the second "popis". A name that does
    // not occur gives an empty list.
    QStringList found;
    for (const ReportPage& page : doc.pages)
        for (const ReportElement& e : page.elements)
            if (e.name == name)
                found << e.text;
    return found;
}

// Fills with spaces on the right to mirror the fixed columns of the text lists: "datum" at width
// 16 gets 11 spaces. Text longer than the width comes back whole, since the fill is clamped at 0
// and nothing is cut.
QString stmtPad(const QString& text, int width) {
    return text + QString(std::max<qsizetype>(0, width - text.size()), u' ');
}

// A part of an .xlsx workbook.
QByteArray stmtWorkbookPart(const QString& path, const char* part) {
    // Empty bytes stand both for an archive that cannot be opened and for a part that is absent.
    // Callers then parse empty text and find no cells, so the mismatch surfaces in the test's
    // comparison.
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    QByteArray content;
    if (zip_file_t* file = zip_fopen(zip, part, 0)) {
        char buffer[4096];
        zip_int64_t got = 0;
        // libzip returns 0 at the end of the part and a negative value on failure; both end the
        // loop, and what was read up to then is kept.
        while ((got = zip_fread(file, buffer, sizeof buffer)) > 0)
            content.append(buffer, qsizetype(got));
        zip_fclose(file);
    }
    // Closes the archive without writing anything back, which suits a workbook opened for reading.
    zip_discard(zip);
    return content;
}

// The cells ("A3", "I4" ...) of the workbook's sheet whose font is struck out.
std::set<QString> stmtStruckCells(const QString& path) {
    // A cell does not say itself that it is struck out. Its s attribute is an index into cellXfs,
    // that entry's fontId is an index into fonts, and the font holds the strike tag. The code
    // therefore builds the two lookup tables first, in file order, and resolves the cells last.
    const QString styles = QString::fromUtf8(stmtWorkbookPart(path, "xl/styles.xml"));
    const QString sheet = QString::fromUtf8(stmtWorkbookPart(path, "xl/worksheets/sheet1.xml"));
    QList<bool> fontStruck;
    // Cuts out the text between the first "<fonts" and its closing tag, so that font tags
    // elsewhere in the styles cannot shift the indexes.
    const QString fonts =
        styles.section(QStringLiteral("<fonts"), 1).section(QStringLiteral("</fonts>"), 0, 0);
    // The piece before the first "<font>" is the rest of the opening fonts tag, so it is dropped;
    // after that, list position equals font index. This relies on fonts being written as a bare
    // "<font>" without attributes.
    for (const QString& font : fonts.split(QStringLiteral("<font>")).mid(1))
        fontStruck << font.contains(QStringLiteral("<strike"));
    QList<bool> xfStruck;
    const QString xfs =
        styles.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0);
    // [^>]* keeps the search inside one tag. Position in xfStruck must equal the style index, so
    // the lookup relies on each xf in the block carrying a fontId: one without it would add no
    // entry and move the later ones down.
    static const QRegularExpression xf(QStringLiteral("<xf [^>]*fontId=\"(\\d+)\""));
    for (auto m = xf.globalMatch(xfs); m.hasNext();) {
        const int font = m.next().captured(1).toInt();
        // A fontId past the end of the font table counts as not struck out, which also avoids
        // reading outside the list.
        xfStruck << (font < fontStruck.size() && fontStruck[font]);
    }
    std::set<QString> cells;
    // Expects s directly after r, as in r="A4" s="3". A cell without a style number does not match
    // and so counts as not struck out.
    static const QRegularExpression cell(QStringLiteral("<c r=\"([A-Z]+\\d+)\" s=\"(\\d+)\""));
    for (auto m = cell.globalMatch(sheet); m.hasNext();) {
        const auto match = m.next();
        const int style = match.captured(2).toInt();
        if (style < xfStruck.size() && xfStruck[style])
            cells.insert(match.captured(1));
    }
    return cells;
}

// Base of all fixtures here. It asks for no ready-made visit, so the sums and rows in a test come
// from visits that the test or its derived fixture adds itself.
class StatementsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    StatementsTest() : PracticeFixture({.withVisit = false}) {
        // The practice name is the first line of the visit calculation and of the owner's visit
        // list, so it is fixed here. Full rights let the menu commands run; tests about rights
        // lower them afterwards.
        s.CurrentUser.PracticeName = "Veterina Brno";
        s.ReportImprint = "Karmo";
        s.CurrentUser.Rights = kAllUserRights;
        case0 = AddCase(s, {.patient = patient, .name = "Otitis", .ident = "P-1"});
    }

    // Returns the new visit's id, to hang drug, service or material lines on. The amount goes in
    // as both services and total, so a visit of 50.5 shows 50,50 under úkony and under celkem. A
    // caseOf of 0 means the fixture's own case.
    int visitAt(const QDateTime& at, int user = 0, double total = 0, int caseOf = 0) {
        return AddVisit(
            s,
            {.caseId = caseOf ? caseOf : case0, .at = at, .user = user, .services = total, .total = total});
    }
    // For tests where the day matters and the hour does not: 10:00, no user and a zero amount.
    int visitOn(const QDate& day, int caseOf = 0) {
        return visitAt(QDateTime(day, QTime(10, 0)), 0, 0, caseOf);
    }

    // Folder and name are joined as they stand, without a separator being added in between.
    QString tempFile(const QString& name) const { return t.paths().tempFolder() + name; }
    // Splits at CRLF, so a file whose last line is terminated yields one more, empty, string at
    // the end; the expected lists close with "" for that reason. A file that cannot be opened
    // gives an empty list.
    QStringList fileLines() const {
        QFile file(tempFile("sestava.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    }
    // A workbook that cannot be read becomes an empty sheet, so the test fails on its cell
    // comparisons and not on an empty optional.
    SpreadsheetSheet sheet() const { return FirstSheet(tempFile("sestava.xlsx")).value_or(SpreadsheetSheet{}); }
    // Answers the period dialog with March 2026.
    void answerMarch() {
        // Queues the answer and returns at once; nothing is typed until a command opens the
        // dialog. Call it before answerChoice or capturePreview, since the period is asked first.
        AnswerNextModal(ui(), [](FormDriver& d) {
            d.type("Edit1", "01.03.2026");
            d.type("Edit2", "31.03.2026");
            d.click("OKBtn");
        });
    }
    // Answers the next choice: the item at `index`, or the text typed when `typed` is given.
    void answerChoice(int index, const QString& typed = {}, QStringList* offered = nullptr) {
        // Captures by value because the run happens after this method has returned. The offered
        // pointer is copied too, so the caller's list must still be alive when the dialog runs. A
        // null typed text, the default, selects by index.
        ui().modalRuns.push_back([=](QDialog& d) {
            auto* box = d.findChild<QComboBox*>("ComboBox1");
            // Items are appended to what the list already holds, so pass a fresh one.
            if (offered)
                for (int i = 0; i < box->count(); ++i)
                    *offered << box->itemText(i);
            if (typed.isNull())
                box->setCurrentIndex(index);
            else
                box->setEditText(typed);
            d.findChild<QPushButton*>("Button1")->click();
            // The click has already closed the dialog, so result() carries the code its button
            // set.
            return d.result();
        });
    }
    // Lays out the report of the next preview into `shown`.
    void capturePreview(std::optional<ReportDocument>& shown) {
        // Holds a reference to the caller's optional, which must outlive the run. If the next
        // dialog is not a preview the optional stays empty, which is why callers assert it before
        // reading the document.
        ui().modalRuns.push_back([&shown](QDialog& dialog) {
            if (auto* preview = qobject_cast<TPrevForm*>(&dialog)) {
                // Called by hand before document() is read, as the dialog is answered from this
                // function.
                preview->FormShow();
                shown = preview->document();
            }
            return int(QDialog::Rejected);
        });
    }

    // Id of the case that visitAt falls back on; its name and ident show up in the dg and případ
    // columns.
    int case0 = 0;
};

// ---- Drug groups ----

TEST_F(StatementsTest, DrugGroupNamesByTheirNumber) {
    // Covers both ends of the numbering: 1 and 27 are named, while 0, 28 and -1, just outside,
    // give an empty text and no error.
    EXPECT_EQ(DrugGroupName(0), "");
    EXPECT_EQ(DrugGroupName(1), "antibiotika k med. KS");
    EXPECT_EQ(DrugGroupName(19), "ostatní");
    EXPECT_EQ(DrugGroupName(27), "psychofarmaka");
    EXPECT_EQ(DrugGroupName(28), "");
    EXPECT_EQ(DrugGroupName(-1), "");
}

TEST_F(StatementsTest, ConsumptionSumsEveryLineOfThePeriodPerGroup) {
    const int v = visitOn(QDate(2026, 3, 10));
    AddDrugLine(s, {.visit = v, .total = 100, .group = 3});
    AddDrugLine(s, {.visit = v, .total = 50.5, .document = "H26000001", .group = 3});
    AddDrugLine(s, {.visit = v, .total = 20, .group = 0});
    AddDrugLine(s, {.visit = v, .total = 7, .group = 27});
    AddDrugLine(s, {.visit = visitOn(QDate(2026, 4, 1)), .total = 999, .group = 3});
    // Finds the line by its amount and takes its group away altogether. The report must still
    // print its 20.00, on a row with an empty group name placed first.
    db().execute(Sql("UPDATE leky SET skupina = NULL WHERE celkem = 20"));

    TfrepSkupLeku report(s, kStmtMarch);
    const ReportDocument doc = report.build({});
    EXPECT_EQ(stmtTexts(doc, "titulek"), QStringList{"Spotřeba léků dle skupin"});
    EXPECT_EQ(stmtTexts(doc, "obdobi"), QStringList{"od 01.03.2026 do 31.03.2026"});
    EXPECT_EQ(stmtTexts(doc, "sloupec"), (QStringList{"Skupina léků", "Spotřeba v Kč"}));
    EXPECT_EQ(stmtTexts(doc, "skupina"), (QStringList{"", "antibiotika", "psychofarmaka"}));
    EXPECT_EQ(stmtTexts(doc, "suma"), (QStringList{"20.00", "150.50", "7.00"}));

    // With nothing to sum, the title page and both column heads still print, but no group row.
    TfrepSkupLeku empty(s, {QDate(2025, 1, 1), QDate(2025, 1, 31)});
    const ReportDocument none = empty.build({});
    EXPECT_TRUE(stmtTexts(none, "skupina").isEmpty());
    EXPECT_EQ(stmtTexts(none, "sloupec").size(), 2);
    EXPECT_EQ(none.pageCount(), 1);
}

// The sort order shows in the data: the drug given on 20 March comes first by name, then the two
// rows of the other drug by date, 5 March before 12 March. The drug of group 9 must not appear.
TEST_F(StatementsTest, GroupStatementsListByNameThenDateForAllAndForTheSelectedAnimal) {
    const int max = AddPatient(
        s, {.owner = owner, .name = "Max", .species = "kočka", .sex = "kocour", .colour = "černá"});
    const int maxCase = AddCase(s, {.patient = max});
    AddDrugLine(s, {.visit = visitOn(QDate(2026, 3, 12)),
                    .name = "Betamox",
                    .count = 2.5,
                    .unit = "ml",
                    .batch = "B1",
                    .group = 3});
    AddDrugLine(s, {.visit = visitOn(QDate(2026, 3, 5), maxCase),
                    .name = "Betamox",
                    .count = 1,
                    .unit = "tbl",
                    .batch = "B2",
                    .group = 3});
    AddDrugLine(s, {.visit = visitOn(QDate(2026, 3, 20)), .name = "Amoxicilin", .count = 3, .group = 3});
    AddDrugLine(s, {.visit = visitOn(QDate(2026, 3, 20)), .name = "Dexa", .group = 9});

    // The group is chosen from the menu; a typed text is no group.
    answerMarch();
    QStringList offered;
    // The offered list starts at group 1, so index 2 stands for group 3.
    answerChoice(2, {}, &offered);
    std::optional<ReportDocument> shown;
    capturePreview(shown);
    VykazLekuClick(c, false);
    ASSERT_EQ(offered.size(), 27);
    EXPECT_EQ(offered.first(), "antibiotika k med. KS");
    ASSERT_TRUE(shown);
    EXPECT_EQ(stmtTexts(*shown, "titulek"), QStringList{"Seznam aplikací léčiv skupiny antibiotika"});
    // cislo numbers the rows through the list; it does not restart when the drug name changes.
    EXPECT_EQ(stmtTexts(*shown, "cislo"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(stmtTexts(*shown, "datum"), (QStringList{"20.03.2026", "05.03.2026", "12.03.2026"}));
    // Here the count prints without padding zeros, 1xtbl and 2.5xml, whereas the statement for one
    // animal further down prints 1.00.
    EXPECT_EQ(stmtTexts(*shown, "popis").at(1), "Betamox, č.š.B2, 1xtbl");
    EXPECT_EQ(stmtTexts(*shown, "popis").at(2), "Betamox, č.š.B1, 2.5xml");
    EXPECT_EQ(stmtTexts(*shown, "majitel").at(0), "Dvořák Petr , Dlouhá 12, 602 00 Brno");
    // The second animal has no breed. Its place stays as an empty item between commas, so the
    // other items keep their positions.
    EXPECT_EQ(stmtTexts(*shown, "pacient").at(1), "kočka, , černá, kocour, Max");

    answerMarch();
    // The text is the beginning of a real group name and still selects nothing, so matching by
    // prefix must not creep in here. No preview answer is queued, as none should open.
    answerChoice(0, "antibio");
    VykazLekuClick(c, false);
    EXPECT_TRUE(ui().modalRuns.empty());

    // The selected animal only; a herd shows no colour and no sex.
    selectPatient(max);
    // These fields are set on the session, not in the database, because this report prints the
    // animal from the session's current patient.
    s.CurrentPatient.Colour = "černá";
    s.CurrentPatient.Sex = "kocour";
    TfrepSkupLekuP mine(s, kStmtMarch);
    // The group's number and name must be set before build: the lines listed are those of group 3.
    mine.GroupNo = 3;
    mine.GroupName = "antibiotika";
    ReportDocument doc = mine.build({});
    EXPECT_EQ(stmtTexts(doc, "lek"), QStringList{"Betamox"});
    EXPECT_EQ(stmtTexts(doc, "sarze"), QStringList{"B2"});
    EXPECT_EQ(stmtTexts(doc, "mnozstvi"), QStringList{"1.00"});
    EXPECT_EQ(stmtTexts(doc, "majitel"), QStringList{"Dvořák Petr , Dlouhá 12, 602 00 Brno"});
    EXPECT_EQ(stmtTexts(doc, "pacient"), QStringList{"kočka, , černá, kocour, Max"});
    s.CurrentPatient.Species = "chov";
    // The same report object is built again after only the session's species changed, and the
    // output changes with it. So the patient is read at build time, not at construction.
    doc = mine.build({});
    EXPECT_EQ(stmtTexts(doc, "pacient"), QStringList{"chov, , Max"});

    // With patient 0 the statement lists no drugs at all; it does not fall back to those of all
    // animals.
    selectPatient(0);
    EXPECT_TRUE(stmtTexts(mine.build({}), "lek").isEmpty());
}

// ---- The visit calculation ----

class VisitCalculationTest : public StatementsTest {
  protected:
    // The amounts are chosen so that each level of totals differs. The first user has 100 + 50.5 +
    // 10 = 160.5 on Monday and 20 on Tuesday, together 180.5. The second has 30.
    VisitCalculationTest() {
        adam = AddUser(s, {.name = "MVDr. Adam"});
        bila = AddUser(s, {.name = "MVDr. Bílá"});
        const int first = visitAt(QDateTime(QDate(2026, 3, 2), QTime(8, 0)), adam, 100);
        // Splits the visit's 100 into 20 + 75 + 5, so that each amount column has something to add
        // up; the other visits fill only services and total.
        db().execute(Sql("UPDATE navsteva SET c_leky = 20, c_vykony = 75, c_pzt = 5 WHERE id = :id")
                         .bind("id", first));
        visitAt(QDateTime(QDate(2026, 3, 2), QTime(9, 0)), adam, 50.5);
        // This visit and the next are two minutes apart across midnight, so they must fall under
        // different day totals.
        visitAt(QDateTime(QDate(2026, 3, 2), QTime(23, 59)), adam, 10);
        visitAt(QDateTime(QDate(2026, 3, 3), QTime(0, 1)), adam, 20);
        visitAt(QDateTime(QDate(2026, 3, 3), QTime(10, 0)), bila, 30);
        visitAt(QDateTime(QDate(2026, 4, 1), QTime(10, 0)), bila, 1000);
        // A visit whose case is gone counts in the grand total only.
        const int lost = AddCase(s, {.patient = patient});
        // Its 7 lifts the grand total from 180.5 + 30 = 210.5 to 217.5, and services from 185.5 to
        // 192.5, while no user's total moves. The visit is entered first and its case deleted
        // after.
        visitAt(QDateTime(QDate(2026, 3, 4), QTime(10, 0)), bila, 7, lost);
        db().execute(Sql("DELETE FROM pripady WHERE id = :id").bind("id", lost));
    }
    // User ids, filled in by the constructor before it adds the visits.
    int adam = 0, bila = 0;
};

TEST_F(VisitCalculationTest, TextListsDaysUsersAndTheGrandTotal) {
    ASSERT_TRUE(ExportVisitCalculationText(s, main, kStmtMarch));
    // Owner, animal and diagnosis are the same in all listed rows, as they share one case. The
    // trailing space belongs to the line format: it brings the text part to 85 characters.
    const QString visitHead =
        stmtPad("Dvořák Petr ", 20) + " " + stmtPad("pes bígl ", 25) + " " + stmtPad("Otitis", 20) + " ";
    // The line under the heads ends with an extra "|"; the one above a user's total does not.
    const QString sep =
        "----------------+--------------------+-------------------------+--------------------+--------+------"
        "--+--------+--------";
    // Rows are grouped by user, then by day, with a total closing each group. Labels of totals are
    // padded to 85 (10 + 75 for a day) so that their amounts stand under those of the visits.
    // Amounts use a decimal comma.
    const QStringList expected{"Veterina Brno",
                               "",
                               "Kalkulace návštěv",
                               "za období: 01.03.2026 - 31.03.2026",
                               "",
                               stmtPad("datum", 16) + " " + stmtPad("chovatel", 20) + " " +
                                   stmtPad("zvíře", 25) + " " + stmtPad("dg", 20) +
                                   "     léky    úkony      pzt   celkem",
                               sep + "|",
                               "MVDr. Adam",
                               "02.03.2026 08:00 " + visitHead + "   20,00    75,00     5,00   100,00",
                               "02.03.2026 09:00 " + visitHead + "    0,00    50,50     0,00    50,50",
                               "02.03.2026 23:59 " + visitHead + "    0,00    10,00     0,00    10,00",
                               "celkem za " + stmtPad("pondělí", 75) + "   20,00   135,50     5,00   160,50",
                               "03.03.2026 00:01 " + visitHead + "    0,00    20,00     0,00    20,00",
                               "celkem za " + stmtPad("úterý", 75) + "    0,00    20,00     0,00    20,00",
                               sep,
                               stmtPad("celkem uživatel", 85) + "   20,00   155,50     5,00   180,50",
                               "",
                               "MVDr. Bílá",
                               "03.03.2026 10:00 " + visitHead + "    0,00    30,00     0,00    30,00",
                               "celkem za " + stmtPad("úterý", 75) + "    0,00    30,00     0,00    30,00",
                               sep,
                               stmtPad("celkem uživatel", 85) + "    0,00    30,00     0,00    30,00",
                               "",
                               QString(120, u'-'),
                               stmtPad("celkem", 85) + "   20,00   192,50     5,00   217,50",
                               ""};
    EXPECT_EQ(fileLines(), expected);
    // Checks the expected text itself: 85 characters of text plus amounts of 8 + 9 + 9 + 9 make
    // 120, the length of the dashed line before the grand total.
    EXPECT_EQ(expected[5].size(), 120);
    EXPECT_EQ(expected[8].size(), 120);
    EXPECT_EQ(ui().lastMessage(), "Kalkulace návštěv byla uložena do souboru " +
                                      QDir::toNativeSeparators(tempFile("sestava.txt")));
    const QStringList calls = main.callsOf("showStatusText");
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.first(), "hotovo: 0%");
    EXPECT_TRUE(calls.contains("hotovo: 83%"));  // 5 of the 6 visits of the period listed
    EXPECT_EQ(calls.last(), "");                 // the user's name back
}

// Rows and columns count from 0. Row 0 is the title, row 1 the heads, and the 15 entries of column
// A follow from row 2, which gives the 17 rows checked below.
TEST_F(VisitCalculationTest, SpreadsheetRowsCellByCell) {
    ASSERT_TRUE(ExportVisitCalculationSheet(s, main, kStmtMarch));
    const SpreadsheetSheet sh = sheet();
    EXPECT_EQ(sh.text(0, 0), "Kalkulace návštěv za období: 01.03.2026 - 31.03.2026");
    const QStringList heads{"datum", "chovatel", "zvíře", "jméno zvířete", "dg",
                            "léky",  "úkony",    "pzt",   "celkem"};
    for (int col = 0; col < heads.size(); ++col)
        EXPECT_EQ(sh.text(1, col), heads[col]);
    const QStringList columnA{"MVDr. Adam",
                              "02.03.2026 08:00",
                              "02.03.2026 09:00",
                              "02.03.2026 23:59",
                              "celkem za pondělí",
                              "03.03.2026 00:01",
                              "celkem za úterý",
                              "celkem uživatel",
                              "",
                              "MVDr. Bílá",
                              "03.03.2026 10:00",
                              "celkem za úterý",
                              "celkem uživatel",
                              "",
                              "celkem"};
    for (int i = 0; i < columnA.size(); ++i)
        EXPECT_EQ(sh.text(2 + i, 0), columnA[i]) << "row " << 2 + i;
    EXPECT_EQ(sh.rowCount, 17);
    // The sheet puts the first name before the surname, the reverse of the text list, and gives
    // the animal's name a column of its own.
    EXPECT_EQ(sh.text(3, 1), "Petr Dvořák");
    EXPECT_EQ(sh.text(3, 2), "pes bígl ");
    EXPECT_EQ(sh.text(3, 3), "Bety");
    EXPECT_EQ(sh.text(3, 4), "Otitis");
    // Each array covers columns 5 to 8: drugs, services, pzt and total. Row 3 is the first visit,
    // row 6 the Monday total and row 16 the grand total.
    const double firstVisit[] = {20, 75, 5, 100};
    const double monday[] = {20, 135.5, 5, 160.5};
    const double grand[] = {20, 192.5, 5, 217.5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(sh.value(3, 5 + i).toDouble(), firstVisit[i]);
        EXPECT_DOUBLE_EQ(sh.value(6, 5 + i).toDouble(), monday[i]);
        EXPECT_DOUBLE_EQ(sh.value(16, 5 + i).toDouble(), grand[i]);
    }
    EXPECT_DOUBLE_EQ(sh.value(14, 8).toDouble(), 30);
    // Row 10 is the gap between the two users. Its cells must hold no value at all, not a 0.
    EXPECT_FALSE(sh.value(10, 8).isValid());
    // The panel keeps its last percentage.
    EXPECT_EQ(main.callsOf("showStatusText").last(), "hotovo: 83%");
}

// Eight strings are the seven head lines plus the empty one after the last line break. No total
// line follows, in the text or in the sheet.
TEST_F(VisitCalculationTest, EmptyPeriodGivesTheHeadsAlone) {
    const ListPeriod none{QDate(2025, 1, 1), QDate(2025, 1, 31)};
    ASSERT_TRUE(ExportVisitCalculationText(s, main, none));
    EXPECT_EQ(fileLines().size(), 8);
    EXPECT_EQ(fileLines().at(6).right(1), "|");
    ASSERT_TRUE(ExportVisitCalculationSheet(s, main, none));
    EXPECT_EQ(sheet().rowCount, 2);

    // A failing statement writes nothing and gives the panel back.
    QFile::remove(tempFile("sestava.txt"));
    // Without this column the calculation cannot read its amounts. The file of the earlier export
    // was removed first, so finding none afterwards shows that the failed run created nothing.
    ASSERT_TRUE(db().execute(Sql("ALTER TABLE navsteva DROP c_pzt")));
    // Forgets the status texts of the runs above, so the last call checked below belongs to the
    // failing one.
    main.calls.clear();
    EXPECT_FALSE(ExportVisitCalculationText(s, main, kStmtMarch));
    EXPECT_FALSE(QFile::exists(tempFile("sestava.txt")));
    EXPECT_EQ(main.callsOf("showStatusText").last(), "");
}

// ---- Missed next visits and the owner's visits ----

TEST_F(StatementsTest, MissedVisitIsAPlannedDayWithoutAVisitOfTheCase) {
    // Sets the planned next visit on a visit that exists already. Only day and case decide whether
    // the plan was kept; the hours below vary to show that they do not matter.
    const auto plan = [&](int visitId, const QDateTime& next) {
        db().execute(
            Sql("UPDATE navsteva SET NextVisit = :n WHERE id = :id").bind("n", next).bind("id", visitId));
    };
    // All cases belong to the same animal, so a rule that looked at the animal instead of the case
    // would drop rows from the list.
    const auto newCase = [&](const QString& name) { return AddCase(s, {.patient = patient, .name = name}); };
    const QDateTime march5(QDate(2026, 3, 5), QTime(9, 0));
    // Came on the day, later than planned: not listed.
    const int came = newCase("Přišel");
    // Planned for 9:00 and came at 16:00 the same day, which counts as kept.
    plan(visitOn(QDate(2026, 3, 1), came), march5);
    visitAt(QDateTime(QDate(2026, 3, 5), QTime(16, 0)), 0, 0, came);
    // Came a day late: listed.
    const int late = newCase("Pozdě");
    plan(visitOn(QDate(2026, 3, 1), late), march5);
    // The 6th is after the planned 5th, and a later visit does not cancel the missed day.
    visitOn(QDate(2026, 3, 6), late);
    // The animal came under another case: listed.
    const int other = newCase("Jiný případ");
    plan(visitOn(QDate(2026, 3, 1), other), march5);
    visitOn(QDate(2026, 3, 5), newCase("Nový"));
    // Two visits planning the same missed day: two rows.
    const int twice = newCase("Dvakrát");
    // Midnight and 23:00 are the two ends of 7 March. Both plans fall on that day, and the rows
    // are not merged.
    plan(visitOn(QDate(2026, 3, 2), twice), QDateTime(QDate(2026, 3, 7), QTime(0, 0)));
    plan(visitOn(QDate(2026, 3, 3), twice), QDateTime(QDate(2026, 3, 7), QTime(23, 0)));
    // Planned outside the period.
    plan(visitOn(QDate(2026, 3, 3), newCase("Duben")), QDateTime(QDate(2026, 4, 1), QTime(8, 0)));

    answerMarch();
    std::optional<ReportDocument> shown;
    capturePreview(shown);
    s.CurrentUser.Rights = RightTreat;  // every user may print it
    NeprisliClick(c);
    ASSERT_TRUE(shown);
    EXPECT_EQ(stmtTexts(*shown, "titulek"), QStringList{"Seznam nedostavených na návštěvu"});
    // Rows go by planned day, the 5th before the 7th, and not by case name. The kept appointment
    // and the April plan are absent.
    EXPECT_EQ(stmtTexts(*shown, "pripad"), (QStringList{"Pozdě", "Jiný případ", "Dvakrát", "Dvakrát"}));
    EXPECT_EQ(stmtTexts(*shown, "datum"),
              (QStringList{"05.03.2026", "05.03.2026", "07.03.2026", "07.03.2026"}));
    EXPECT_EQ(stmtTexts(*shown, "majitel").first(), "Dvořák Petr , Dlouhá 12, 602 00 Brno");
    // Colour and sex are empty for this animal; their commas stay.
    EXPECT_EQ(stmtTexts(*shown, "pacient").first(), "pes, bígl, , , Bety");
}

// Lists the visits of all animals of the selected patient's owner, so selecting one animal brings
// in the other as well. The second animal's visit is entered first but printed last.
TEST_F(StatementsTest, OwnerVisitsAnimalByAnimal) {
    const int vet = AddUser(s, {.name = "MVDr. Malá"});
    const int max = AddPatient(s, {.owner = owner, .name = "Max", .species = "kočka"});
    const int maxCase = AddCase(s, {.patient = max});
    // Has a total of 40 and no parts. The expected row shows three zeros and 40,00, so the total
    // is taken as stored and not summed from the columns.
    AddVisit(s,
             {.caseId = maxCase, .at = QDateTime(QDate(2026, 3, 3), QTime(9, 30)), .user = vet, .total = 40});
    AddVisit(s, {.caseId = case0,
                 .at = QDateTime(QDate(2026, 3, 2), QTime(10, 0)),
                 .user = vet,
                 .document = "H26000001",
                 .services = 80,
                 .drugs = 20,
                 .total = 100});
    AddVisit(s, {.caseId = case0, .at = QDateTime(QDate(2026, 4, 2), QTime(10, 0)), .user = vet, .total = 1});
    // A visit on a case created without naming this patient; its 5 must not appear in the owner's
    // list.
    AddVisit(
        s, {.caseId = AddCase(s), .at = QDateTime(QDate(2026, 3, 2), QTime(11, 0)), .user = vet, .total = 5});

    selectPatient(patient);
    answerMarch();
    SeznamNavstev1Click(c);
    const QString sep =
        "------------------------------+----------------+----------+----------+----------+----------+--------"
        "----+------------+------------------------------|";
    // A blank line separates the animals. The dod.list column is blank in both rows but keeps its
    // 12 characters, so the vet's name stays in line.
    const QStringList expected{
        "Veterina Brno",
        "",
        "Seznam návštěv pro Dvořák Petr Brno Dlouhá 12",
        "za období: 01.03.2026 - 31.03.2026",
        "",
        stmtPad("zvíře", 30) + " " + stmtPad("datum návštěvy", 16) +
            "      úkony       leky        PZT     celkem " + stmtPad("doklad", 12) + " " +
            stmtPad("dod.list", 12) + " ošetřil",
        sep,
        stmtPad("pes bígl Bety", 30) + " 02.03.2026 10:00      80,00      20,00       0,00     100,00 " +
            stmtPad("H26000001", 12) + " " + QString(12, u' ') + " " + stmtPad("MVDr. Malá", 30),
        "",
        stmtPad("kočka  Max", 30) + " 03.03.2026 09:30       0,00       0,00       0,00      40,00 " +
            QString(12, u' ') + " " + QString(12, u' ') + " " + stmtPad("MVDr. Malá", 30),
        ""};
    EXPECT_EQ(fileLines(), expected);
    EXPECT_EQ(expected[5].size(), 125);
    // Rows are 23 characters longer than the head because the vet's name is padded to 30, while
    // the 7 letters of its heading are not padded.
    EXPECT_EQ(expected[7].size(), 148);
    EXPECT_EQ(ui().lastMessage(),
              "Seznam návštěv byl uložen do souboru " + QDir::toNativeSeparators(tempFile("sestava.txt")));
    // Unlike the visit calculation, this list reports no percentage between the start and the
    // reset.
    EXPECT_EQ(main.callsOf("showStatusText"), (QStringList{"hotovo: 0%", ""}));

    // Nobody selected: the head alone.
    selectPatient(0);
    // The export still succeeds without a patient: seven head lines and the empty string after the
    // last break.
    ASSERT_TRUE(ExportOwnerVisits(s, main, kStmtMarch));
    EXPECT_EQ(fileLines().size(), 8);
}

// ---- Procedures and materials ----

TEST_F(StatementsTest, ProcedureSummaryAveragesOverTheRoundedCount) {
    // Rows are formed by name and code together. V1 has 2 x 150 + 1 x 100 = 400 over 3 pieces, an
    // average of 133.33; V2 has the same name but its own row.
    const int v = visitOn(QDate(2026, 3, 10));
    AddServiceLine(s, {.visit = v, .name = "Očkování", .code = "V1", .count = 2, .price = 150});
    AddServiceLine(s, {.visit = v, .name = "Očkování", .code = "V1", .count = 1, .price = 100});
    AddServiceLine(s, {.visit = v, .name = "Očkování", .code = "V2", .count = 1, .price = 99});
    // A count of 0 must not lead to a division: the average is printed as 0.00.
    AddServiceLine(s, {.visit = v, .name = "Kontrola", .code = "K", .count = 0, .price = 0, .total = 0});
    AddServiceLine(s, {.visit = visitOn(QDate(2026, 4, 1)), .name = "Očkování", .code = "V1", .count = 5});

    TfrepSkupUkonu report(s, kStmtMarch);
    const ReportDocument doc = report.build({});
    EXPECT_EQ(stmtTexts(doc, "titulek"), QStringList{"Výkaz úkonů dle skupin"});
    EXPECT_EQ(stmtTexts(doc, "sloupec"),
              (QStringList{"Název úkonu", "Kód", "Počet", "Celkem Kč", "Průměrná cena"}));
    EXPECT_EQ(stmtTexts(doc, "nazev"), (QStringList{"Kontrola", "Očkování", "Očkování"}));
    EXPECT_EQ(stmtTexts(doc, "kod"), (QStringList{"K", "V1", "V2"}));
    EXPECT_EQ(stmtTexts(doc, "pocet"), (QStringList{"0", "3", "1"}));
    EXPECT_EQ(stmtTexts(doc, "suma"), (QStringList{"0.00", "400.00", "99.00"}));
    EXPECT_EQ(stmtTexts(doc, "prumer"), (QStringList{"0.00", "133.33", "99.00"}));
    // The sum of the counts, 0 + 3 + 1, not the number of rows, which is 3.
    EXPECT_EQ(stmtTexts(doc, "pocetvsech"), QStringList{"Počet všech úkonů: 4"});

    ASSERT_TRUE(ExportProcedureSummary(s, kStmtMarch));
    const SpreadsheetSheet sh = sheet();
    EXPECT_EQ(sh.text(0, 0), "Výkaz úkonů za období: 01.03.2026 - 31.03.2026");
    const QStringList heads{"název", "kód", "počet", "celkem", "průměrná cena"};
    for (int col = 0; col < heads.size(); ++col)
        EXPECT_EQ(sh.text(1, col), heads[col]);
    // Row 2 is the procedure with count 0, and its average is a plain 0 here too. The average in
    // row 3 is stored already rounded to two decimals, not merely displayed that way.
    EXPECT_EQ(sh.value(2, 2).toDouble(), 0);
    EXPECT_EQ(sh.value(2, 4).toDouble(), 0);
    EXPECT_EQ(sh.value(3, 2).toDouble(), 3);
    EXPECT_DOUBLE_EQ(sh.value(3, 4).toDouble(), 133.33);
    EXPECT_EQ(sh.text(4, 1), "V2");
    EXPECT_EQ(sh.rowCount, 5);  // no total row
}

// Seeds two animals that differ in what the lists must show: one alive and without a chip number,
// the other dead and with one. The dead one's rows are those struck out in the sheets.
class ProcedureUsesTest : public StatementsTest {
  protected:
    ProcedureUsesTest() {
        s.CurrentUser.Rights = kAllUserRights;
        const int max = AddPatient(
            s, {.owner = owner, .name = "Max", .species = "kočka", .rfid = "203000000000001", .dead = true});
        const int maxCase = AddCase(s, {.patient = max, .ident = "P-7"});
        // This name is also the beginning of the next one, which separates a picked name, matching
        // itself alone, from a typed one, matching both.
        AddServiceLine(s, {.visit = visitOn(QDate(2026, 3, 10)), .name = "Kastrace", .count = 1});
        AddServiceLine(s,
                       {.visit = visitOn(QDate(2026, 3, 11), maxCase), .name = "Kastrace psa", .count = 3});
        AddServiceLine(s, {.visit = visitOn(QDate(2026, 3, 12)), .name = "Vyšetření"});
        // 2.5 and 3.5 are both exact halves, so the rounding rule shows: half to even gives 2 and
        // 4, while rounding up would give 3 and 4.
        AddMaterialLine(s, {.visit = visitOn(QDate(2026, 3, 10)), .name = "Obvaz", .count = 2.5});
        AddMaterialLine(s, {.visit = visitOn(QDate(2026, 3, 11), maxCase), .name = "Obvaz", .count = 3.5});
        AddMaterialLine(s, {.visit = visitOn(QDate(2026, 3, 11)), .name = "Náplast", .count = 1});
    }
};

TEST_F(ProcedureUsesTest, TextListOfAPickedOrTypedProcedure) {
    // Typed: every name that starts with it.
    answerMarch();
    QStringList offered;
    answerChoice(0, "Kastr", &offered);
    VykazUkonu1Click(c, false);
    // The choice offers the names found in the procedure lines, sorted.
    EXPECT_EQ(offered, (QStringList{"Kastrace", "Kastrace psa", "Vyšetření"}));
    // The heading shows the typed text with % added, the form in which it is matched. Celkem
    // counts the rows, 2, and not the pieces, which would be 1 + 3 = 4.
    const QStringList expected{"",
                               "Výkaz provedených úkonů: Kastr%",
                               "v období: 01.03.2026 - 31.03.2026",
                               QString(45, u'-'),
                               "",
                               "název                          datum      počet chovatel                  "
                               "pacient                                  případ",
                               "------------------------------+----------+-----+-------------------------+---"
                               "-------------------------------------+------------|",
                               stmtPad("Kastrace", 30) + " 10.03.2026     1 " + stmtPad("Dvořák Petr", 25) +
                                   " " + stmtPad("pes bígl Bety", 40) + " " + stmtPad("P-1", 12),
                               stmtPad("Kastrace psa", 30) + " 11.03.2026     3 " +
                                   stmtPad("Dvořák Petr", 25) + " " +
                                   stmtPad("RFID: 203000000000001 kočka  Max", 40) + " " + stmtPad("P-7", 12),
                               "",
                               "Celkem: 2",
                               ""};
    EXPECT_EQ(fileLines(), expected);
    EXPECT_EQ(ui().lastMessage(),
              "Seznam úkonů byl uložen do souboru " + QDir::toNativeSeparators(tempFile("sestava.txt")));

    // Picked: that name alone.
    answerMarch();
    answerChoice(0);
    VykazUkonu1Click(c, false);
    // A picked name is printed without %, and the longer name that starts with it is left out.
    EXPECT_EQ(fileLines().at(1), "Výkaz provedených úkonů: Kastrace");
    EXPECT_EQ(fileLines().at(9), "Celkem: 1");

    // An empty period: the head and a count of 0.
    ASSERT_TRUE(ExportProcedureUsesText(s, {QDate(2025, 1, 1), QDate(2025, 1, 2)}, ItemPattern::typed("*")));
    // The first seven lines are the head, so with no rows the blank line and the count follow
    // straight from index 7.
    EXPECT_EQ(fileLines().mid(7), (QStringList{"", "Celkem: 0", ""}));
}

TEST_F(ProcedureUsesTest, SpreadsheetsStrikeOutTheRowsOfDeadAnimals) {
    ASSERT_TRUE(ExportProcedureUsesSheet(s, kStmtMarch, ItemPattern::typed("Kastr")));
    SpreadsheetSheet sh = sheet();
    EXPECT_EQ(sh.text(0, 0), "Výkaz provedených úkonů: Kastr% za období: 01.03.2026 - 31.03.2026");
    const QStringList heads{"název", "datum",  "počet", "chovatel", "zvíře",
                            "RFID",  "exitus", "email", "případ"};
    for (int col = 0; col < heads.size(); ++col)
        EXPECT_EQ(sh.text(1, col), heads[col]);
    // Row 3 is the dead animal's: exitus is A there and N for the living one in row 2. The chip
    // number has its own column, where the text list puts it in front of the animal.
    EXPECT_EQ(sh.text(3, 0), "Kastrace psa");
    EXPECT_EQ(sh.text(3, 1), "11.03.2026");
    EXPECT_EQ(sh.text(3, 4), "kočka  Max");
    EXPECT_EQ(sh.text(3, 5), "203000000000001");
    EXPECT_EQ(sh.text(2, 6), "N");
    EXPECT_EQ(sh.text(3, 6), "A");
    EXPECT_EQ(sh.text(3, 8), "P-7");
    EXPECT_EQ(sh.text(4, 0), "Celkem:");
    // Here the last row adds up the counts, 1 + 3 = 4, unlike the text list, which counts rows.
    EXPECT_EQ(sh.value(4, 2).toDouble(), 4);
    // Cell names count rows from 1, so row index 3 is spreadsheet row 4. All nine columns are
    // struck out, A to I; the living animal's row and the total are not.
    const std::set<QString> struck{"A4", "B4", "C4", "D4", "E4", "F4", "G4", "H4", "I4"};
    EXPECT_EQ(stmtStruckCells(tempFile("sestava.xlsx")), struck);

    // Materials: no case column, counts rounded half to even.
    answerMarch();
    // The names come sorted, so index 1 is the second of the two materials, the one with the half
    // counts.
    answerChoice(1);
    VykazMaterialuClick(c);
    sh = sheet();
    EXPECT_EQ(sh.text(0, 0), "Výkaz položky materiálů: Obvaz za období: 01.03.2026 - 31.03.2026");
    EXPECT_EQ(sh.text(1, 7), "email");
    EXPECT_EQ(sh.text(1, 8), "");
    EXPECT_EQ(sh.value(2, 2).toDouble(), 2);
    EXPECT_EQ(sh.value(3, 2).toDouble(), 4);
    EXPECT_EQ(sh.value(4, 2).toDouble(), 6);
    // One column fewer than for procedures, so the strike ends at H.
    EXPECT_EQ(stmtStruckCells(tempFile("sestava.xlsx")),
              (std::set<QString>{"A4", "B4", "C4", "D4", "E4", "F4", "G4", "H4"}));
    EXPECT_EQ(main.callsOf("showStatusText"), QStringList{"hotovo: 0%"});
}

// Dropping the name column makes the query behind the choice fail. The period is still asked; then
// a message appears, and neither the choice nor a file follows.
TEST_F(ProcedureUsesTest, AFailingReadOfTheNamesIsReportedAndEndsTheList) {
    ASSERT_TRUE(db().execute(Sql("ALTER TABLE pzt DROP nazev")));
    answerMarch();
    answerChoice(0);  // never shown
    VykazMaterialuClick(c);
    // The period answer was used up and the choice is still queued, which proves that the second
    // dialog never opened.
    EXPECT_EQ(ui().modalRuns.size(), 1u);
    EXPECT_FALSE(ui().messages.isEmpty());
    EXPECT_FALSE(QFile::exists(tempFile("sestava.xlsx")));
    // Removes the unused answer, so none is left waiting when the fixture is torn down.
    ui().modalRuns.clear();
}

// ---- Vaccinations ----

class VaccinationStatementsTest : public StatementsTest {
  protected:
    // Covers each invitation category from 0 to 3, three towns including an empty one, and one
    // vaccination outside the period. Six vaccinations fall in March, five of them the practice's
    // own.
    VaccinationStatementsTest() {
        const int blansko = AddOwner(s, {.surname = "Adámek", .firstName = "Jiří", .town = "Blansko"});
        const int zeleny = AddOwner(s, {.surname = "Zelený", .firstName = "Karel", .town = "Brno"});
        const int nowhere = AddOwner(s, {.surname = "Bez", .firstName = "Obce", .town = ""});
        // Creates a new animal with its own case for the owner and returns a visit on 10 March, so
        // a vaccination can be added in one call.
        const auto visitOf = [&](int ownerId, const QString& name) {
            const int p = AddPatient(s, {.owner = ownerId, .name = name});
            return visitOn(QDate(2026, 3, 10), AddCase(s, {.patient = p}));
        };
        AddVaccination(s, {.visit = visitOn(QDate(2026, 3, 12)), .name = "Nobivac", .invitationCategory = 1});
        AddVaccination(s, {.visit = visitOf(zeleny, "Alík"), .name = "Nobivac", .invitationCategory = 1});
        AddVaccination(s, {.visit = visitOn(QDate(2026, 3, 5)), .name = "Rabisin", .invitationCategory = 0});
        AddVaccination(s, {.visit = visitOf(blansko, "Ben"), .name = "Biocan", .invitationCategory = 2});
        AddVaccination(s, {.visit = visitOf(nowhere, "Fík"), .name = "Jiná", .invitationCategory = 3});
        AddVaccination(s, {.visit = visitOn(QDate(2026, 4, 2)), .name = "Rabisin", .invitationCategory = 0});
        // Given by another practice, only recorded here.
        const int elsewhere = AddVaccination(
            s, {.visit = visitOn(QDate(2026, 3, 20)), .name = "Rabisin", .invitationCategory = 0});
        // Takes the case and the visit off the record. The counts per vaccine then skip it, but
        // the town list still shows it with its date and animal.
        db().execute(
            Sql("UPDATE ockovani SET pripad = 0, navsteva = 0 WHERE id = :id").bind("id", elsewhere));
    }
};

// The vaccine given on 5 and 20 March counts once, as the second is not the practice's own. The
// summary puts a combined vaccination on its own line and does not add it to the two single kinds.
TEST_F(VaccinationStatementsTest, CountsPerVaccineAndCategoryOfThePracticesOwnVaccinations) {
    TfrepSkupVakcin report(s, kStmtMarch);
    const ReportDocument doc = report.build({});
    EXPECT_EQ(stmtTexts(doc, "titulek"), QStringList{"Výkaz počtů vakcinací"});
    EXPECT_EQ(stmtTexts(doc, "vakcina"), (QStringList{"Biocan", "Jiná", "Nobivac", "Rabisin"}));
    EXPECT_EQ(stmtTexts(doc, "pocet"), (QStringList{"1", "1", "2", "1"}));
    EXPECT_EQ(
        stmtTexts(doc, "souhrn"),
        (QStringList{"", "Souhrnný přehled:", " vzteklina                1", " psinkový komp.           2",
                     " vzteklina+psin.komp.     1", " ostatní                  1"}));
    // The summary lines print even when nothing was found, with 0. Index 2 is the first of them,
    // after a blank line and the heading.
    TfrepSkupVakcin empty(s, {QDate(2025, 1, 1), QDate(2025, 1, 2)});
    EXPECT_EQ(stmtTexts(empty.build({}), "souhrn").at(2), " vzteklina                0");
}

TEST_F(VaccinationStatementsTest, TownListGroupsByTownForTheCategoryChosen) {
    // One choice in the category list and the vaccines it must bring, sorted by name.
    struct Case {
        int category;
        QStringList vaccines;
    };
    // The choices are not the stored categories one to one. Choices 0 and 1 each take the combined
    // vaccine along with their own kind, 2 takes all three of these, 3 the rest and 4 everything.
    const Case cases[] = {
        {0, {"Biocan", "Rabisin", "Rabisin"}},
        {1, {"Biocan", "Nobivac", "Nobivac"}},
        {2, {"Biocan", "Nobivac", "Nobivac", "Rabisin", "Rabisin"}},
        {3, {"Jiná"}},
        {4, {"Biocan", "Jiná", "Nobivac", "Nobivac", "Rabisin", "Rabisin"}},
    };
    for (const Case& k : cases) {
        ASSERT_TRUE(ExportVaccinationsByTown(s, kStmtMarch, {k.category, ItemPattern::typed("*")}));
        QStringList vaccines;
        // Skips the six head lines. A vaccine starts at position 118, after columns of 40, 65 and
        // 10 with a space behind each (41 + 66 + 11); town headings and counts are shorter and
        // drop out here.
        for (const QString& line : fileLines().mid(6))
            if (line.size() > 118)
                vaccines << line.mid(118).trimmed();
        // The file is ordered by town, so the names are sorted before they are compared.
        vaccines.sort();
        EXPECT_EQ(vaccines, k.vaccines) << k.category;
    }

    // Every town from the menu: the owner without a town first, under an empty heading.
    ui().openedFiles.clear();
    // Three dialogs follow each other: period, category, town. The answers are queued in that
    // order.
    answerMarch();
    answerChoice(4);
    QStringList towns;
    answerChoice(0, "*", &towns);
    VykazVakcinaci1Click(c);
    EXPECT_EQ(towns, (QStringList{"", "Blansko", "Brno"}));
    const QString animal = stmtPad("pes bígl Bety LYSS:  RFID:", 65);
    // Each town is a block of heading, rows and count, with a line of a single space between
    // blocks. Within a town the rows go by owner and then by date, so the second owner's 10 March
    // comes after the first owner's 20 March.
    const QStringList expected{
        "Výkaz provedených vakcinací",
        "v období: 01.03.2026 - 31.03.2026",
        QString(45, u'-'),
        "",
        "majitel                                  pacient                                                    "
        "       datum      vakcina",
        "----------------------------------------+-----------------------------------------------------------"
        "------+----------+-------------------------|",
        "",
        stmtPad("Bez Obce  Dlouhá 12", 40) + " " + stmtPad("pes  Fík LYSS:  RFID:", 65) + " 10.03.2026 " +
            stmtPad("Jiná", 25),
        "celkem: 1",
        " ",
        "Blansko",
        stmtPad("Adámek Jiří  Dlouhá 12", 40) + " " + stmtPad("pes  Ben LYSS:  RFID:", 65) + " 10.03.2026 " +
            stmtPad("Biocan", 25),
        "celkem: 1",
        " ",
        "Brno",
        stmtPad("Dvořák Petr  Dlouhá 12", 40) + " " + animal + " 05.03.2026 " + stmtPad("Rabisin", 25),
        stmtPad("Dvořák Petr  Dlouhá 12", 40) + " " + animal + " 12.03.2026 " + stmtPad("Nobivac", 25),
        stmtPad("Dvořák Petr  Dlouhá 12", 40) + " " + animal + " 20.03.2026 " + stmtPad("Rabisin", 25),
        stmtPad("Zelený Karel  Dlouhá 12", 40) + " " + stmtPad("pes  Alík LYSS:  RFID:", 65) +
            " 10.03.2026 " + stmtPad("Nobivac", 25),
        "celkem: 4",
        ""};
    EXPECT_EQ(fileLines(), expected);
    EXPECT_TRUE(ui().messages.isEmpty());
    // The list of opened files was emptied before the click, so this one entry comes from the menu
    // command.
    EXPECT_EQ(ui().openedFiles.size(), 1);

    // A town picked, and a typed prefix.
    ASSERT_TRUE(ExportVaccinationsByTown(s, kStmtMarch, {4, ItemPattern::picked("Brno")}));
    EXPECT_EQ(fileLines().at(6), "Brno");
    // The heading is at index 6 and the four rows fill 7 to 10, which puts the count at 11.
    EXPECT_EQ(fileLines().at(11), "celkem: 4");
    ASSERT_TRUE(ExportVaccinationsByTown(s, kStmtMarch, {4, ItemPattern::typed("Bl")}));
    EXPECT_EQ(fileLines().at(6), "Blansko");
    ASSERT_TRUE(ExportVaccinationsByTown(s, kStmtMarch, {4, ItemPattern::typed("X")}));
    // When no town matches there is no heading at all, just a count of 0.
    EXPECT_EQ(fileLines().mid(6), (QStringList{"celkem: 0", ""}));

    // A typed category is none of the list.
    answerMarch();
    // Two answers are queued and both are used: after a category that is not in the list, the
    // command ends without asking for a town.
    answerChoice(0, "vztek");
    VykazVakcinaci1Click(c);
    EXPECT_TRUE(ui().modalRuns.empty());
}

// Runs the commands that need the right, with no dialog answers queued: a refused command must
// stop before it asks for a period. The list of missed visits is left out, since it is open to all
// users.
TEST_F(StatementsTest, StatementsNeedTheAccountingRightWhenTheyRun) {
    s.CurrentUser.Rights = RightTreat;
    SpotrebaLekuClick(c);
    VykazLekuClick(c, true);
    KalkulNavstevClick(c, false);
    SeznamNavstev1Click(c);
    VykazUkonuClick(c, true);
    VykazUkonu1Click(c, false);
    VykazMaterialuClick(c);
    VykazVakcinaciClick(c);
    VykazVakcinaci1Click(c);
    // The refusal is silent, so no message appears, and neither kind of output file is created.
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_FALSE(QFile::exists(tempFile("sestava.txt")));
    EXPECT_FALSE(QFile::exists(tempFile("sestava.xlsx")));
}

}  // namespace
}  // namespace karmo
