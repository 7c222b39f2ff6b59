/*
 * Exercises the analysis of cases by diagnosis, from its text helpers up to the window and its
 * menu command. SetUp stores five cases around March 2026, and the filter, report, export and
 * window tests all read that same set, so changing one case shifts the expected numbers in several
 * of them. The reading function turns a period and a filter into case records, which the drug list
 * and the documentation then take as their input. The window test goes through the same steps by
 * controls and checks the files left in the temporary folder.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "casecard/diagnosis_analysis_window.h"
#include "casecard/tests/case_card_fixture.h"
#include "casecard/windows.h"
#include "core/grid/rows_model.h"
#include "core/output/document_template.h"
#include "core/output/output_files.h"
#include "core/output/spreadsheet_reader.h"
#include "core/routines/routines.h"
#include "core/users/user_rights.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

// The expected numbers fit whole days from the opening moment to the midnight after the closing
// day, or after today for an open case. Opened on the 10th at 9:00 and closed on the 12th gives 2
// days and 15 hours, so 2; opened on the 14th at noon with today the 15th gives a day and a half,
// so 1.
TEST(DiagnosisAnalysisTexts, TreatmentDaysCountBothEndsAndTheOpeningHour) {
    const QDate today(2026, 3, 15);
    const struct {
        QDateTime opened;
        QString closed;
        int days;
    } cases[] = {
        {QDateTime(QDate(2026, 3, 10), QTime(0, 0)), "10.03.2026", 1},
        {QDateTime(QDate(2026, 3, 10), QTime(9, 0)), "12.3.2026", 2},
        {QDateTime(QDate(2026, 3, 14), QTime(0, 0)), "", 2},
        {QDateTime(QDate(2026, 3, 14), QTime(12, 0)), "", 1},
        {QDateTime(QDate(2026, 3, 14), QTime(0, 0)), "nevím", 2},  // unreadable: counted as open
    };
    for (const auto& k : cases)
        EXPECT_EQ(TreatmentDays(k.opened, k.closed, today), k.days) << k.closed.toStdString();
    // Both ends of the known codes, and 10 beyond them, which has to give an empty text and not a
    // wrong outcome.
    EXPECT_EQ(AnalysisOutcomeText(9), QStringLiteral("uzavřeno"));
    EXPECT_EQ(AnalysisOutcomeText(0), QStringLiteral("vyléčeno"));
    EXPECT_EQ(AnalysisOutcomeText(10), QString());
}

// Holds the shared cases. Their names overlap on purpose ("ot", "otitis", "otitis media") to
// separate exact from prefix search, and their organ masks 5, 7, 4 and 1 separate a full match of
// bits from a partial one.
class DiagnosisAnalysisTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    // Its registry takes the handler that replaces the case card in the window test, and its call
    // log shows where the card index was sent.
    RecordingMainWindow tools;
    // Both bounds belong to the period: "ot" opens on its first day and "otitis media" on its
    // last, while the April case opens one day later and must never be listed.
    const QDate from{2026, 3, 1}, to{2026, 3, 31};
    int otitis = 0, otitisMedia = 0, percent = 0, organsOnly = 0, april = 0;

    void SetUp() override {
        otitis = AddCase(s, {.patient = patient,
                             .name = "otitis",
                             .opened = QDate(2026, 3, 2),
                             .closed = QDate(2026, 3, 4),
                             .organs = 5,
                             .ident = "P-1"});
        otitisMedia = AddCase(
            s, {.patient = patient, .name = "otitis media", .opened = QDate(2026, 3, 31), .organs = 7});
        percent = AddCase(
            s, {.patient = patient, .name = "50% dehydratace", .opened = QDate(2026, 3, 5), .organs = 4});
        organsOnly = AddCase(s, {.patient = patient, .name = "ot", .opened = QDate(2026, 3, 1), .organs = 1});
        april = AddCase(s, {.patient = patient, .name = "otitis", .opened = QDate(2026, 4, 1), .organs = 5});
        // Only this visit has drugs and a vaccination, and the later one has neither, so the
        // documentation can be checked for leaving out empty sections. The braces in the record
        // are there to test RTF escaping.
        const int first = AddVisit(s, {.caseId = otitis,
                                       .at = QDateTime(QDate(2026, 3, 2), QTime(9, 0)),
                                       .weight = 12.5,
                                       .record = "KLINICKÉ VYŠETŘENÍ\nucho {zarudlé}"});
        const int last = AddVisit(s, {.caseId = otitis,
                                      .at = QDateTime(QDate(2026, 3, 4), QTime(10, 0)),
                                      .weight = 12,
                                      .record = "kontrola"});
        // The two visits get different outcomes so that a test can tell whose outcome the case
        // shows: the list expects 9, that of the later visit.
        setOutcome(first, 1);
        setOutcome(last, 9);
        AddDrugLine(s, {.visit = first, .name = "Otomax", .dosage = "2x denně", .count = 1, .unit = "ks"});
        AddDrugLine(s,
                    {.visit = first, .name = "Amoxicilin tbl.", .dosage = "", .count = 2.5, .unit = "tbl"});
        ASSERT_GT(AddVaccination(s, {.visit = first, .name = "Nobivac"}), 0);
    }
    void setOutcome(int visit, int outcome) {
        ASSERT_TRUE(t.db().execute(
            Sql("UPDATE navsteva SET hodnoceni = :h WHERE id = :id").bind("h", outcome).bind("id", visit)));
    }
    // Keeps the order in which the cases were read, so the comparisons check the sorting as well
    // as the selection.
    QList<int> ids(const AnalysisFilter& f) {
        QList<int> list;
        const auto cases = ReadAnalysisCases(s, from, to, f);
        for (const AnalysisCase& c : cases.value())
            list.append(c.id);
        return list;
    }
};

TEST_F(DiagnosisAnalysisTest, TheListFollowsThePeriodAndEachFilter) {
    const auto name = [](const char* text, bool exact) {
        AnalysisFilter f;
        f.name = QString::fromUtf8(text);
        f.exact = exact;
        return f;
    };
    const auto organs = [](int mask) {
        AnalysisFilter f;
        f.kind = AnalysisFilter::Kind::Organs;
        f.organMask = mask;
        return f;
    };
    EXPECT_EQ(ids(name("otitis", true)), (QList<int>{otitis}));
    EXPECT_EQ(ids(name("otitis", false)), (QList<int>{otitis, otitisMedia}));
    // The result follows the order in which SetUp adds the cases, not their opening dates: "ot"
    // opened first of all, on 1 March, yet comes last.
    EXPECT_EQ(ids(name("ot", false)), (QList<int>{otitis, otitisMedia, organsOnly}));
    EXPECT_EQ(ids(name("", false)), (QList<int>{otitis, otitisMedia, percent, organsOnly}));
    // A typed "%" is a character, not a wildcard.
    EXPECT_EQ(ids(name("50%", false)), (QList<int>{percent}));
    // With "%" as a wildcard this would find "50% dehydratace"; taken literally it finds nothing.
    EXPECT_EQ(ids(name("5%d", false)), QList<int>());
    // Bits 1 and 4: 5 and 7 have both, 4 has one.
    EXPECT_EQ(ids(organs(5)), (QList<int>{otitis, otitisMedia}));
    // A mask without bits asks for nothing, so all four March cases pass.
    EXPECT_EQ(ids(organs(0)).size(), 4);

    const QList<AnalysisCase> list = *ReadAnalysisCases(s, from, to, name("otitis", true));
    const AnalysisCase& c = list[0];
    // Opened at midnight on the 2nd and closed on the 4th: the 2nd, 3rd and 4th make 3.
    EXPECT_EQ(c.treatmentDays, 3);
    EXPECT_EQ(c.visits, 2);
    EXPECT_EQ(c.outcome, QStringLiteral("uzavřeno"));
    EXPECT_EQ(c.ownerText(), QStringLiteral("Dvořák Petr Ing."));
    const AnalysisCase media = (*ReadAnalysisCases(s, from, to, name("otitis media", true)))[0];
    // A case without visits is still listed, with a count of 0 and no outcome, so the visits must
    // not decide whether it appears.
    EXPECT_EQ(media.visits, 0);
    EXPECT_EQ(media.outcome, QString());
}

TEST_F(DiagnosisAnalysisTest, TheDrugListAndTheDocumentationOfACase) {
    AnalysisFilter f;
    f.name = "otitis";
    f.exact = true;
    const AnalysisCase c = (*ReadAnalysisCases(s, from, to, f))[0];
    // The columns are fixed in width: the name is filled up to 35 characters on the right, the
    // count with its unit to 12 on the left. An empty dosage still leaves the separating space at
    // the end of the line. The count uses a decimal comma and drops needless decimals, so 1 gives
    // "1xks" and 2.5 gives "2,5xtbl".
    EXPECT_EQ(*CaseDrugListLines(s, c),
              (QStringList{
                  QStringLiteral("Seznam aplikovaných léčiv k případu: otitis"),
                  QStringLiteral("Dvořák Petr Ing."), c.patientText(),
                  QStringLiteral("datum      léčivo                              počet        dávkovaní"),
                  QStringLiteral("----------+-----------------------------------+------------+---------->"),
                  "02.03.2026 " + QStringLiteral("Otomax").leftJustified(35) + " " +
                      QStringLiteral("1xks").rightJustified(12) + QStringLiteral(" 2x denně"),
                  "02.03.2026 " + QStringLiteral("Amoxicilin tbl.").leftJustified(35) + " " +
                      QStringLiteral("2,5xtbl").rightJustified(12) + " "}));

    const QByteArray rtf = *CaseDocumentationRtf(s, c);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    // Every line of the documentation, its braces escaped and its letters as Unicode escapes.
    const QStringList lines = {
        EscapeRtf(QStringLiteral("Lékařská dokumentace k případu: otitis")),
        EscapeRtf(QStringLiteral("02.03.2026 09:00\t\thodnocení: nedoléčeno")),
        EscapeRtf(QStringLiteral("lék. záznam:     váha: 12,5")),
        EscapeRtf(QStringLiteral("ucho {zarudlé}")),
        EscapeRtf(QStringLiteral("použitá léčiva:")),
        EscapeRtf(QStringLiteral("Amoxicilin tbl. dávka=2,5")),
        QStringLiteral("vakcinace:\\par\r\nNobivac\\par"),
        EscapeRtf(QStringLiteral("Ošetřující lékař: ")),
        QString(53, QLatin1Char('-')),
        EscapeRtf(QStringLiteral("04.03.2026 10:00\t\thodnocení: uzavřeno")),
    };
    // Each line is looked for on its own, so a failure names the line that is missing; the order
    // of lines is not checked here. Converting to Latin-1 loses nothing because letters outside
    // ASCII are already written as escapes.
    for (const QString& line : lines)
        EXPECT_TRUE(rtf.contains(line.toLatin1())) << line.toStdString();
    // The letter é is U+00E9, which is 233 in decimal. The "?" after it is the character shown by
    // readers that don't know Unicode escapes, and the backslashes keep the braces from opening an
    // RTF group.
    EXPECT_TRUE(rtf.contains("ucho \\{zarudl\\u233?\\}"));
    // The second visit has no drugs, vaccinations or results.
    const QByteArray second = rtf.mid(rtf.indexOf(EscapeRtf(QStringLiteral("04.03.2026 10:00")).toLatin1()));
    // The text is cut at the second visit's heading first, because the same section titles do
    // occur for the first visit.
    EXPECT_FALSE(second.contains(EscapeRtf(QStringLiteral("použitá léčiva:")).toLatin1()));
    EXPECT_FALSE(second.contains("vakcinace:"));
    EXPECT_FALSE(second.contains("laboratorn"));
}

TEST_F(DiagnosisAnalysisTest, TheDocumentationOfAPlainVisitWholly) {
    const int cat = AddPatient(s, {.owner = owner,
                                   .name = "Micka",
                                   .species = "kočka",
                                   .breed = "perská",
                                   .sex = "kočka",
                                   .birthDate = QDate(2020, 2, 1)});
    const int caseId = AddCase(s, {.patient = cat, .name = "kašel", .opened = QDate(2026, 3, 6)});
    // The line break in the record must become two RTF paragraphs, and the braces must come out
    // escaped. No weight is given, so the expected text has nothing after "váha: ".
    const int visitId = AddVisit(
        s,
        {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 6), QTime(10, 0)), .record = "tlak 120\r\n{ok}"});
    setOutcome(visitId, 0);
    AnalysisFilter f;
    f.name = "kašel";
    f.exact = true;
    const AnalysisCase c = (*ReadAnalysisCases(s, from, to, f))[0];
    // Read through the visit's own user, so the expected text doesn't depend on who the fixture
    // makes the current user.
    const QString vet =
        value("SELECT u.jmeno FROM users u JOIN navsteva n ON n.userID = u.id WHERE n.id = :id", visitId)
            .toString();
    // An empty name would let the comparison below succeed without showing that the vet is printed
    // at all.
    ASSERT_FALSE(vet.isEmpty());
    // One paragraph of the expected document. Bold text sits in its own group, so the bold ends
    // with the closing brace and doesn't run into the next paragraph.
    const auto line = [](const QString& text, bool bold = false) {
        return bold ? "{\\b " + EscapeRtf(text) + "}\\par\r\n" : EscapeRtf(text) + "\\par\r\n";
    };
    const QString expected =
        "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\r\n"
        "\\uc1\\pard\\f0\\fs20 " +
        line(QStringLiteral("Lékařská dokumentace k případu: kašel"), true) + line({}) +
        line(QStringLiteral("Pacient: kočka, perská, Micka, datum narození: 1.2.2020   pohlavi: kočka   ")) +
        line(QStringLiteral("Majitel: Ing. Petr Dvořák, Dlouhá 12, 602 00  Brno")) + line({}) + line({}) +
        line(QStringLiteral("06.03.2026 10:00\t\thodnocení: vyléčeno"), true) +
        line(QStringLiteral("lék. záznam:     váha: ")) + line("tlak 120") + line("{ok}") + line({}) +
        line(QStringLiteral("Ošetřující lékař: ") + vet) + line(QString(53, QLatin1Char('-'))) + line({}) +
        "}\r\n";
    EXPECT_EQ(CaseDocumentationRtf(s, c)->toStdString(), expected.toStdString());
}

TEST_F(DiagnosisAnalysisTest, TheExportFollowsTheNameFilterCellByCell) {
    // The last argument asks for a search by prefix, so both "otitis" and "otitis media" are
    // exported. With the title and the column headings that makes the 4 rows checked below.
    ASSERT_TRUE(ExportAnalysisCases(s, from, to, "otitis", false));
    QString error;
    const auto sheets = ReadSpreadsheet(QDir(s.paths.tempFolder()).filePath("sestava.xlsx"), &error);
    ASSERT_TRUE(sheets) << error.toStdString();
    const SpreadsheetSheet& sheet = sheets->first();
    EXPECT_EQ(sheet.text(0, 0),
              QStringLiteral("Seznam případů s diagnózou otitis za období 01.03.2026 - 31.03.2026"));
    const QStringList titles = {"hlavní diagnóza", "otevřeno",      "uzavřeno",      "dny léčení",
                                "návštěv",         "zhodnocení",    "druh",          "plemeno",
                                "pohlaví",         "narozen",       "barva",         "RFID",
                                "ID případu",      "jméno klienta", "adresa klienta"};
    for (int k = 0; k < titles.size(); ++k)
        EXPECT_EQ(sheet.text(1, k), titles[k]) << k;
    const QStringList first = {"otitis",
                               "02.03.2026",
                               "04.03.2026",
                               "3",
                               "2",
                               QStringLiteral("uzavřeno"),
                               "pes",
                               QStringLiteral("bígl"),
                               "",
                               sheet.text(2, 9),
                               "",
                               "",
                               "P-1",
                               QStringLiteral("Dvořák Petr Ing."),
                               sheet.text(2, 14)};
    for (int k = 0; k < first.size(); ++k)
        EXPECT_EQ(sheet.text(2, k), first[k]) << k;
    // The days must be stored as a number, not as text that looks like one, so that a spreadsheet
    // can calculate with them.
    EXPECT_EQ(sheet.value(2, 3).typeId(), QMetaType::Double);
    EXPECT_EQ(sheet.text(3, 0), "otitis media");
    EXPECT_EQ(sheet.text(3, 4), "0");
    EXPECT_EQ(sheet.text(3, 5), "");
    EXPECT_EQ(sheet.rowCount, 4);
    EXPECT_EQ(t.ui().lastMessage(), ReportSavedMessage(t.paths(), "sestava.xlsx"));
}

TEST_F(DiagnosisAnalysisTest, TheWindowListsByNameOrOrgansAndOpensTheCaseCard) {
    s.Settings.InstitutionMode = 1;
    int openedCase = 0;
    // Notes the current case at the moment the card opens, which shows that the case is set before
    // the card is asked for and not after.
    registerWindow(tools.registry, casecard::CaseCard, [&](CommandContext&, const Nothing&) {
        openedCase = s.CurrentCase.Id;
        return std::optional<Nothing>(Nothing{});
    });
    CommandContext c{s, nullptr, tools};
    TfNavstevyH window(c, from, to);
    window.FormShow();
    FormDriver d(window);
    auto* combo = d.child<QComboBox>("ComboBox1");
    // The offer holds the four names of March; the second "otitis", from April, adds nothing.
    EXPECT_EQ(combo->count(), 4);
    EXPECT_FALSE(d.child<QPushButton>("OkBtn")->isEnabled());
    EXPECT_FALSE(d.child<QPushButton>("OrganyBtn")->isHidden());

    // Set before the name is typed, so the list is filtered as exact and gives 1 row; by prefix
    // "otitis media" would come too.
    d.child<QCheckBox>("CheckBox1")->setChecked(true);
    combo->setEditText("otitis");
    // The cell texts are read through the model's own type, so the test stops here if the grid
    // gets a different model.
    auto* grid = dynamic_cast<RowsModel*>(d.child<QTableView>("DBGrid1")->model());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->cellText(0, 3), "3");
    EXPECT_EQ(grid->cellText(0, 5), QStringLiteral("uzavřeno"));
    EXPECT_EQ(d.child<QLabel>("StatusBar1")->text(), QStringLiteral(" Počet záznamů: 1"));
    EXPECT_TRUE(d.child<QPushButton>("LekyBtn")->isEnabled());

    // Without the right to treat nothing opens.
    const int rights = s.CurrentUser.Rights;
    // Stock alone doesn't include the right to treat. The old rights are kept and put back before
    // the second try, which has to succeed on the same row.
    s.CurrentUser.Rights = RightStock;
    d.click("OkBtn");
    EXPECT_EQ(openedCase, 0);
    s.CurrentUser.Rights = rights;
    // Sent to the window and not to a named control, so this also covers opening the case by the
    // keyboard.
    d.press(Qt::Key_Return);
    EXPECT_EQ(openedCase, otitis);
    // The card index was asked to move to the case's owner, animal and case.
    ASSERT_FALSE(tools.callsOf("moveCardIndexTo").isEmpty());
    EXPECT_EQ(tools.callsOf("moveCardIndexTo").last(),
              QString("%1 %2 %3").arg(owner).arg(patient).arg(otitis));
    EXPECT_EQ(s.CurrentPatient.Id, patient);
    EXPECT_EQ(s.CurrentOwner.Id, owner);
    EXPECT_EQ(grid->rowCount(), 1);

    // The organ filter through the organ dialog, which offers the case's systems.
    for (const auto& [id, bit] : {std::pair{1, 1}, std::pair{2, 4}})
        ASSERT_TRUE(t.db().execute(
            Sql("INSERT INTO organy (id, system, subsystem, bitvalue) VALUES (:id, 'x', '', :b)")
                .bind("id", id)
                .bind("b", bit)));
    // The dialog is confirmed unchanged. The current case has mask 5, which is bits 1 and 4, the
    // two systems just inserted.
    AnswerNextModal(t.ui(), [&](FormDriver& o) { o.click("OKbtn"); });
    d.click("OrganyBtn");
    // Masks 5 and 7 contain both bits; 4 and 1 have only one of them and drop out. The name filter
    // no longer applies, or "otitis media" would be missing.
    EXPECT_EQ(grid->rowCount(), 2);

    // Works on the current row, which has to be the "otitis" case again after the list was
    // refilled; it is the one with Otomax.
    d.click("LekyBtn");
    EXPECT_TRUE(ReadAll(QDir(s.paths.tempFolder()).filePath("sestava.txt")).contains("Otomax"));
    d.click("TiskBtn");
    EXPECT_TRUE(ReadAll(QDir(s.paths.tempFolder()).filePath("Dokumentace.rtf")).startsWith("{\\rtf1"));
}

TEST_F(DiagnosisAnalysisTest, TheMenuItemAsksForThePeriodFirst) {
    // Storno in the period dialog opens nothing.
    AnswerNextModal(t.ui(), [&](FormDriver& p) { p.click("StornoBtn"); });
    ASSERT_TRUE(registry.run("AnalyzaDiagnoz", c));
    EXPECT_TRUE(t.ui().modalRuns.empty());

    bool shown = false;
    AnswerNextModal(t.ui(), [&](FormDriver& p) {
        // Typed without dots: the field has to accept bare digits, and 01032026 to 04032026 means
        // 1 to 4 March.
        p.type("Edit1", "01032026");
        p.type("Edit2", "04032026");
        p.click("OKBtn");
    });
    AnswerNextModal(t.ui(), [&](FormDriver& w) {
        shown = true;
        // Only the cases opened in that period offer their names.
        auto* combo = w.child<QComboBox>("ComboBox1");
        QStringList names;
        for (int i = 0; i < combo->count(); ++i)
            names.append(combo->itemText(i));
        // "50% dehydratace" opened on 5 March, a day after this period, and is therefore missing
        // although it lies in the month used elsewhere.
        EXPECT_EQ(names, (QStringList{"ot", "otitis"}));
    });
    ASSERT_TRUE(registry.run("AnalyzaDiagnoz", c));
    // The checks on the names sit in a handler that might never run; without this flag a window
    // that failed to open would go unnoticed.
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace karmo
