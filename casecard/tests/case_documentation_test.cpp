/*
 * Checks the documentation of a patient's visits in two shapes: the page report built by
 * CaseDocumentationReport and the RTF text of CaseDocumentationRtf, and then the two commands that
 * preview and export it. The fixture writes visits, drugs and results to a test database, but
 * fills the current owner and patient in the session by hand. The printed head follows those
 * session fields, while the visits are found through the patient or case id. Expected page texts
 * are put together from title, visit and footer blocks and compared as whole lists, so a changed
 * order, label or space fails a test.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>

#include "casecard/case_documentation.h"
#include "core/base/clock.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/output/document_template.h"
#include "core/output/output_files.h"
#include "core/plugin/commands.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AddCase;
using testing::AddDrugLine;
using testing::AddOwner;
using testing::AddPatient;
using testing::AddResult;
using testing::AddVaccination;
using testing::AddVisit;

// A dog with two cases: a check-up visit on 1 March (case 26/2) and an examination on 5 March
// (case 26/1) with a drug and a result, written in the opposite order.
class CaseDocumentationTest : public ::testing::Test {
  protected:
    // The later visit is inserted first, so a listing in insertion order would differ from the
    // expected one by date. A fatal failure here keeps the test body from running.
    void SetUp() override {
        const int owner = AddOwner(s());
        dog = AddPatient(s(), {.owner = owner, .name = "Azor"});
        otitis = AddCase(s(), {.patient = dog, .name = "Otitis", .ident = "26/1"});
        checkup = AddCase(s(), {.patient = dog, .name = "Kontrola", .ident = "26/2"});
        // Braces and the backslash are control characters in RTF. The page must show them as they
        // are, the export must put a backslash before each.
        later = AddVisit(s(), {.caseId = otitis,
                               .at = QDateTime(QDate(2026, 3, 5), QTime(10, 0)),
                               .weight = 12.5,
                               .record = "Ucho {levé} \\ zarudlé"});
        earlier = AddVisit(s(), {.caseId = checkup, .at = QDateTime(QDate(2026, 3, 1), QTime(8, 30))});
        // Outcome 4 reads "uspokojivě" in both outputs. The invalid QVariant means no next visit:
        // the page keeps the label with an empty value, the export leaves the whole label out.
        setVisit(later, 4, QVariant());
        // Outcome 7 reads "hospitalizace" in the export, while the page shows an empty value for
        // it.
        setVisit(earlier, 7, QDateTime(QDate(2026, 3, 20), QTime(0, 0)));
        AddDrugLine(s(), {.visit = later, .name = "Amoxicilin", .count = 2, .unit = "tbl"});
        const QDateTime at(QDate(2026, 3, 5), QTime(10, 0));
        ASSERT_GT(AddResult(s(), {.visit = later, .at = at, .name = "Krev", .text = "Hb 120"}), 0);
        // The vaccination appears in the export under "vakcinace:", but the page texts in
        // laterVisit() have no entry for it.
        ASSERT_GT(AddVaccination(s(), {.visit = later, .at = at, .name = "Nobivac"}), 0);
        // Both visits are expected to name the administrator as the vet, so the name is read from
        // the database instead of being repeated here.
        vet = t.db()
                  .selectFirst(
                      Sql("SELECT jmeno FROM users WHERE id = :id").bind("id", testing::AdministratorId(s())))
                  .value()
                  ->value(0)
                  .toString();

        s().LoggedIn = true;
        s().ReportImprint = "Karmo";
        // A reference, so the assignments below change the session itself and not a copy.
        tmajitel& o = s().CurrentOwner;
        o.Id = owner;
        o.Surname = "Novák";
        o.FirstName = "Jan";
        o.Title = "MVDr.";
        o.Street = "Dlouhá";
        o.HouseNo = "12";
        o.PostCode = "602 00";
        o.Town = "Brno";
        o.Phones = "777 111 222";
        tpacient& p = s().CurrentPatient;
        p.OwnerId = owner;
        p.Id = dog;
        p.Species = "pes";
        p.Breed = "bígl";
        p.Name = "Azor";
        p.BirthDate = "01.02.2020";
        p.Sex = "fena";
        p.History = "kouše";
        p.Rfid = "900123";
    }
    Session& s() { return t.session(); }
    // ASSERT_TRUE leaves just this helper, not its caller, and needs a void return type.
    void setVisit(int visit, int outcome, const QVariant& next) {
        ASSERT_TRUE(t.db().execute(Sql("UPDATE navsteva SET hodnoceni = :h, NextVisit = :n WHERE id = :id")
                                       .bind("h", outcome)
                                       .bind("n", next)
                                       .bind("id", visit)));
    }
    // The time comes from the session's clock and is compared to the minute. The imprint is the
    // ReportImprint set in SetUp().
    QStringList footer() {
        return {"Vytištěno: " + s().clock.now().toString("dd.MM.yyyy hh:mm"), "Karmo", "Strana: 1"};
    }
    // The head before the visits. Spaces are part of the comparison, such as the four after the
    // RFID and the two between post code and town.
    QStringList title(const QString& caption) const {
        return {caption,
                "Pacient:",
                "pes, bígl, Azor, fena",
                "kouše",
                "Dat. nar: 01.02.2020    pohlaví: fena    RFID: 900123    ",
                "Majitel:",
                "MVDr. Jan Novák, Dlouhá 12, 602 00  Brno, tel:777 111 222"};
    }
    // A visit with nothing recorded keeps its place for each value: the weight prints as 0.00, and
    // record, drugs and results are empty texts. Both visits therefore give 18 texts.
    QStringList earlierVisit() const {
        return {"01.03.2026  08:30",
                "Dg. případu:",
                "Kontrola",
                "váha:",
                "0.00",
                "hodnocení:",
                "",
                "lék. záznam:",
                "použitá léčiva:",
                "Identifikace:",
                "26/2",
                "",
                "",
                "",  // no results
                "Příští návštěva:",
                "20.03.2026",
                "Ošetřující lékař:",
                vet};
    }
    // The drug line joins count and unit, so 2 and "tbl" give "2xtbl". The results are a single
    // text whose heading, name and value are parted by CRLF.
    QStringList laterVisit() const {
        return {"05.03.2026  10:00",
                "Dg. případu:",
                "Otitis",
                "váha:",
                "12.50",
                "hodnocení:",
                "uspokojivě",
                "lék. záznam:",
                "použitá léčiva:",
                "Identifikace:",
                "26/1",
                "Ucho {levé} \\ zarudlé",
                "Amoxicilin dávka=2xtbl",
                "Výsledky vyšetření:\r\nKrev\r\nHb 120",
                "Příští návštěva:",
                "",
                "Ošetřující lékař:",
                vet};
    }

    // Owns the database and the session that s() refers to. GoogleTest makes a new fixture object
    // for each test, so changes to the session don't reach the next one.
    testing::TestDatabase t;
    int dog = 0, otitis = 0, checkup = 0, later = 0, earlier = 0;
    QString vet;
};

TEST_F(CaseDocumentationTest, APatientsDocumentationListsEveryVisitOldestFirst) {
    CaseDocumentationReport report(s(), true);
    const ReportDocument document = report.build({});
    // The expected footer occurs once and says page 1, so the comparison below holds for a single
    // page only.
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.texts(), title("Lékařská dokumentace") + earlierVisit() + laterVisit() + footer());
}

// With false as the second argument the report takes the case from the session, so the check-up
// visit of the same dog must be absent.
TEST_F(CaseDocumentationTest, ACasesDocumentationHasItsVisitsUnderItsIdentifier) {
    s().CurrentCase.Id = otitis;
    s().CurrentCase.Ident = "26/1";
    CaseDocumentationReport report(s(), false);
    EXPECT_EQ(report.build({}).texts(),
              title("Lékařská dokumentace k případu 26/1") + laterVisit() + footer());

    // Without an identifier the title stays plain.
    s().CurrentCase.Ident.clear();
    // The same report object is built again, which shows that the identifier is read while
    // building and not kept from construction.
    EXPECT_EQ(report.build({}).texts().first(), "Lékařská dokumentace");
}

TEST_F(CaseDocumentationTest, AnAnimalWithoutVisitsAndAHerdPrintOnlyTheirHeads) {
    const int puppy = AddPatient(s(), {.name = "Bobík"});
    // Changing the id alone removes the visits; the head still describes Azor because it is taken
    // from the other session fields.
    s().CurrentPatient.Id = puppy;
    CaseDocumentationReport report(s(), true);
    EXPECT_EQ(report.build({}).texts(), title("Lékařská dokumentace") + footer());

    // Fresh values clear what SetUp() filled in. The species "chov" turns the patient line into
    // farm and stable, taken from Breed and Name, and the birth date, sex and RFID text
    // disappears.
    s().CurrentPatient = tpacient{};
    s().CurrentPatient.Id = puppy;
    s().CurrentPatient.Species = "chov";
    s().CurrentPatient.Breed = "Farma Lhota";
    s().CurrentPatient.Name = "Stáj 1";
    s().CurrentOwner = tmajitel{};
    s().CurrentOwner.Surname = "Zemědělská";
    s().CurrentOwner.Street = "Polní";
    s().CurrentOwner.HouseNo = "1";
    s().CurrentOwner.Town = "Lhota";
    s().CurrentOwner.CompanyId = "12345678";
    // The owner line starts with a space because the first name is empty. The empty post code and
    // phones leave no text, and the company number is added after "IČ:".
    EXPECT_EQ(report.build({}).texts(),
              QStringList({"Lékařská dokumentace", "Pacient:", "Farma: Farma Lhota  Stáj: Stáj 1", "",
                           "Majitel:", " Zemědělská, Polní 1, Lhota, IČ:12345678"}) +
                  footer());
}

TEST_F(CaseDocumentationTest, TheExportIsARichTextFileOfEveryVisit) {
    // Escaped RTF is plain ASCII, so the conversion to Latin-1 loses nothing.
    const QByteArray vetRtf = EscapeRtf(vet).toLatin1();
    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\r\n"
        "\\uc1\\pard\\f0\\fs24 {\\b L\\u233?ka\\u345?sk\\u225? dokumentace}\\par\r\n"
        "\\fs18 \\par\r\n"
        "Pacient: \\tab pes, b\\u237?gl, Azor, datum narozen\\u237?: 01.02.2020   pohlavi: fena   RFID: "
        "900123   "
        "\\par\r\n"
        "{\\b Pozor: kou\\u353?e}\\par\r\n"
        "Majitel: \\tab MVDr. Jan Nov\\u225?k, Dlouh\\u225? 12, 602 00  Brno, tel:777 111 222\\par\r\n"
        "\\par\r\n"
        "{\\b 01.03.2026 08:30\\tab \\tab hodnocen\\u237?: hospitalizace}\\par\r\n"
        "l\\u233?k. z\\u225?znam:    v\\u225?ha: \\par\r\n"
        "\\par\r\n"
        "\\par\r\n"
        "P\\u345?\\u237?\\u353?t\\u237? n\\u225?v\\u353?t\\u283?va: 20.03.2026\\tab \\tab "
        "O\\u353?et\\u345?uj\\u237?c\\u237? "
        "l\\u233?ka\\u345?: " +
        vetRtf +
        "\\par\r\n"
        "-----------------------------------------------------\\par\r\n"
        "{\\b 05.03.2026 10:00\\tab \\tab hodnocen\\u237?: uspokojiv\\u283?}\\par\r\n"
        "l\\u233?k. z\\u225?znam:    v\\u225?ha: 12,5\\par\r\n"
        "Ucho \\{lev\\u233?\\} \\\\ zarudl\\u233?\\par\r\n"
        "\\par\r\n"
        "pou\\u382?it\\u225? l\\u233?\\u269?iva:\\par\r\n"
        "Amoxicilin d\\u225?vka=2\\par\r\n"
        "vakcinace:\\par\r\n"
        "Nobivac\\par\r\n"
        "v\\u253?sledky:\\par\r\n"
        "Krev\\par\r\n"
        "Hb 120\\par\r\n"
        "O\\u353?et\\u345?uj\\u237?c\\u237? l\\u233?ka\\u345?: " +
        vetRtf +
        "\\par\r\n"
        "-----------------------------------------------------\\par\r\n"
        "}\r\n";
    EXPECT_EQ(CaseDocumentationRtf(s()), expected);
}

TEST_F(CaseDocumentationTest, TheCardIndexCommandsPreviewAndExportTheSelectedAnimalsDocumentation) {
    CommandRegistry registry;
    registry.addRegistered();
    testing::RecordingMainWindow main;
    CommandContext context{s(), nullptr, main};

    ASSERT_TRUE(registry.run("ExpDoc", context));
    const QString path = s().paths.tempFolder() + "Dokumentace.rtf";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The content itself is checked in the test above; here it is enough that the command writes
    // the same bytes.
    EXPECT_EQ(file.readAll(), CaseDocumentationRtf(s()));
    EXPECT_EQ(t.ui().lastMessage(),
              "Dokumentace byla uložena do souboru " + ShownTempPath(t.paths(), "Dokumentace.rtf"));
    EXPECT_EQ(t.ui().openedFiles, QList<QString>{path});

    QString previewed;
    // The handler takes the place of the user in the next modal dialog. It has to be queued before
    // the command runs, and the empty queue afterwards proves that a dialog was opened.
    t.ui().modalRuns.push_back([&previewed](QDialog& dialog) {
        previewed = dialog.objectName();
        return 0;
    });
    registry.run("eDokument", context);
    EXPECT_FALSE(previewed.isEmpty());
    EXPECT_TRUE(t.ui().modalRuns.empty());

    // A patient without visits gets a message instead of an empty preview.
    s().CurrentPatient.Id = AddPatient(s(), {.name = "Bobík"});
    registry.run("eDokument", context);
    EXPECT_EQ(t.ui().lastMessage(), "Vybraný pacient ještě nemá žádnou dokumentaci.");
    // Id 0 means that no patient is selected.
    s().CurrentPatient.Id = 0;
    for (const char* command : {"eDokument", "ExpDoc"}) {
        // Cleared for each command, so the message of the first can't satisfy the check of the
        // second.
        t.ui().messages.clear();
        registry.run(command, context);
        EXPECT_EQ(t.ui().lastMessage(), "Vyberte nejdříve pacienta!") << command;
    }
    EXPECT_TRUE(t.ui().unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
