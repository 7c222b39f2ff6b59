/*
 * Checks the documents made from an open case card: prescriptions, the rabies antibody request,
 * user forms, the case documentation and the plain text of a record. The fixture opens one case
 * with one visit in the session; a test adds rows and templates, calls the printing function and
 * compares the bytes written to the temp folder and the files that the test UI was asked to open.
 * Further tests drive the card's own widgets through FormDriver. Windows of other subsystems are
 * replaced by handlers in the main window's registry, and answers to dialogs and questions are
 * queued before the click that needs them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>

#include "casecard/case_card_window.h"
#include "casecard/case_documents.h"
#include "casecard/medical_reports_page.h"
#include "casecard/options.h"
#include "casecard/tests/case_card_fixture.h"
#include "clients/windows.h"
#include "clinical/windows.h"
#include "core/output/document_template.h"
#include "core/settings/ini_file.h"
#include "lab/windows.h"
#include "testing/recording_main_window.h"
#include "testing/test_files.h"

namespace karmo::testing {
namespace {

// GoogleTest needs the public base; the protected one supplies the session, the patient, the
// database and the card helpers that the tests use by bare name.
class CaseDocumentsTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    int caseId = 0;
    int visit = 0;

    // The setup is done in a constructor, where the ASSERT macros can't be used because they
    // return from the function.
    CaseDocumentsTest() {
        caseId = AddCase(s, {.patient = patient, .name = "Zvracení", .ident = "K-7"});
        // The braces test the RTF escaping, and the line break tests that each line of the record
        // becomes a paragraph of its own.
        visit = AddVisit(s, {.caseId = caseId,
                             .at = QDateTime(QDate(2026, 3, 15), QTime(9, 5)),
                             .weight = 12.5,
                             .record = "Zvrací {2x}.\nDieta"});
        // Needs the ids of both rows, so it comes after the inserts.
        openCase(caseId, visit);
        s.CurrentUser.UserName = "MVDr. Nový";
        // Printed with leading zeros to four digits: 42 becomes 0042 on the prescription.
        s.CurrentUser.UserRegNo = 42;
        // User forms are looked up in this subfolder, so it has to be there before a test writes
        // one.
        QDir().mkpath(t.paths().templatesFolder() + "Forms");
    }

    // The path is relative to the templates folder and may start with "Forms/". A failed write
    // ends only this helper and the test goes on, though it is marked as failed.
    void writeTemplate(const QString& relative, const QByteArray& bytes) {
        ASSERT_TRUE(WriteAll(t.paths().templatesFolder() + relative, bytes));
    }
    QByteArray output(const QString& name) { return ReadAll(t.paths().tempFolder() + name); }
};

// Whole numbers get a Roman numeral and the Latin word, for example 9 gives "IX (nonem)". Zero, a
// number above the range and a fraction fall back to plain digits, with a decimal comma: 2.5 gives
// "2,5".
TEST(PrescriptionQuantity, RomanNumeralsForWholeQuantitiesUpToTwelve) {
    const struct {
        double quantity;
        const char* text;
    } cases[] = {{1, "Exp.orig.No I (unam)"},   {3, "Exp.orig.No III (tres)"},
                 {9, "Exp.orig.No IX (nonem)"}, {12, "Exp.orig.No XII (duodecim)"},
                 {14, "Exp.orig.No 14"},        {0, "Exp.orig.No 0"},
                 {2.5, "Exp.orig.No 2,5"}};
    for (const auto& c : cases)
        EXPECT_EQ(PrescriptionQuantity(c.quantity), c.text) << c.quantity;
}

TEST_F(CaseDocumentsTest, PrescriptionFillsItsSlotsAndEmptiesTheRest) {
    AddDrugLine(
        s, {.visit = visit, .name = "Amoxicilin {tbl}", .dosage = "1-0-1", .count = 3, .prescribed = true});
    // Given but not prescribed, so it takes no slot: the next prescribed drug becomes number 2 and
    // not number 3.
    AddDrugLine(s, {.visit = visit, .name = "Podáno", .count = 1});
    AddDrugLine(s, {.visit = visit, .name = "Vitamín", .count = 14, .prescribed = true});
    AddDrugLine(s, {.visit = visit, .name = "X\\Y", .count = 2.5, .prescribed = true});
    // A template already in the folder is used as it is. Slot 4 and davka10 have no drug behind
    // them and must come out empty instead of showing the placeholder.
    writeTemplate("Recept.rtf",
                  "{\\rtf1 <majitel1>|<pacient1>|<lek1>|<pocet1>|<davka1>|<datum1>|<doktor1>|"
                  "<regcislo1>|<hash1>;<lek2>:<pocet2>;<lek3>:<pocet3>;<lek4>|<pocet4>|<davka10>}");
    ASSERT_TRUE(PrintPrescription(s));
    // The empty patient field keeps its comma, which gives ", ," before the name. Values are
    // escaped, while the template's own RTF passes unchanged, and a line end is added after the
    // text.
    EXPECT_EQ(output("sestava.rtf").toStdString(),
              std::string(
                  "{\\rtf1 Ing. Petr Dvo\\u345?\\u225?k, Dlouh\\u225? 12, Brno|pes, b\\u237?gl, , Bety|"
                  "Amoxicilin \\{tbl\\}|Exp.orig.No III (tres)|D.S.  1-0-1|15.3.2026|MVDr. Nov\\u253?|0042|#;"
                  "Vitam\\u237?n:Exp.orig.No 14;X\\\\Y:Exp.orig.No 2,5;||}\r\n"));
    EXPECT_EQ(t.ui().openedFiles, QStringList{t.paths().tempFolder() + "sestava.rtf"});
}

TEST_F(CaseDocumentsTest, AMissingTemplateWritesNothing) {
    // The program ships its templates as RTF only, so a workstation set to another extension has none.
    ASSERT_TRUE(IniFile(t.paths().iniFile()).writeString("settings", "sablony", "doc"));
    // With a prescribed drug present, the missing template is what remains to stop the
    // prescription.
    AddDrugLine(s, {.visit = visit, .prescribed = true});
    EXPECT_FALSE(PrintPrescription(s));
    EXPECT_FALSE(PrintRabiesAntibodyRequest(s));
    EXPECT_FALSE(QFileInfo::exists(t.paths().tempFolder() + "sestava.doc"));
    // One message for each of the two calls. The size is asserted first because the lines below
    // index into the list.
    ASSERT_EQ(t.ui().messages.size(), 2);
    EXPECT_TRUE(t.ui().messages[0].text.startsWith("Soubor šablony receptu "));
    EXPECT_EQ(t.ui().messages[1].text,
              "Soubor šablony " + QDir::toNativeSeparators(t.paths().templatesFolder() + "Antirabisin.doc") +
                  " nenalezen!");
}

TEST_F(CaseDocumentsTest, AFreshHomeFolderPrintsWithTheShippedTemplates) {
    // Makes sure that the print below can't be using a template left in the folder.
    ASSERT_FALSE(QFileInfo::exists(t.paths().templatesFolder() + "Recept.rtf"));
    AddDrugLine(s, {.visit = visit, .name = "Amoxicilin", .dosage = "1-0-1", .count = 3, .prescribed = true});
    ASSERT_TRUE(PrintPrescription(s));
    // Read now, because the rabies request below writes to the same sestava.rtf.
    const QString prescription = QString::fromUtf8(output("sestava.rtf"));
    EXPECT_TRUE(prescription.startsWith("{\\rtf1"));
    EXPECT_TRUE(prescription.contains("Rp. # Amoxicilin")) << prescription.toStdString();
    EXPECT_TRUE(prescription.contains("Exp.orig.No III (tres)"));
    EXPECT_TRUE(prescription.contains("D.S.  1-0-1"));
    // The values used here contain no "<", so one in the output could only come from a placeholder
    // that was neither filled nor emptied.
    EXPECT_FALSE(prescription.contains('<')) << "a placeholder was left: " << prescription.toStdString();

    // The request asks for a vaccination in a dialog. Rejecting it doesn't stop the print; the
    // vaccine fields are left empty.
    t.ui().modalRuns.push_back([](QDialog&) { return int(QDialog::Rejected); });  // no vaccine chosen
    ASSERT_TRUE(PrintRabiesAntibodyRequest(s));
    const QString request = QString::fromUtf8(output("sestava.rtf"));
    EXPECT_TRUE(request.contains("Ing. Petr Dvo\\u345?\\u225?k")) << request.toStdString();
    EXPECT_TRUE(request.contains("[X] pes"));
    EXPECT_FALSE(request.contains('<')) << "a placeholder was left: " << request.toStdString();

    // The home folder now holds its own copies, which the practice may edit.
    for (const char* name : {"Recept.rtf", "Antirabisin.rtf"})
        EXPECT_TRUE(QFileInfo(t.paths().templatesFolder() + name).isWritable()) << name;
    // Both documents have the same name, so the count shows that each print opened its file.
    EXPECT_EQ(t.ui().openedFiles.size(), 2);
    EXPECT_EQ(t.ui().messageTexts(), QStringList());
}

TEST_F(CaseDocumentsTest, RabiesRequestTicksTheSpeciesAndEscapesValues) {
    // An RTF template: its values are escaped as RTF.
    writeTemplate("Antirabisin.rtf",
                  "{\\rtf1 <x0>/<x1>/<x2>|<majitel1>|<majitel3>|<vakcina>|<vakcinovano>|<sarze>|"
                  "<expirace>|<odber>|<datum>|<pcipovan>|<pid>|<user4>}");
    // The first box is for a dog, the second for a cat and the third for other species. Letter
    // case and trailing spaces don't matter: "KOČKA " still ticks the second box.
    const struct {
        const char* species;
        const char* ticks;
    } species[] = {{"kočka", "/X/"}, {"pes ", "X//"}, {"Pes", "X//"}, {"KOČKA ", "/X/"}, {"králík", "//X"}};
    // The batch is padded with spaces to 30 characters, "A12" and 27 spaces, and the padding is
    // expected unchanged in the form.
    const VaccinationChoice vaccination{"Rabisin {R}", "1.3.2026", QString("A12").leftJustified(30, ' '),
                                        "1.3.2027"};
    for (const auto& c : species) {
        s.CurrentPatient.Species = c.species;
        // Loaded anew for each species, since filling replaces the placeholders in the form's text
        // and a second fill would find none.
        auto form = DocumentTemplate::load(t.paths().templatesFolder() + "Antirabisin.rtf",
                                           t.paths().templatesFolder(), "rtf");
        ASSERT_TRUE(form);
        // The date given as text is printed as it is, while the QDate is written without leading
        // zeros: 1 June 2025 becomes 1.6.2025. The unknown user4 ends up empty.
        FillRabiesAntibodyValues(*form, s, vaccination, "15.03.2026", QDate(2025, 6, 1));
        EXPECT_EQ(form->text(),
                  "{\\rtf1 " + QString(c.ticks) + "|Ing. Petr Dvo\\u345?\\u225?k|602 00  Brno|Rabisin \\{R\\}|1.3.2026|" +
                      QString("A12").leftJustified(30, ' ') + "|1.3.2027|15.03.2026|15.03.2026|1.6.2025|" +
                      QString::number(patient) + "|}")
            << c.species;
    }
}

TEST_F(CaseDocumentsTest, DocumentationOfACaseWithoutVisitsHasOnlyItsHead) {
    // A second case beside the one opened by the fixture. It is passed by id, so the case in the
    // session doesn't matter here.
    const int empty = AddCase(s, {.patient = patient, .name = "Kontrola"});
    s.CurrentPatient.BirthDate = "01.02.2020";
    const auto rtf = CaseCardDocumentationRtf(s, empty, "Kontrola", "");
    // Asserted because the result is dereferenced below.
    ASSERT_TRUE(rtf);
    // The empty identifier leaves a space before the closing brace of the title, and the missing
    // sex and RFID leave just the label and spaces. With no visits the document ends right after
    // the head.
    EXPECT_EQ(
        *rtf,
        QByteArray(
            "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\r\n"
            "\\uc1\\pard\\f0\\fs20 {\\b L\\u233?ka\\u345?sk\\u225? dokumentace k p\\u345?\\u237?padu:  "
            "Kontrola }\\par\r\n"
            "\\fs18 \\par\r\n"
            "Pacient: \\tab pes, b\\u237?gl, Bety, datum narozen\\u237?: 01.02.2020   pohlavi:    \\par\r\n"
            "Majitel: Ing. Petr Dvo\\u345?\\u225?k, Dlouh\\u225? 12, 602 00  Brno\\par\r\n"
            "\\par\r\n"
            "}\r\n"));
}

TEST_F(CaseDocumentsTest, DocumentationListsEachVisitWithItsDrugsAndResults) {
    // Outcome 4 gives the word "uspokojivě", and the next visit is printed as a date without the
    // time.
    ASSERT_TRUE(t.db().execute(Sql("UPDATE navsteva SET hodnoceni = 4, nextvisit = :n WHERE id = :id")
                                   .bind("n", QDateTime(QDate(2026, 3, 22), QTime(0, 0)))
                                   .bind("id", visit)));
    AddDrugLine(s, {.visit = visit, .name = "Amoxicilin", .count = 2});
    // The two lines of the result must become two paragraphs after its name. The id is checked so
    // that a failed insert isn't mistaken for a fault of the export.
    ASSERT_GT(AddResult(s, {.visit = visit,
                            .at = QDateTime(QDate(2026, 3, 15), QTime(9, 30)),
                            .name = "GLU",
                            .text = "5,6\nOK"}),
              0);
    // The visit's own user signs the documentation, not the user set in the session, so the name
    // is read through the visit.
    const QString doctor =
        value("SELECT u.jmeno FROM navsteva n JOIN users u ON u.id = n.userID WHERE n.id = :id", visit)
            .toString();
    ASSERT_TRUE(ExportCaseCardDocumentation(s));
    const QByteArray rtf = output("Dokumentace.rtf");
    // The part from the visit's heading to the end of the document. The next visit and the doctor
    // share one line, parted by two tabs, and a row of 53 hyphens closes the visit.
    const QByteArray visitPart =
        "{\\b 15.03.2026 09:05\\tab \\tab hodnocen\\u237?uspokojiv\\u283?}\\par\r\n"
        "l\\u233?k. z\\u225?znam:    v\\u225?ha: 12,5\\par\r\n"
        "Zvrac\\u237? \\{2x\\}.\\par\r\n"
        "Dieta\\par\r\n"
        "\\par\r\n"
        "pou\\u382?it\\u225? l\\u233?\\u269?iva:\\par\r\n"
        "Amoxicilin d\\u225?vka=2\\par\r\n"
        "v\\u253?sledky:\\par\r\n"
        "GLU\\par\r\n"
        "5,6\\par\r\n"
        "OK\\par\r\n"
        "P\\u345?\\u237?\\u353?t\\u237? n\\u225?v\\u353?t\\u283?va: 22.03.2026\\tab \\tab "
        "O\\u353?et\\u345?uj\\u237?c\\u237? l\\u233?ka\\u345?: " +
        EscapeRtf(doctor).toLatin1() + "\\par\r\n" + QByteArray(53, '-') + "\\par\r\n\\par\r\n}\r\n";
    // Only the end is compared; the head is covered by the test of a case without visits.
    EXPECT_TRUE(rtf.endsWith(visitPart)) << rtf.toStdString();
    // The case's name is followed by its identifier in the title.
    EXPECT_TRUE(rtf.contains("Zvracen\\u237? K-7}\\par\r\n"));
    EXPECT_EQ(t.ui().openedFiles, QStringList{t.paths().tempFolder() + "Dokumentace.rtf"});
}

TEST_F(CaseDocumentsTest, TemplateFoldersOfferFifteenFormsAndSevenValueTemplates) {
    // The number is padded to two digits, F01 to F16, so that order by name equals order by
    // number. One form more than the limit is written, and F16 must be dropped.
    for (int n = 1; n <= 16; ++n)
        writeTemplate(QString("Forms/F%1.rtf").arg(n, 2, 10, QChar('0')), "x");
    // Has another extension than the forms and must not be offered.
    writeTemplate("Forms/jiny.doc", "x");
    // Value templates lie in the templates folder itself and are offered by name without the
    // extension. The content doesn't matter, since just the names are read.
    for (const char* name : {"krev.xls", "moc.xls"})
        writeTemplate(name, "x");
    const QStringList forms = UserFormNames(s);
    // Asserted first, because first() and last() need a list that isn't empty.
    ASSERT_EQ(forms.size(), 15);
    EXPECT_EQ(forms.first(), "F01");
    EXPECT_EQ(forms.last(), "F15");
    EXPECT_EQ(ValueTemplateNames(s), QStringList({"krev", "moc"}));
}

TEST_F(CaseDocumentsTest, ReportsTabListsAndDeletesReports) {
    // All three reports have the same date, so the date can't decide their order. The list is
    // expected to show the one inserted last on top.
    for (const char* reason : {"první", "druhá", "třetí"})
        ASSERT_TRUE(t.db().execute(Sql("INSERT INTO zpravy (pripad, navsteva, duvod, datum, text) "
                                       "VALUES (:c, :v, :d, :dt, :t)")
                                       .bind("c", caseId)
                                       .bind("v", visit)
                                       .bind("d", QString::fromUtf8(reason))
                                       .bind("dt", QDate(2026, 3, 15))
                                       .bind("t", QString::fromUtf8(reason) + " text")));
    // The templates are written before the card opens, because its buttons are set up from the
    // folder's content.
    writeTemplate("Forms/Souhlas.rtf", "x");
    writeTemplate("krev.xls", "x");
    ASSERT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        auto* grid = d.child<QTableView>("DBGrid6");
        ASSERT_EQ(grid->model()->rowCount(), 3);
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "třetí");
        // The text field shows the report of the grid's current row.
        EXPECT_EQ(d.child<QPlainTextEdit>("DBMemo5")->toPlainText(), "třetí text");
        EXPECT_EQ(d.child<QPushButton>("ButtonS01")->text(), "Souhlas");
        // With a single form the second button is hidden. Visibility is asked relative to the
        // form, so the result doesn't depend on the form being shown on screen.
        EXPECT_FALSE(d.child<QPushButton>("ButtonS02")->isVisibleTo(&d.form()));
        EXPECT_EQ(d.child<QPushButton>("HodnotyBtn")->toolTip(), "krev");
        // Deleting the last report leaves the list on the new last report.
        grid->selectRow(2);
        // Queued before the click, as the question is asked while the click is being handled. Row
        // 2 holds "první", the oldest report.
        t.ui().answers.push_back(Answer::Yes);
        d.click("D_zprava");
        ASSERT_EQ(grid->model()->rowCount(), 2);
        // The rows are now "třetí" and "druhá", so the selection moves from row 2 to row 1 and the
        // text follows it.
        EXPECT_EQ(grid->currentIndex().row(), 1);
        EXPECT_EQ(d.child<QPlainTextEdit>("DBMemo5")->toPlainText(), "druhá text");
        // A refused question deletes nothing.
        t.ui().answers.push_back(Answer::No);
        d.click("D_zprava");
        EXPECT_EQ(grid->model()->rowCount(), 2);
        // Forms of subsystems that registered no window stay disabled.
        for (const char* b : {"N_zprava", "ProtokolBtn", "DKKBtn", "ReversBtn", "OsvedceniBtn", "T_zprava"})
            EXPECT_FALSE(d.child<QPushButton>(b)->isEnabled()) << b;
    }));
    // Looks in the database, to show that the report was deleted there and not merely taken out of
    // the grid.
    EXPECT_FALSE(value("SELECT id FROM zpravy WHERE duvod = 'první' AND pripad = :id", caseId).isValid());
}

TEST_F(CaseDocumentsTest, AnAdmissionFormAsksTheDayAndCancelledTakesToday) {
    // The plain placeholder is the admission day; +1 and +2 are the days after it.
    writeTemplate("Forms/Hospitalizace.rtf", "<datumN>|<datumN+1>|<datumN+2>");
    writeTemplate("Forms/Souhlas.rtf", "<datumN>");
    // The handler leaves the dialog alone, so no day is accepted and the form falls back to today,
    // which is 15 March 2026 in this fixture.
    AnswerNextModal(t.ui(), [](FormDriver&) {});
    ASSERT_TRUE(FillUserForm(s, "Hospitalizace", nullptr));
    // An empty queue proves that the admission form did ask.
    EXPECT_TRUE(t.ui().modalRuns.empty());
    EXPECT_EQ(output("sestava.rtf"), "15.03.2026|16.03.2026|17.03.2026\r\n");
    // Another form asks nothing and has no admission day.
    ASSERT_TRUE(FillUserForm(s, "Souhlas", nullptr));
    // Without an admission day the placeholder stays in the text, unlike the empty slots of a
    // prescription.
    EXPECT_EQ(output("sestava.rtf"), "<datumN>\r\n");
}

TEST_F(CaseDocumentsTest, DocumentationMenuAndValueTemplatesOfTheCard) {
    // In a Qt menu text "&" marks the shortcut letter. The name is chosen to show what becomes of
    // it on the button.
    for (const char* name : {"krev.xls", "moc&kal.xls"})
        writeTemplate(name, "x");
    // Makes the case history entry visible. It is set before the menu is created.
    setOption("ChorobopisMenu", true);
    QList<clients::DocumentationScope> documentation;
    // Stands in for the documentation window and notes the requested scope. An optional that holds
    // a value tells the caller that the window did its work.
    registerWindow(main.registry, clients::Documentation,
                   [&](CommandContext&, const clients::DocumentationRequest& r) {
                       documentation << r.scope;
                       return std::optional<Nothing>(Nothing{});
                   });
    ASSERT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        auto* card = qobject_cast<TfKartaPripadu*>(&d.form());
        ASSERT_TRUE(card);
        // Built directly from the card's context, so the entries can be tested without popping up
        // the menu.
        QMenu* menu = DocumentationMenu(card->context(), *card);
        QAction* ofCase = nullptr;
        QAction* history = nullptr;
        QAction* exported = nullptr;
        // Entries are found by object name, which keeps the test independent of their order and
        // captions.
        for (QAction* a : menu->actions()) {
            if (a->objectName() == "mDokPripadu")
                ofCase = a;
            if (a->objectName() == "mDokChorob")
                history = a;
            if (a->objectName() == "mDokExport")
                exported = a;
        }
        // Guards the pointers used below, each of which stays null if its entry is absent.
        ASSERT_TRUE(ofCase && history && exported);
        ASSERT_TRUE(ofCase->isEnabled());
        // The handler runs within trigger(), so the scope is already noted on the next line.
        ofCase->trigger();
        EXPECT_EQ(documentation,
                  QList<clients::DocumentationScope>{clients::DocumentationScope::CurrentCase});
        EXPECT_TRUE(history->isVisible());
        EXPECT_FALSE(history->isEnabled());  // no subsystem prints the case history here
        // The export needs no registered window; it writes the document itself.
        exported->trigger();
        EXPECT_TRUE(QFileInfo::exists(t.paths().tempFolder() + "Dokumentace.rtf"));

        auto* values = d.form().findChild<QMenu*>("VysledkyPopup");
        ASSERT_TRUE(values);
        ASSERT_EQ(values->actions().size(), 2);
        // The entries are in order of name, so index 1 is the second template. Choosing it makes
        // it the button's current template, shown in the tooltip without the "&".
        values->actions()[1]->trigger();
        EXPECT_EQ(d.child<QPushButton>("HodnotyBtn")->toolTip(), "mockal");
    }));
}

TEST_F(CaseDocumentsTest, ReportsAndFixedFormsOpenTheirWindowsWithWhatTheyNeed) {
    // Hides the fixture's main window of the same name, so the handlers below belong to this
    // test's card alone. They capture locals by reference, and the card, declared later, is
    // destroyed before those.
    RecordingMainWindow main;
    // A log of the opened windows with their request values, in order of opening.
    QStringList opened;
    // Plays the report editor. Id 0 asks for a new report, so a row is really inserted and its id
    // returned, because the card then shows it in its grid; another id is returned unchanged.
    registerWindow(main.registry, lab::TextRecord, [&](CommandContext&, const lab::TextRecordRequest& r) {
        opened << QString("TfTextZpravy %1 %2").arg(int(r.kind)).arg(r.id);
        if (r.id != 0)
            return std::optional<lab::StoredRow>(lab::StoredRow{r.id});
        const int id = t.db()
                           .executeReturning(Sql("INSERT INTO zpravy (pripad, navsteva, duvod, datum, text) "
                                                 "VALUES (:c, :v, 'nová', :d, 'x') RETURNING id")
                                                 .bind("c", caseId)
                                                 .bind("v", visit)
                                                 .bind("d", QDate(2026, 3, 15)))
                           ->value(0)
                           .toInt();
        return std::optional<lab::StoredRow>(lab::StoredRow{id});
    });
    registerWindow(main.registry, lab::ReportPrint, [&](CommandContext&, const lab::PrintRequest& r) {
        opened << QString("TfTiskZpravy %1 %2").arg(r.id).arg(r.stamp);
        return std::optional<Nothing>(Nothing{});
    });
    registerWindow(main.registry, clinical::BiteProtocol,
                   [&](CommandContext&, const clinical::BiteProtocolRequest& r) {
                       opened << QString("TfProtokol %1").arg(r.id);
                       return std::optional<Nothing>(Nothing{});
                   });
    registerWindow(
        main.registry, clinical::BreedingCertificate,
        [&](CommandContext&, const clinical::BreedingCertificateRequest& r) {
            opened << QString("TfrepDKK %1 %2 %3").arg(int(r.kind)).arg(r.assessment).arg(r.station);
            return std::optional<Nothing>(Nothing{});
        });
    registerWindow(main.registry, clinical::ConsentPrint,
                   [&](CommandContext&, const clinical::ConsentRequest& r) {
                       opened << QString("TfrepRevers %1 %2").arg(int(r.form)).arg(r.stamp);
                       return std::optional<Nothing>(Nothing{});
                   });
    CommandContext cardContext{s, nullptr, main};
    // Created directly and not through runCard(), so that it uses the context with this test's
    // registry.
    TfKartaPripadu card(cardContext);
    // Called by hand, since the card isn't run as a dialog here; it prepares the card before the
    // first click.
    ASSERT_TRUE(card.FormShow());
    FormDriver d(card);
    d.click("N_zprava");
    auto* grid = d.child<QTableView>("DBGrid6");
    // The list was reloaded after the editor returned and holds the inserted row.
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "nová");
    // The id is known only to the database, and the expected log needs it.
    const int report = value("SELECT id FROM zpravy WHERE pripad = :id", caseId).toInt();
    d.click("O_zprava");
    // Stays checked to the end, so both the report print and the consent further down are
    // requested with the stamp.
    d.child<QCheckBox>("ChkRazitko")->setChecked(true);
    d.click("T_zprava");
    // The case has no protocol yet, so a new one is opened with id 0 and no question is asked.
    d.click("ProtokolBtn");
    // The handler above stores nothing, so the row is inserted here. With it present, the next
    // click has to ask whether to start a new protocol.
    const int protocol =
        t.db()
            .executeReturning(Sql("INSERT INTO protokoly (pripad, pacient) VALUES (:c, :p) RETURNING id")
                                  .bind("c", caseId)
                                  .bind("p", patient))
            ->value(0)
            .toInt();
    // Used in order: No goes to the protocol question and Yes to the certificate's question about
    // the assessor's data.
    t.ui().answers = {Answer::No, Answer::Yes};
    d.click("ProtokolBtn");
    // The station's name is typed while the DKL click is handled, so it is queued before it.
    t.ui().inputs.push_back(QString("Stanice Na Kopci"));
    d.click("DKLBtn");
    d.click("EutanasieBtn");
    // A new report, then the selected one; the print with the stamp; a new protocol, then (No) the
    // newest one edited; the DKL certificate (kind 1) with the assessor's data (Yes) and the
    // station typed; the euthanasia consent (1) with the stamp.
    EXPECT_EQ(opened, QStringList({"TfTextZpravy 0 0", QString("TfTextZpravy 0 %1").arg(report),
                                   QString("TfTiskZpravy %1 1").arg(report), "TfProtokol 0",
                                   QString("TfProtokol %1").arg(protocol), "TfrepDKK 1 1 Stanice Na Kopci",
                                   "TfrepRevers 1 1"}));
    // The card was never run as a modal dialog, so the test closes it itself.
    card.reject();
}

TEST_F(CaseDocumentsTest, TheRecordTextGoesToATextFile) {
    // The line break inside the text is kept, and one more is added at the end.
    ASSERT_TRUE(WriteRecordTextFile(s, "Zvrací.\r\nDieta 2 dny"));
    EXPECT_EQ(output("sestava.txt"), "Zvrací.\r\nDieta 2 dny\r\n");
    EXPECT_EQ(t.ui().openedFiles, QStringList{t.paths().tempFolder() + "sestava.txt"});
}

}  // namespace
}  // namespace karmo::testing
