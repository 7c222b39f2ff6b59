/*
 * Checks how the case card hands a patient over to outside ECG programs and a DICOM viewer, how an
 * X-ray summary becomes a line of the visit record, and how the card's image list behaves. The
 * text builders are compared with literal strings or bytes. The start-up tests write the ini file,
 * call the function and read what the test UI recorded as started programs and messages. The card
 * tests put handlers for the dialogs into a window registry before the card is built, because the
 * card's buttons are enabled by what is registered. The handlers change the database themselves,
 * so the grids and the memo show the change if the card reads its data again.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "casecard/case_card_window.h"
#include "casecard/case_images.h"
#include "casecard/case_images_panel.h"
#include "casecard/case_lab_requests_page.h"
#include "casecard/ecg_handoff.h"
#include "casecard/tests/case_card_fixture.h"
#include "clinical/windows.h"
#include "core/routines/text_codec.h"
#include "lab/windows.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

// The sample is chosen for its edge cases: letters outside ASCII for the code page, a breed with a
// blank in it for the argument joining, and a one-digit day and month for the date padding.
EcgPatient jana() {
    EcgPatient p;
    p.patientId = 42;
    p.ownerSurname = QStringLiteral("Nová");
    p.ownerFirstName = QStringLiteral("Jana");
    p.species = QStringLiteral("kočka");
    p.breed = QStringLiteral("evropská krátkosrstá");
    p.name = QStringLiteral("Micka");
    p.birthDate = QStringLiteral("7.3.2019");
    p.sex = QStringLiteral("samice");
    p.userName = QStringLiteral("MVDr. Novák");
    return p;
}

// The blanks inside a name and between the names become middle dots, with an underscore between
// the owner and the animal, so the program receives one argument. The id is filled with zeros on
// the left: 42 becomes 0000000042.
TEST(EcgHandOff, BtlGetsTheNamesAsOneArgumentAndTheTenDigitId) {
    EXPECT_EQ(BtlArguments(jana()),
              (QStringList{"/j", QStringLiteral("Nová·Jana_kočka·evropská·krátkosrstá·Micka"), "/r",
                           "0000000042"}));
    // A line break in a name adds no argument and no line: it is a blank, as any other blank.
    EcgPatient p = jana();
    // CR and LF together give a single dot, and "/x" stays inside the name argument, where it
    // cannot act as a switch of its own.
    p.name = QStringLiteral("Mi\r\ncka /x");
    EXPECT_EQ(BtlArguments(p)[1], QStringLiteral("Nová·Jana_kočka·evropská·krátkosrstá·Mi·cka·/x"));
}

// The comparison is made on encoded bytes, so both the order of the fields and the code page
// count. The birth date is turned round and padded, 7.3.2019 to 2019.03.07, while the id stays
// unpadded here, unlike the BTL one.
TEST(EcgHandOff, TheSeivaFileHasOneFieldPerLineInWindows1250) {
    EcgPatient p = jana();
    p.name = QStringLiteral("Mic\nka");  // a line break would start a field of its own
    const QByteArray expected = EncodeCp1250(QStringLiteral(
        "|010 C4\r\n|110 Nová\r\n|120 Jana\r\n|151 2019.03.07\r\n|152 F\r\n|250 42\r\n|265 kočka\r\n"
        "|268 Mic ka\r\n|480 MVDr. Novák\r\n"));
    EXPECT_EQ(SeivaPatientFile(p), expected);

    // A null line means that the field has to be missing altogether. Just the two words "samice"
    // and "samec" give a 152 field; "kastrát" and an empty sex leave it out and the rest of the
    // file is still written.
    const struct {
        const char* sex;
        const char* line;
    } sexes[] = {{"samice", "|152 F\r\n"}, {"samec", "|152 M\r\n"}, {"kastrát", nullptr}, {"", nullptr}};
    for (const auto& k : sexes) {
        p.sex = QString::fromUtf8(k.sex);
        const QByteArray file = SeivaPatientFile(p);
        // Comparing the two truth values covers both directions, a missing field and an unexpected
        // one.
        EXPECT_EQ(file.contains("|152"), k.line != nullptr) << k.sex;
        // The guard keeps a null pointer out of contains().
        if (k.line) {
            EXPECT_TRUE(file.contains(k.line)) << k.sex;
        }
    }
    // This is a date mask with nothing typed in. Without a birth date the whole file comes back
    // empty, not a file that merely lacks its 151 line.
    p.birthDate = QStringLiteral("  .  .    ");
    EXPECT_TRUE(SeivaPatientFile(p).isEmpty());
}

// Keys that already stand in [run] are replaced where they are, and missing ones are added at the
// end of that section, before the blank line. The comment, [setup] and [other] must come through
// byte for byte.
TEST(EcgHandOff, SitosRunIniKeepsItsOtherLinesAndGetsTheRunKeys) {
    EcgPatient p = jana();
    // Written as it stands, the second line of this surname would become a Prohlizej key with the
    // value N. The line break has to turn into a blank so that the text remains part of prijmeni.
    p.ownerSurname = QStringLiteral("Nová\r\nProhlizej=N");
    const QByteArray existing =
        "; Sitos\r\n[setup]\r\nport=COM2\r\n[run]\r\nID=7\r\nJmenoZv=Rex\r\n\r\n[other]\r\nx=1\r\n";
    // ID goes from 7 to 42 and JmenoZv from Rex to Micka in their old places, then the other keys
    // follow. Vaha is written with an empty value, as the patient data has no weight.
    const QByteArray expected =
        "; Sitos\r\n[setup]\r\nport=COM2\r\n[run]\r\nID=42\r\nJmenoZv=Micka\r\nprijmeni=" +
        EncodeCp1250(QStringLiteral("Nová Prohlizej=N")) +
        "\r\njmeno=Jana\r\nDruh=" + EncodeCp1250(QStringLiteral("kočka")) +
        "\r\nPlemeno=" + EncodeCp1250(QStringLiteral("evropská krátkosrstá")) +
        "\r\nNarozen=7.3.2019\r\nVaha=\r\nProhlizej=A\r\n\r\n[other]\r\nx=1\r\n";
    EXPECT_EQ(SitosRunIni(existing, p), expected);
    // With no file content the section header is created too. The keys then stand in the writer's
    // own order, which puts JmenoZv after Plemeno instead of directly after ID.
    EXPECT_EQ(SitosRunIni("", p),
              "[run]\r\nID=42\r\nprijmeni=" + EncodeCp1250(QStringLiteral("Nová Prohlizej=N")) +
                  "\r\njmeno=Jana\r\nDruh=" + EncodeCp1250(QStringLiteral("kočka")) +
                  "\r\nPlemeno=" + EncodeCp1250(QStringLiteral("evropská krátkosrstá")) +
                  "\r\nJmenoZv=Micka\r\nNarozen=7.3.2019\r\nVaha=\r\nProhlizej=A\r\n");
}

// Fills the session's current owner, patient and user directly, with no case opened, since the
// hand-off reads its names from there. The sex is not set, which is why the Seiva file expected
// below has no 152 line.
class EcgProgramTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    // ASSERT_TRUE needs a function returning void, and when it fails it leaves just this helper;
    // the calling test runs on.
    void ini(const QByteArray& text) { ASSERT_TRUE(WriteAll(s.paths.iniFile(), text)); }
    void SetUp() override {
        s.CurrentOwner.Surname = QStringLiteral("Nová");
        s.CurrentOwner.FirstName = QStringLiteral("Jana");
        s.CurrentPatient.Id = 42;
        s.CurrentPatient.Species = QStringLiteral("pes");
        s.CurrentPatient.Breed = QStringLiteral("bígl");
        s.CurrentPatient.Name = QStringLiteral("Bety");
        s.CurrentPatient.BirthDate = QStringLiteral("1.2.2020");
        s.CurrentUser.UserName = QStringLiteral("Admin");
    }
};

// The list of started programs grows through the whole test, so the counts 1, 2 and 3 also prove
// that a refused start adds nothing. The ini file is written anew before the steps that need
// another program.
TEST_F(EcgProgramTest, EachProgramIsStartedWithAnArgumentListAndItsHandOffFile) {
    const QString folder = t.home() + QStringLiteral("/ekg");
    ASSERT_TRUE(QDir().mkpath(folder));

    // The quotes keep the blank in "btl app.exe" from splitting the path. The command's own "-q"
    // stays in front of the patient arguments that are added.
    ini("[global]\nEKG=BTL\n[BTL]\nrun=\"" + folder.toUtf8() + "/btl app.exe\" -q\n");
    StartEcgProgram(s);
    // A fatal check, because the next line would index past the end of an empty list.
    ASSERT_EQ(t.ui().startedPrograms.size(), 1);
    EXPECT_EQ(t.ui().startedPrograms[0],
              (QStringList{folder + "/btl app.exe", "-q", "/j", QStringLiteral("Nová·Jana_pes·bígl·Bety"),
                           "/r", "0000000042"}));

    // Seiva gets no patient data on its command line. The data goes into SECG0001.PDI in the
    // folder of the program, so the start arguments are just those of the ini line.
    ini("[global]\nEKG=SEIVA\n[SEIVA]\nrun=" + folder.toUtf8() + "/seiva.exe /auto\n");
    StartEcgProgram(s);
    ASSERT_EQ(t.ui().startedPrograms.size(), 2);
    EXPECT_EQ(t.ui().startedPrograms[1], (QStringList{folder + "/seiva.exe", "/auto"}));
    EXPECT_EQ(
        ReadAll(folder + "/SECG0001.PDI"),
        EncodeCp1250(QStringLiteral("|010 C4\r\n|110 Nová\r\n|120 Jana\r\n|151 2020.02.01\r\n|250 42\r\n"
                                    "|265 pes\r\n|268 Bety\r\n|480 Admin\r\n")));

    // Sitos only with its run.ini in place.
    ini("[global]\nEKG=Sitos\n[Sitos]\npath=" + folder.toUtf8() + "\n");
    // The folder is configured but holds no run.ini yet, so nothing is started and the count stays
    // at 2.
    StartEcgProgram(s);
    EXPECT_EQ(t.ui().startedPrograms.size(), 2);
    // A bare section header is enough for the file to count as present; the run keys are then
    // added to it.
    ASSERT_TRUE(WriteAll(folder + "/run.ini", "[run]\r\n"));
    StartEcgProgram(s);
    ASSERT_EQ(t.ui().startedPrograms.size(), 3);
    // The ini entry for Sitos names a folder, and the program started is run.exe inside it,
    // without arguments.
    EXPECT_EQ(t.ui().startedPrograms[2], (QStringList{folder + "/run.exe"}));
    EXPECT_TRUE(ReadAll(folder + "/run.ini").contains("JmenoZv=Bety\r\n"));

    // Another name, or the wrong case of one, hands nothing over.
    ini("[global]\nEKG=btl\n[BTL]\nrun=x\n");
    // A run line is present under [BTL], so the spelling of the EKG value alone is what stops the
    // start.
    StartEcgProgram(s);
    EXPECT_EQ(t.ui().startedPrograms.size(), 3);
}

// The id is text, not a number, so its leading zeros must reach the viewer unchanged.
TEST_F(EcgProgramTest, TheDicomViewerGetsTheStudyIdGluedToItsCommand) {
    // The command ends in "/id=" with no blank after it. The id is appended first and the result
    // split into arguments afterwards, which gives "/id=0000012" as one argument.
    ini("[jivex]\nrunview=viewer.exe /id=\n");
    EXPECT_TRUE(OpenDicomStudy(s, QStringLiteral("0000012")));
    ASSERT_EQ(t.ui().startedPrograms.size(), 1);
    EXPECT_EQ(t.ui().startedPrograms[0], (QStringList{"viewer.exe", "/id=0000012"}));
    // An id that would add an argument is refused.
    EXPECT_FALSE(OpenDicomStudy(s, QStringLiteral("12 /x")));
    // The refusal came before the start, so the count is still 1.
    EXPECT_EQ(t.ui().startedPrograms.size(), 1);
    // An empty command is treated as not configured: the call returns false and tells the user to
    // set it in the ini file.
    ini("[jivex]\nrunview=\n");
    EXPECT_FALSE(OpenDicomStudy(s, QStringLiteral("0000012")));
    EXPECT_EQ(t.ui().lastMessage(), QStringLiteral("Nastavte volání prohlížeče DICOMu ve Karmo.ini!"));
}

TEST(XrayText, TheSummaryBecomesTheRecordLine) {
    // Builds the fixed-column summary: a number flag at 0, the number at 1 to 10, the examination
    // number at 11 to 20, a region flag at 21, the region at 22 to 51, a finding flag at 52 and
    // the finding from 53 on. leftJustified does not cut, so a longer field would shift everything
    // behind it.
    const auto summary = [](bool number, const QString& no, const QString& exam, bool region,
                            const QString& r, bool finding, const QString& f) {
        return QString(number ? "1" : "0") + no.leftJustified(10) + exam.leftJustified(10) +
               (region ? "1" : "0") + r.leftJustified(30) + (finding ? "1" : "0") + f;
    };
    // The flags decide, not the fields. An examination number "0" counts as none, and without the
    // number flag both numbers are dropped even when filled. With all three flags off the text is
    // empty, although "123", "45", "hrudník" and "x" are there. A region follows two extra blanks,
    // and a finding starts a line of its own.
    const struct {
        QString summary;
        QString text;
    } cases[] = {
        {summary(true, "123", "0", false, "", false, ""), QStringLiteral("RTG snímek: č. 123")},
        {summary(true, "123", "45", false, "", false, ""), QStringLiteral("RTG snímek: č. 123, č.vyš. 45")},
        {summary(false, "123", "45", true, "hrudník", false, ""), QStringLiteral("RTG snímek:   hrudník")},
        {summary(false, "", "", false, "", true, "bez nálezu"),
         QStringLiteral("RTG snímek: \nNález: bez nálezu")},
        {summary(false, "123", "45", false, "hrudník", false, "x"), QString()},
    };
    for (const auto& k : cases)
        EXPECT_EQ(XraySummaryText(k.summary), k.text) << k.summary.toStdString();
}

// The target is the end of the examination part, just before the diagnosis that follows it.
TEST(XrayText, TheLineGoesIntoTheExaminationBeforeTheDiagnosis) {
    const QString x = QStringLiteral("RTG snímek: č. 1");
    // The first two records give the same result, because one blank line is put before the
    // diagnosis whether or not there was one. With a heading but no diagnosis after it, the line
    // goes directly below the heading. With no heading, or one that ends the record without a line
    // break, it is appended after a line holding one blank. A record that already ends in a line
    // break gets one more, and an empty record becomes the line alone.
    const struct {
        QString record;
        QString expected;
    } cases[] = {
        {"KLINICKÉ VYŠETŘENÍ\nsrdce ok\n\nDIAGNÓZA: x",
         "KLINICKÉ VYŠETŘENÍ\nsrdce ok\n" + x + "\n\nDIAGNÓZA: x"},
        {"KLINICKÉ VYŠETŘENÍ\nsrdce ok\nDIAGNÓZA: x",
         "KLINICKÉ VYŠETŘENÍ\nsrdce ok\n" + x + "\n\nDIAGNÓZA: x"},
        {"A\nKLINICKÉ VYŠETŘENÍ\nB", "A\nKLINICKÉ VYŠETŘENÍ\n" + x + "\nB"},
        {"ANAMNÉZA\nkašel", "ANAMNÉZA\nkašel\n \n" + x},
        {"ANAMNÉZA\n", "ANAMNÉZA\n\n" + x},
        {"DIAGNÓZA: x\nKLINICKÉ VYŠETŘENÍ", "DIAGNÓZA: x\nKLINICKÉ VYŠETŘENÍ\n \n" + x},
        {"", x},
    };
    for (const auto& k : cases)
        EXPECT_EQ(InsertXrayText(k.record, x), k.expected) << k.record.toStdString();
}

// Gives the card one case with one visit. The visit's record has both the examination heading and
// a diagnosis, so the X-ray test can see the line placed between them. Google Test builds a new
// fixture object for each test, so registered windows do not leak from one test to the next.
class CaseImagesTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    RecordingMainWindow tools;
    int caseId = 0, visit = 0;

    void SetUp() override {
        caseId = AddCase(s, {.patient = patient, .name = "fraktura"});
        visit = AddVisit(s, {.caseId = caseId,
                             .at = QDateTime(QDate(2026, 3, 10), QTime(9, 0)),
                             .record = "KLINICKÉ VYŠETŘENÍ\nkulhá\nDIAGNÓZA: fraktura"});
        // Opened after both rows are stored, as it is given their ids.
        openCase(caseId, visit);
    }
    // Inserts a row directly, without the record dialog, and returns its id. The file path is
    // fixed and need not exist. A non-empty dicom value makes the row a study; an empty one makes
    // it an ordinary file.
    int addImage(const QDateTime& at, int type, const char* name, const char* dicom = "") {
        return int(*t.db().insertReturningId(
            Sql("INSERT INTO obrazky (pripad, navsteva, pacient, datum, typ, nazev, soubor, dicom) VALUES "
                "(:p, :n, :a, :d, :t, :nazev, 'c:\\img.jpg', :dicom) RETURNING id")
                .bind("p", caseId)
                .bind("n", visit)
                .bind("a", patient)
                .bind("d", at)
                .bind("t", type)
                .bind("nazev", QString::fromUtf8(name))
                .bind("dicom", QString::fromUtf8(dicom))));
    }
    // Collects the display texts from top to bottom, so one comparison checks the contents and the
    // sort order together.
    QStringList column(QTableView* grid, int c) {
        QStringList texts;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            texts.append(grid->model()->index(r, c).data().toString());
        return texts;
    }
};

// The dates are inserted out of order, 1, 5 and 3 March, so the expected order cannot come from
// the order of insertion.
TEST_F(CaseImagesTest, TheListShowsTheCaseImagesNewestFirstAndDeletesOnYes) {
    addImage(QDateTime(QDate(2026, 3, 1), QTime(8, 0)), 0, "snímek");
    const int photo = addImage(QDateTime(QDate(2026, 3, 5), QTime(8, 0)), 1, "foto");
    // Type 7 has no label, and its row must still be listed, with an empty type cell.
    addImage(QDateTime(QDate(2026, 3, 3), QTime(8, 0)), 7, "neznámý");
    CommandContext cardContext{s, nullptr, tools};
    TfKartaPripadu card(cardContext);
    ASSERT_TRUE(card.FormShow());
    FormDriver d(card);
    auto* grid = d.child<QTableView>("DBGrid4");
    EXPECT_EQ(column(grid, 2), (QStringList{"foto", QStringLiteral("neznámý"), QStringLiteral("snímek")}));
    EXPECT_EQ(column(grid, 1), (QStringList{"FOTO", "", "RTG"}));
    // The record dialog is not there: no new image, but deleting works.
    EXPECT_FALSE(d.child<QPushButton>("NObrazkyBtn")->isEnabled());

    grid->selectRow(0);
    // The deletion asks first. The answer is queued before the click, because the question is
    // answered while the click is still being handled.
    t.ui().answers = {Answer::No};
    d.click("XObrazkyBtn");
    EXPECT_EQ(grid->model()->rowCount(), 3);
    t.ui().answers = {Answer::Yes};
    d.click("XObrazkyBtn");
    EXPECT_EQ(column(grid, 2), (QStringList{QStringLiteral("neznámý"), QStringLiteral("snímek")}));
    // The row must be gone from the table as well, not just from the grid.
    EXPECT_FALSE(value("SELECT id FROM obrazky WHERE id = :id", photo).isValid());
    card.done(0);
}

// One button serves both kinds of row. The study id decides: a row that has one starts the viewer,
// and a row without one goes to the record dialog.
TEST_F(CaseImagesTest, EditingAStudyOpensTheViewerAndAFileTheRecordDialog) {
    ASSERT_TRUE(WriteAll(s.paths.iniFile(), "[jivex]\nrunview=viewer /id=\n"));
    // The later date puts the study in row 0 and the file in row 1, which is what the row
    // selections below rely on.
    const int study = addImage(QDateTime(QDate(2026, 3, 5), QTime(8, 0)), 0, "CT", "0000012");
    const int file = addImage(QDateTime(QDate(2026, 3, 1), QTime(8, 0)), 1, "foto");
    // The record dialog of the clinical records, as it answers a correction.
    QList<int> seen;
    registerWindow(
        tools.registry, clinical::ImageRecord,
        [&](CommandContext&, const clinical::ImageRecordRequest& r) -> std::optional<int> {
            seen << r.imageId;
            // The dialog opens on the row's own values.
            EXPECT_EQ(QStringList({r.date, r.time, QString::number(r.type), r.description}),
                      (QStringList{"01.03.2026", "08:00", "1", "foto"}));
            // The handler stores the new description itself, as a dialog would, so "opraveno"
            // shows in the grid if the card reads the list again.
            EXPECT_TRUE(t.db().execute(
                Sql("UPDATE obrazky SET nazev = 'opraveno' WHERE id = :id").bind("id", r.imageId)));
            return r.imageId;
        });
    CommandContext cardContext{s, nullptr, tools};
    TfKartaPripadu card(cardContext);
    ASSERT_TRUE(card.FormShow());
    FormDriver d(card);
    auto* grid = d.child<QTableView>("DBGrid4");
    grid->selectRow(0);
    d.click("OObrazkyBtn");
    ASSERT_EQ(t.ui().startedPrograms.size(), 1);
    EXPECT_EQ(t.ui().startedPrograms[0], (QStringList{"viewer", "/id=0000012"}));
    // For a study the dialog must not be asked at all.
    EXPECT_TRUE(seen.isEmpty());

    grid->selectRow(1);
    d.click("OObrazkyBtn");
    EXPECT_EQ(seen, QList<int>{file});
    EXPECT_EQ(column(grid, 2), (QStringList{"CT", "opraveno"}));
    // The list was filled again after the correction, and the selection has to come back to the
    // edited row instead of jumping to the top.
    EXPECT_EQ(grid->currentIndex().row(), 1);
    (void)study;
    card.done(0);
}

TEST_F(CaseImagesTest, AnXrayRecordPutsItsSummaryIntoTheVisitRecordAndSavesIt) {
    // Number flag on with "123", examination number "0" for none, region flag off with 30 blanks,
    // finding flag on. The finding contains CR LF to check how line breaks are carried over.
    QString summary = QStringLiteral("1") + QStringLiteral("123").leftJustified(10) +
                      QStringLiteral("0").leftJustified(10) + QStringLiteral("0") + QString(30, ' ') +
                      QStringLiteral("1bez nálezu\r\nsrdce ok");
    // The lambda captures summary by reference, so changing the string later changes what the
    // second click receives.
    registerWindow(tools.registry, clinical::XrayRecord, [&](CommandContext&, const Nothing&) {
        return std::optional<clinical::XraySummary>(clinical::XraySummary{summary});
    });
    CommandContext cardContext{s, nullptr, tools};
    TfKartaPripadu card(cardContext);
    ASSERT_TRUE(card.FormShow());
    FormDriver d(card);
    ASSERT_TRUE(d.child<QPushButton>("RtgBtn")->isEnabled());
    // Nobody registered the drawings.
    EXPECT_FALSE(d.child<QPushButton>("KresbyBtn")->isEnabled());
    d.click("RtgBtn");
    // The memo holds plain LF line breaks, so the CR LF of the finding shows here as a single
    // break.
    const QString expected = QStringLiteral(
        "KLINICKÉ VYŠETŘENÍ\nkulhá\nRTG snímek: č. 123\nNález: bez nálezu\nsrdce ok\n\nDIAGNÓZA: fraktura");
    EXPECT_EQ(d.child<QPlainTextEdit>("MemoZaznam")->toPlainText(), expected);
    // Read from the database without closing the card, so the click itself has saved the record.
    // The stored text has CR LF throughout, including the lines that were inserted with LF in
    // SetUp.
    EXPECT_EQ(
        value("SELECT zaznam FROM navsteva WHERE id = :id", visit).toString(),
        "KLINICKÉ VYŠETŘENÍ\r\nkulhá\r\nRTG snímek: č. 123\r\nNález: bez nálezu\r\nsrdce ok\r\n\r\nDIAGNÓZA: "
        "fraktura");

    // Nothing chosen for transfer: the record stays.
    summary[0] = QLatin1Char('0');
    // Positions 0 and 52 are the number and finding flags, and the region flag at 21 is off
    // already. With all three off the summary text is empty, and a second click must not insert
    // another line.
    summary[52] = QLatin1Char('0');
    d.click("RtgBtn");
    EXPECT_EQ(d.child<QPlainTextEdit>("MemoZaznam")->toPlainText(), expected);
    card.done(0);
}

// The template is found through the button's tool tip: its text plus ".xls" is looked up in the
// templates folder.
TEST_F(CaseImagesTest, TheValueTableOpensTheTemplateTheButtonNames) {
    QStringList handed;
    registerWindow(tools.registry, clinical::MeasuredValues,
                   [&](CommandContext&, const clinical::MeasuredValuesRequest& r) {
                       handed << r.templatePath;
                       return std::optional<Nothing>(Nothing{});
                   });
    CommandContext cardContext{s, nullptr, tools};
    TfKartaPripadu card(cardContext);
    ASSERT_TRUE(card.FormShow());
    FormDriver d(card);
    auto* button = d.child<QPushButton>("HodnotyBtn");
    button->setToolTip(QStringLiteral("Krevní obraz"));
    const QString path = QDir(s.paths.templatesFolder()).filePath(QStringLiteral("Krevní obraz.xls"));
    // The file does not exist at the first click, so the user is told its full path and the window
    // is not opened.
    d.click("HodnotyBtn");
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_EQ(t.ui().lastMessage(), QStringLiteral("Šablona ") + path + QStringLiteral(" neexistuje."));

    ASSERT_TRUE(QDir().mkpath(s.paths.templatesFolder()));
    // The content is no real workbook; the card needs the file to exist and passes on its path.
    ASSERT_TRUE(WriteAll(path, "xls"));
    d.click("HodnotyBtn");
    // Exactly one path proves that the first click handed over nothing.
    EXPECT_EQ(handed, QStringList{path});
    card.done(0);
}

TEST_F(CaseImagesTest, TheOrdersAndTheXrayListOfTheRequestsTab) {
    QStringList identsSent;
    // The handler adds an image with a study id while the order is open, so the image list of the
    // card has to be filled again after the order returns.
    registerWindow(tools.registry, lab::ImagingOrder,
                   [&](CommandContext&, const lab::ImagingOrderRequest& r) {
                       identsSent << r.caseIdent;
                       addImage(QDateTime(QDate(2026, 3, 12), QTime(8, 0)), 0, "objednávka", "55");
                       return std::optional<lab::StoredRow>(lab::StoredRow{9});
                   });
    // The X-ray list copies a finding into the visit's record.
    registerWindow(
        tools.registry, clinical::XRayList, [&](CommandContext&, const clinical::XRayListRequest& r) {
            EXPECT_EQ(r.caseId, caseId);
            // Writes to the database and not to the card. The memo can show the finding if the
            // card reads the visit again.
            EXPECT_TRUE(t.db().execute(
                Sql("UPDATE navsteva SET zaznam = 'nález z RTG' WHERE id = :id").bind("id", visit)));
            return std::optional<clinical::XRayListResult>(clinical::XRayListResult{true});
        });
    // SetUp opened the case before this ident existed, so the case is opened a second time to
    // bring the session up to date.
    ASSERT_TRUE(t.db().execute(Sql("UPDATE pripady SET ident = 'ID-7' WHERE id = :id").bind("id", caseId)));
    openCase(caseId, visit);
    CommandContext cardContext{s, nullptr, tools};
    TfKartaPripadu card(cardContext);
    ASSERT_TRUE(card.FormShow());
    FormDriver d(card);
    auto* requests = d.childOfType<CaseLabRequestsPage>();
    ASSERT_NE(requests, nullptr);
    EXPECT_TRUE(requests->ui.Button2->isEnabled());
    EXPECT_TRUE(requests->ui.Button8->isEnabled());
    // Nobody registered the Agfa worklist.
    EXPECT_FALSE(requests->ui.Button9->isEnabled());
    requests->ui.Button2->click();
    EXPECT_EQ(identsSent, QStringList{"ID-7"});
    EXPECT_EQ(column(d.child<QTableView>("DBGrid4"), 2), (QStringList{QStringLiteral("objednávka")}));

    requests->ui.Button8->click();
    EXPECT_EQ(d.child<QPlainTextEdit>("MemoZaznam")->toPlainText(), QStringLiteral("nález z RTG"));
    card.done(0);
}

// The new image is dated before the old one and therefore lands in row 1. Selecting the first row
// would be wrong, so the check shows that the card looks for the returned id.
TEST_F(CaseImagesTest, ANewImageIsSelectedAfterTheRecordDialogStoredIt) {
    addImage(QDateTime(QDate(2026, 3, 1), QTime(8, 0)), 0, "starý");
    QList<int> requested;
    registerWindow(tools.registry, clinical::ImageRecord,
                   [&](CommandContext&, const clinical::ImageRecordRequest& r) {
                       requested << r.imageId;
                       const int created = addImage(QDateTime(QDate(2026, 2, 1), QTime(8, 0)), 2, "nový");
                       return std::optional<int>(created);
                   });
    CommandContext cardContext{s, nullptr, tools};
    TfKartaPripadu card(cardContext);
    ASSERT_TRUE(card.FormShow());
    FormDriver d(card);
    // Enabled here because the record dialog is registered; the deletion test above shows the
    // opposite case.
    ASSERT_TRUE(d.child<QPushButton>("NObrazkyBtn")->isEnabled());
    d.click("NObrazkyBtn");
    // A new record: the dialog is asked for no existing one.
    EXPECT_EQ(requested, QList<int>{0});
    auto* grid = d.child<QTableView>("DBGrid4");
    EXPECT_EQ(column(grid, 2), (QStringList{QStringLiteral("starý"), QStringLiteral("nový")}));
    EXPECT_EQ(column(grid, 1), (QStringList{"RTG", "UZV"}));
    EXPECT_EQ(grid->currentIndex().row(), 1);
    card.done(0);
}

}  // namespace
}  // namespace karmo
