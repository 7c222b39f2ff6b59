/*
 * Runs the revaccination invitations against a practice database, from selecting due vaccinations
 * to the paper, file or e-mail that results, and ends with the appointment notice and the printed
 * schedule. The fixture writes the templates and the letterhead data, and most tests then add a
 * small practice whose vaccinations each stand for one selection rule. Dialogs are answered from a
 * queue: a test pushes its answers in the order the dialogs will open and then starts the command,
 * which takes them as it runs. Results are read back from the report document, the temp folder,
 * the grid, the message list or a local SMTP server.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>

#include "booking/appointment.h"
#include "booking/invitation_format_dialog.h"
#include "booking/invitation_reports.h"
#include "booking/invitations.h"
#include "booking/invitations_window.h"
#include "core/mail/smtp_settings.h"
#include "core/output/document_template.h"
#include "core/output/spreadsheet_reader.h"
#include "core/report/preview_form.h"
#include "core/settings/ini_file.h"
#include "testing/form_driver.h"
#include "testing/list_outputs.h"
#include "testing/practice_fixture.h"

// The test SMTP server of the mail tests, built into this suite as well.
#include "core/tests/smtp_test_server.cpp"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;

// Today is 15.3.2026 (the fixture's clock); the invitations fall due in April.
class InvitationsTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    // The templates folder has to exist before the first writeTemplate, as opening a QFile for
    // writing creates no folders. The values set here return in later expectations, such as
    // "Ord.doba: Po-Pá 8-18" in the letter head or "Židenice Brno" on the cards, so a change here
    // changes those too.
    InvitationsTest() : PracticeFixture(testing::PracticeSetup{.withVisit = false}) {
        commands.addRegistered();
        s.CurrentUser.PracticeName = "Veterina Brno";
        s.CurrentUser.PracticeStreet = "Hlavní 1";
        s.CurrentUser.PracticeStreet2 = "Židenice";
        s.CurrentUser.PracticeTown = "Brno";
        s.CurrentUser.PracticePhone = "545 111 222";
        s.CurrentUser.OfficeHours = "Po-Pá 8-18";
        s.CurrentUser.UserName = "MVDr. Nová";
        s.ReportImprint = "Karmo";
        QDir().mkpath(t.paths().templatesFolder());
        // The name placeholder stands here twice, so the letters also show that repeated
        // placeholders are filled.
        writeTemplate(kLetterTemplate, "Dne <revakcinace> končí očkování: <jmeno> (<zvire>), <vakcina>. <jmeno>!");
        writeTemplate(kCardTemplate, "Karta <druh> <rasa> <pohlavi>");
        writeTemplate(kInvitationNoteTemplate, "Poznámka pod pozvánkou");
    }

    // Takes raw bytes rather than a QString, which lets a test store a text in another encoding. A
    // failed open leaves just this helper, since ASSERT_TRUE returns from the function it stands
    // in; the test itself goes on with the failure recorded.
    void writeTemplate(const char* name, const QByteArray& text) {
        QFile file(t.paths().templatesFolder() + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Returns the new row's id, or 0 when the insert fails. EXPECT_TRUE is needed here because the
    // ASSERT macros return without a value and do not compile in a function returning int. The
    // vaccination is stored with a time of 9:15, while the lists are expected to show its date
    // alone.
    int vaccinate(int patientId, const QDate& on, const QString& vaccine, const QDateTime& exp, int invite = 1) {
        const auto id = db().insertReturningId(
            Sql("INSERT INTO ockovani (datum, pacient, popis, exp, pozvat, katpozv) "
                "VALUES (:d, :p, :v, :e, :i, 0) RETURNING id")
                .bind("d", QDateTime(on, QTime(9, 15)))
                .bind("p", patientId)
                .bind("v", vaccine)
                .bind("e", exp)
                .bind("i", invite));
        EXPECT_TRUE(id);
        return id ? int(*id) : 0;
    }
    static QDateTime at(int y, int m, int d, int h = 0, int min = 0) { return {QDate(y, m, d), QTime(h, min)}; }

    // The period's practice: A followed by the same vaccine, B followed by another vaccine, C on the
    // period's last evening; and four that are never invited.
    void addPractice() {
        // The surname sorts before the fixture's owner Dvořák while her animals expire after his,
        // so the surname order and the expiry order give different lists. The title appears in the
        // letters and labels but not in the grid's client column.
        const int owner2 = testing::AddOwner(s, {.surname = "Adamová", .firstName = "Eva", .title = "Ing.",
                                                 .street = "Krátká", .houseNo = "5", .postCode = "612 00",
                                                 .town = "Brno", .phone = "777 1", .email = "eva@example.cz"});
        rex = testing::AddPatient(s, {.owner = owner2, .name = "Rex", .breed = "ovčák", .sex = "samec",
                                      .birthDate = QDate(2020, 5, 1)});
        max = testing::AddPatient(s, {.owner = owner2, .name = "Max", .species = "kočka", .breed = "perská"});
        // Both this animal and the sold one get a vaccination that expires on 5.4., inside the
        // period and before all the others, so a missing filter would put them at the top of the
        // list by expiry.
        const int dead = testing::AddPatient(s, {.owner = owner2, .name = "Mrtvý", .dead = true});
        const int sold = testing::AddPatient(s, {.owner = owner2, .name = "Prodaný", .sold = true});
        a = vaccinate(patient, QDate(2025, 4, 10), "Nobivac DHPPi", at(2026, 4, 10));
        // This later dose of the same vaccine takes A out of the lists that test for the same
        // vaccine or for any vaccine. Its own expiry in 2027 lies outside the tested periods.
        vaccinate(patient, QDate(2026, 3, 1), "Nobivac DHPPi", at(2027, 3, 1));
        b = vaccinate(rex, QDate(2025, 4, 12), "Rabisin", at(2026, 4, 12));
        // Rex's two later vaccinations are of other vaccines, so B drops out under the any-vaccine
        // test alone. They are inserted oldest first, so the expected newest-first text cannot
        // come from the insertion order.
        vaccinate(rex, QDate(2026, 2, 1), "Nobivac L4", at(2027, 2, 1));
        vaccinate(rex, QDate(2026, 3, 15), "Biocan", at(2027, 3, 15));
        // Expires at 23:30 on the last day: a comparison with 30.4. at midnight would lose it, so
        // the period must cover the whole of its end date. Max's other vaccinations are older than
        // this one, which is why C passes all three later-vaccination tests.
        c_ = vaccinate(max, QDate(2025, 4, 30), "Versican", at(2026, 4, 30, 23, 30));
        vaccinate(dead, QDate(2025, 4, 5), "Rabisin", at(2026, 4, 5));
        vaccinate(sold, QDate(2025, 4, 5), "Rabisin", at(2026, 4, 5));
        // Due within the period but stored with pozvat = 0, so it must not be invited.
        vaccinate(max, QDate(2025, 4, 6), "Felocell", at(2026, 4, 6), 0);
        // Expires one day after the period and guards its upper end.
        vaccinate(max, QDate(2024, 5, 1), "Felocell", at(2026, 5, 1));
    }

    QList<int> ids(const QList<InvitationRow>& rows) {
        QList<int> found;
        for (const InvitationRow& row : rows)
            found << row.id;
        return found;
    }

    // Queues the answer and returns at once, so it has to be called before the command that opens
    // the period dialog. The lambda copies both texts because it runs after this function has
    // returned.
    void answerPeriod(const QString& from = "01.04.2026", const QString& to = "30.04.2026") {
        AnswerNextModal(ui(), [from, to](FormDriver& d) {
            d.type("Edit1", from);
            d.type("Edit2", to);
            d.click("OKBtn");
        });
    }
    // The next modal run is a report's preview: keeps its document.
    void keepPreview(std::optional<ReportDocument>& shown) {
        // The queued function keeps a reference to shown, so the caller's variable must live until
        // the dialog has run. If some other dialog comes up in its place, the cast gives null and
        // shown stays empty, which the caller's ASSERT_TRUE(shown) then reports.
        ui().modalRuns.push_back([&shown](QDialog& dialog) {
            if (auto* preview = qobject_cast<TPrevForm*>(&dialog)) {
                preview->FormShow();
                shown = preview->document();
            }
            return int(QDialog::Rejected);
        });
    }
    void answerFirstSlot(int slot) {
        AnswerNextModal(ui(), [slot](FormDriver& d) {
            d.type("pocet", QString::number(slot));
            d.click("Button1");
        });
    }
    // Collects in page order and then element order. An element printed once per page therefore
    // gives one entry per page, and the length of the list also counts the letters or rows.
    QStringList texts(const ReportDocument& document, const QString& name) {
        QStringList found;
        for (const ReportPage& page : document.pages)
            for (const ReportElement& e : page.elements)
                if (e.name == name)
                    found << e.text;
        return found;
    }
    void setLayout(int layout) { ASSERT_TRUE(WriteInvitationLayout(t.paths(), layout)); }
    // Writes the sheet below the templates folder and then enters it in the workstation's ini
    // file. The file is closed before anything reads it, so its buffered text is on disk by then.
    void useLabelSheet(const QByteArray& text) {
        QDir().mkpath(t.paths().templatesFolder() + "Stitky");
        QFile file(t.paths().templatesFolder() + "Stitky/pozvanky.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        IniFile ini(t.paths().iniFile());
        ASSERT_TRUE(ini.writeString("settings", "Stitky", "pozvanky.txt"));
        ASSERT_TRUE(ini.writeString("settings", "sablony", "txt"));
    }
    QString labelSheet() {
        QFile file(t.paths().tempFolder() + "sestava.txt");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The sheet is written with its lines ended.
        QString text = QString::fromUtf8(file.readAll());
        while (text.endsWith('\n') || text.endsWith('\r'))
            text.chop(1);
        return text;
    }

    CommandRegistry commands;
    // Ids of the patients and, below, of the three due vaccinations. They stay 0 until addPractice
    // has run, so a test that uses them must call it first.
    int rex = 0, max = 0;
    // The underscore keeps the third id from hiding the inherited c, which the tests pass to
    // windows and commands.
    int a = 0, b = 0, c_ = 0;
};

// The same practice goes through each output in turn, because they do not all use the same
// later-vaccination test. April gives A, B and C with no test, B and C when the same vaccine
// counts, and C alone when any later vaccine counts.
TEST_F(InvitationsTest, EveryOutputSelectsTheDueInvitationsByItsLaterVaccinationTest) {
    addPractice();
    const QDate from(2026, 4, 1), to(2026, 4, 30);
    const struct {
        LaterVaccinationTest test;
        QList<int> expected;
    } cases[] = {{LaterVaccinationTest::None, {a, b, c_}},
                 {LaterVaccinationTest::SameVaccine, {b, c_}},
                 {LaterVaccinationTest::AnyVaccine, {c_}}};
    for (const auto& k : cases) {
        const auto rows = ReadInvitations(s, {from, to, InvitationOrder::ByExpiry, k.test, true});
        ASSERT_TRUE(rows);
        EXPECT_EQ(ids(*rows), k.expected) << int(k.test);
    }
    // Alphabetical: Adamová before Dvořák.
    const auto bySurname = ReadInvitations(s, {from, to, InvitationOrder::BySurname, LaterVaccinationTest::None});
    ASSERT_TRUE(bySurname);
    EXPECT_EQ(ids(*bySurname), QList<int>({b, c_, a}));

    // The window: same vaccine left out, the later vaccinations newest first.
    TfPozvanky window(c, from, to);
    ASSERT_TRUE(window.FormShow());
    FormDriver d(window);
    auto* grid = d.child<TFDataGrid>("DataGrid");
    // The heading row is counted too, so two invitations make three rows and the data starts at
    // row 1.
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->cell(kInvColId, 1), QString::number(b));
    EXPECT_EQ(grid->cell(kInvColLater, 1), "15.03.2026 Biocan, 01.02.2026 Nobivac L4");
    // The double blank before the postcode and the closing comma belong to the expected text.
    EXPECT_EQ(grid->cell(kInvColClient, 1), "Adamová Eva, Krátká 5, Brno,  612 00, tel.: 777 1, ");
    // The stored expiry has a time of 23:30; the grid shows the date alone.
    EXPECT_EQ(grid->cell(kInvColExpiry, 2), "30.04.2026");
    EXPECT_EQ(d.child<QLabel>("StatusBar")->text(), " Počet záznamů: 2");

    // Letters of "Tisk všech ze seznamu" (same vaccine) and of "Jen bez revakcinací" (any vaccine).
    const struct {
        const char* item;
        QStringList animals;
    } letters[] = {{"Pozvanky", {"Ing. Eva Adamová", "Ing. Eva Adamová"}}, {"Pozvanky1", {"Ing. Eva Adamová"}}};
    for (const auto& k : letters) {
        std::optional<ReportDocument> shown;
        // The period dialog opens before the preview, so its answer is queued first; swapped, each
        // answer would meet the wrong dialog.
        answerPeriod();
        keepPreview(shown);
        ASSERT_TRUE(commands.run(k.item, c));
        ASSERT_TRUE(shown) << k.item;
        EXPECT_EQ(texts(*shown, "Adresa1"), k.animals) << k.item;
        // Each invitation takes a page of its own.
        EXPECT_EQ(shown->pageCount(), int(k.animals.size()));
    }

    // The printed list: B red with its other vaccines below, C black; A missing and unnumbered.
    std::optional<ReportDocument> list;
    answerPeriod();
    keepPreview(list);
    ASSERT_TRUE(commands.run("Pozvanky0TXT", c));
    ASSERT_TRUE(list && list->pageCount() > 0);
    EXPECT_EQ(texts(*list, "Cislo"), QStringList({"1", "2"}));
    EXPECT_EQ(texts(*list, "Vakcina"), QStringList({"Rabisin", "Versican"}));
    // B's later vaccinations form one element with a line break, and C has none, so the list holds
    // a single entry.
    EXPECT_EQ(texts(*list, "Preockovani"), QStringList({"15.03.2026 Biocan\n01.02.2026 Nobivac L4"}));
    QList<QColor> colours;
    for (const ReportElement& e : list->pages.first().elements)
        if (e.name == "Vakcina")
            colours << e.color;
    EXPECT_EQ(colours, QList<QColor>({Qt::red, Qt::black}));
    EXPECT_EQ(texts(*list, "Obdobi"), QStringList({"od 01.04.2026 do 30.04.2026"}));

    // Labels: every due invitation in mode 0, those without any later vaccination in mode 1.
    useLabelSheet("<stitek01a>|<stitek02a>|<stitek03a>|<stitek04a>");
    setLayout(kLayoutLabels);
    const struct {
        const char* item;
        QString sheet;
    } labels[] = {{"Pozvanky", "Ing. Eva Adamová|Ing. Eva Adamová|Petr Dvořák|"},
                  {"Pozvanky1", "Ing. Eva Adamová|||"}};
    // With the label layout the first command also takes A, which its letters left out. Dvořák
    // comes last although A expires first, on 10.4., so these labels follow the surname and not
    // the expiry. Slots without an invitation are emptied, hence the bare separators in the second
    // sheet.
    for (const auto& k : labels) {
        answerPeriod();
        answerFirstSlot(1);
        ASSERT_TRUE(commands.run(k.item, c));
        EXPECT_EQ(labelSheet(), k.sheet) << k.item;
    }
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();

    // An empty period says so.
    answerPeriod("01.06.2026", "30.06.2026");
    ASSERT_TRUE(commands.run("Pozvanky0TXT", c));
    EXPECT_EQ(ui().messageTexts().last(),
              "Na období 01.06.2026 - 30.06.2026\nnejsou k tisku žádné pozvánky na přeočkování.");
}

TEST_F(InvitationsTest, TheSpreadsheetListsEveryInvitationWithItsOtherVaccinesInRed) {
    addPractice();
    // The value 2 selects the order by expiry, which puts Dvořák with 10.4. before Adamová with
    // 12.4. and 30.4.
    ASSERT_TRUE(db().execute(Sql("UPDATE config SET pozvanky = 2")));
    answerPeriod();
    ASSERT_TRUE(commands.run("Pozvanky0XLS", c));
    QString error;
    const auto sheets = ReadSpreadsheet(t.paths().tempFolder() + "sestava.xlsx", &error);
    ASSERT_TRUE(sheets && !sheets->isEmpty()) << error.toStdString();
    const SpreadsheetSheet& x = sheets->first();
    auto row = [&x](int r) { return testing::SheetRowTexts(x, r, 9); };
    EXPECT_EQ(x.text(0, 0), "Pozvánky na přeočkování za období 01.04.2026 - 30.04.2026");
    EXPECT_EQ(row(1), QStringList({"č.", "majitel", "telefon", "mobil", "poznámka", "e-mail", "pacient", "vakcína",
                                   "expirace"}));
    // A is listed here although the same vaccine was given again, unlike in the printed list. Bety
    // has no sex recorded, which leaves the comma and blank at the end of the animal's text.
    EXPECT_EQ(row(2), QStringList({"1", "Dvořák Petr, Dlouhá 12, Brno,  602 00", "", "", "", "", "pes, bígl, Bety, ",
                                   "Nobivac DHPPi", "10.04.2026"}));
    EXPECT_EQ(row(3), QStringList({"2", "Adamová Eva, Krátká 5, Brno,  612 00", "777 1", "", "", "eva@example.cz",
                                   "pes, ovčák, Rex, samec", "Rabisin", "12.04.2026"}));
    // The later vaccinations get rows of their own below the invitation, with just the vaccine
    // column filled, and take no number: the next invitation is 3.
    EXPECT_EQ(row(4), QStringList({"", "", "", "", "", "", "", "15.03.2026 Biocan", ""}));
    EXPECT_EQ(row(5), QStringList({"", "", "", "", "", "", "", "01.02.2026 Nobivac L4", ""}));
    EXPECT_EQ(row(6), QStringList({"3", "Adamová Eva, Krátká 5, Brno,  612 00", "777 1", "", "", "eva@example.cz",
                                   "kočka, perská, Max, ", "Versican", "30.04.2026"}));
    // One title, one heading, three invitations and two rows of later vaccinations make seven.
    EXPECT_EQ(x.rowCount, 7);
    EXPECT_EQ(ui().openedFiles.size(), 1);
}

TEST_F(InvitationsTest, MarksAreXOnlyAndEveryActionNeedsOne) {
    addPractice();
    TfPozvanky window(c, QDate(2026, 4, 1), QDate(2026, 4, 30));
    ASSERT_TRUE(window.FormShow());
    FormDriver d(window);
    auto* grid = d.child<TFDataGrid>("DataGrid");
    auto* chosen = d.child<QLabel>("Vybrano");

    // Nothing is marked yet, so the click must end in the message and no preview is queued for it.
    d.click("TiskBtn");
    EXPECT_EQ(ui().messageTexts().last(), "Vyberte (označte) nejdříve klienty k obeslání!");

    // Blanks around the mark are trimmed and its case is kept. Clearing the cell is allowed
    // without a message, while any other text is refused and the cell emptied.
    const struct {
        QString typed;
        QString kept;
        bool refused;
    } marks[] = {{" X ", "X", false}, {"x", "x", false}, {"a", "", true}, {"", "", false}, {"xx", "", true}};
    for (const auto& k : marks) {
        const qsizetype before = ui().messages.size();
        grid->setCell(kInvColMark, 1, k.typed);
        // The change handler is called directly after the cell is written. It corrects the cell
        // and updates the counter, so both can be checked right after it.
        window.DataGridUserChanged(kInvColMark, 1);
        EXPECT_EQ(grid->cell(kInvColMark, 1), k.kept) << k.typed.toStdString();
        EXPECT_EQ(ui().messages.size() - before, k.refused ? 1 : 0) << k.typed.toStdString();
        if (k.refused) {
            EXPECT_EQ(ui().messageTexts().last(), "Povoleno pouze:\r\n  x - zařadit do výběru");
        }
        EXPECT_EQ(chosen->text(), k.kept.isEmpty() ? "0" : "1");
    }
    d.click("OznacVse");
    EXPECT_EQ(chosen->text(), "2");
    // The ids come in the grid's order; A is missing because the window leaves out animals that
    // had the same vaccine again.
    EXPECT_EQ(window.markedIds(), QList<int>({b, c_}));
    d.click("OdznacVse");
    EXPECT_EQ(chosen->text(), "0");

    // An empty period: its placeholder row is never marked.
    TfPozvanky empty(c, QDate(2026, 7, 1), QDate(2026, 7, 31));
    ASSERT_TRUE(empty.FormShow());
    FormDriver e(empty);
    // Without invitations the grid still keeps one row, recognisable by this date. Marking all
    // must pass over it, or the counter would show 1 and an action would start on a row that is no
    // invitation.
    EXPECT_EQ(e.child<TFDataGrid>("DataGrid")->cell(kInvColExpiry, 1), "1.1.1900");
    e.click("OznacVse");
    EXPECT_EQ(e.child<QLabel>("Vybrano")->text(), "0");
    EXPECT_EQ(e.child<QLabel>("StatusBar")->text(), " Počet záznamů: 0");
}

TEST_F(InvitationsTest, TheMarkedRowsPrintAsLettersOrLabels) {
    addPractice();
    TfPozvanky window(c, QDate(2026, 4, 1), QDate(2026, 4, 30));
    ASSERT_TRUE(window.FormShow());
    FormDriver d(window);
    auto* grid = d.child<TFDataGrid>("DataGrid");
    // Marks Max alone, in the second data row, so a letter for Rex would show that the marks are
    // ignored.
    grid->setCell(kInvColMark, 2, "x");
    window.DataGridUserChanged(kInvColMark, 2);

    std::optional<ReportDocument> shown;
    keepPreview(shown);
    d.click("TiskBtn");
    ASSERT_TRUE(shown);
    // The letter writes the date without leading zeros, unlike the grid. The animal's text keeps
    // its closing comma because Max has no sex recorded.
    EXPECT_EQ(texts(*shown, "QRMemo1"),
              QStringList({"Dne 30.4.2026 končí očkování: Max (kočka, perská, Max, ), Versican. Max!"}));

    useLabelSheet("<stitek01a>|<stitek01b>|<stitek01c>|<stitek01d>|<stitek02a>");
    // The window stays open and keeps its mark. The layout is changed between the two clicks, so
    // the button has to read it anew each time it prints.
    setLayout(kLayoutLabels);
    answerFirstSlot(1);
    d.click("TiskBtn");
    EXPECT_EQ(labelSheet(), "Ing. Eva Adamová|Krátká 5|Brno|612 00|");
}

TEST_F(InvitationsTest, LettersAndCardsFillThePlaceholdersAndCardsMoveInTheCentredLayout) {
    addPractice();
    // Reading by id applies no later-vaccination test: A is returned although a period list for
    // the same vaccine would drop it.
    const auto rows = ReadInvitationsById(s, {a});
    ASSERT_TRUE(rows && rows->size() == 1);

    TfrepPozvanky letter(s, *rows);
    const ReportDocument l = letter.build({});
    EXPECT_EQ(texts(l, "QRMemo1"), QStringList({"Dne 10.4.2026 končí očkování: Bety (pes, bígl, Bety, ), "
                                                "Nobivac DHPPi. Bety!"}));
    EXPECT_EQ(texts(l, "Poznamka"), QStringList({"Poznámka pod pozvánkou"}));
    EXPECT_EQ(texts(l, "Podpis"), QStringList({"MVDr. Nová"}));
    EXPECT_EQ(texts(l, "Datum"), QStringList({"15.03.2026"}));
    EXPECT_EQ(texts(l, "Firma5"), QStringList({"Ord.doba: Po-Pá 8-18"}));
    // No title: the first address line has no leading blank.
    EXPECT_EQ(texts(l, "Adresa1"), QStringList({"Petr Dvořák"}));

    const struct {
        int layout;
        QSizeF paper;
        double shift;
    } cards[] = {{kLayoutCardA6, {148, 105}, 0}, {kLayoutCardCentred, {210, 297}, 30}, {kLayoutCardLeft, {210, 297}, 0}};
    // The three layouts share one design, and the centred one moves its elements 30 to the right.
    // For Adresa1 that gives 6 + 80.4 + 30 = 116.4, against 86.4 in the other two.
    for (const auto& k : cards) {
        TfrepPozvankyM card(s, *rows, k.layout);
        const ReportDocument doc = card.build({});
        // Paper sizes are compared as whole numbers, so a fraction in the stored size does not
        // matter.
        EXPECT_EQ(doc.setup.paperSize().toSize(), k.paper.toSize()) << k.layout;
        // The blank at the end is what remains before the empty sex placeholder.
        EXPECT_EQ(texts(doc, "QRMemo1"), QStringList({"Karta pes bígl "}));
        EXPECT_EQ(texts(doc, "Firma3"), QStringList({"Židenice Brno"}));
        for (const char* name : {"Nadpis", "QRMemo1", "Firma1", "Poznamka", "Adresa1"}) {
            const ReportElement* e = doc.find(name);
            ASSERT_TRUE(e) << name;
            const double designed = QString(name) == "Nadpis"     ? 0.5
                                    : QString(name) == "Firma1"   ? 8.5
                                    : QString(name) == "Adresa1" ? 80.4
                                                                  : 0.8;
            EXPECT_NEAR(e->rect.left(), 6 + designed + k.shift, 0.01) << name << " layout " << k.layout;
        }
    }
}

TEST_F(InvitationsTest, TemplatesFromOldWorkstationsAreReadAsWindows1250) {
    // The e is written as \x65 because a plain e after \xf8 would be read as a further hex digit
    // of that escape. The byte F8 cannot occur in valid UTF-8, so this text cannot pass for it.
    writeTemplate(kCardTemplate, QByteArray("P\xf8\x65o\xe8kov\xe1n\xed <jmeno>"));
    EXPECT_EQ(ReadInvitationText(t.paths(), kCardTemplate), "Přeočkování <jmeno>");
    // A new home folder receives the shipped texts.
    QFile::remove(t.paths().templatesFolder() + kInvitationNoteTemplate);
    EXPECT_FALSE(ReadInvitationText(t.paths(), kInvitationNoteTemplate).isEmpty());
}

TEST_F(InvitationsTest, LabelsFillTheirSlotsEmptyTheRestAndTellThoseWithoutASlot) {
    QByteArray sheet;
    // Builds the placeholders for slots 94 to 100. The numbers are padded to two digits, so slot
    // 100 simply has three, and the brackets make an emptied slot visible.
    for (int slot = 94; slot <= 100; ++slot)
        sheet += QStringLiteral("[<stitek%1a>]").arg(slot, 2, 10, QLatin1Char('0')).toUtf8();
    useLabelSheet(sheet);
    InvitationRow row;
    row.firstName = "Petr";
    row.surname = "Dvořák";
    QList<InvitationRow> rows(10, row);
    // Ten labels from slot 95 find six places, 95 to 100, so four are left over and told in the
    // message. Slot 94 lies before the start and must be emptied, or its placeholder would be
    // printed.
    ASSERT_TRUE(PrintInvitationLabelRows(s, rows, 95));
    EXPECT_EQ(labelSheet(), "[][Petr Dvořák][Petr Dvořák][Petr Dvořák][Petr Dvořák][Petr Dvořák][Petr Dvořák]");
    EXPECT_EQ(ui().messageTexts().last(), "Na arch se nevešlo štítků: 4.");
    // The limit of a sheet of 100 slots: 1 + 100 - 101 = 0 labels are left over when it is exactly
    // filled, and 100 + 2 - 101 = 1 when one more is wanted.
    EXPECT_EQ(LabelsWithoutSlot(1, 100), 0);
    EXPECT_EQ(LabelsWithoutSlot(100, 2), 1);

    // A sheet that is not there is told, and nothing is asked.
    IniFile ini(t.paths().iniFile());
    ASSERT_TRUE(ini.writeString("settings", "Stitky", "chybi.rtf"));
    PrintInvitationLabels(s, rows);
    EXPECT_TRUE(ui().messageTexts().last().startsWith("Soubor šablony štítků "));
    EXPECT_TRUE(ui().messageTexts().last().endsWith("chybi.rtf nenalezen!"));
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

TEST_F(InvitationsTest, TheFormatDialogStoresTheLayoutAndOnlyTheOrderBits) {
    // In the stored number 2 means by expiry and 4 means alphabetical, and the dialog must leave
    // the other bit alone. Stored 1 with the alphabetical order gives 1 + 4 = 5; stored 5 changed
    // to chronological loses the 4, gains the 2 and gives 3.
    const struct {
        int stored;
        const char* order;
        int layout;
        int expected;
    } cases[] = {{1, "Abecedne", 2, 5}, {0, "Abecedne", 4, 4}, {5, "Chronologicky", 1, 3}, {2, "Chronologicky", 0, 2}};
    for (const auto& k : cases) {
        ASSERT_TRUE(db().execute(Sql("UPDATE config SET pozvanky = :p").bind("p", k.stored)));
        // This workstation's menu tick says the opposite: it plays no part.
        s.Settings.Invitations = k.stored & 1 ? 0 : 1;
        TfFormPozv form(s, nullptr);
        ASSERT_TRUE(form.FormShow());
        FormDriver d(form);
        EXPECT_EQ(d.child<QRadioButton>("Chronologicky")->isChecked(), bool(k.stored & 2));
        d.child<QRadioButton>(QStringLiteral("Layout%1").arg(k.layout))->click();
        d.child<QRadioButton>(k.order)->click();
        d.click("UlozitBtn");
        EXPECT_TRUE(d.closed());
        // The order is read back from the database, while the layout below comes from the
        // workstation's own settings.
        EXPECT_EQ(value("SELECT pozvanky FROM config").toInt(), k.expected) << k.stored << k.order;
        EXPECT_EQ(ReadInvitationLayout(t.paths()), k.layout);
    }
}

TEST_F(InvitationsTest, TheEmailRunSendsEachAddressedMarkedRowAndTellsTheCounts) {
    addPractice();
    const int owner3 = testing::AddOwner(s, {.surname = "Černý", .firstName = "Jan", .email = "jan@example.cz"});
    const int bobik = testing::AddPatient(s, {.owner = owner3, .name = "Bobík", .breed = "jezevčík"});
    vaccinate(bobik, QDate(2025, 4, 20), "Rabisin", at(2026, 4, 20));
    // Takes the address from Bety's owner, so one marked row cannot be sent and has to be counted
    // separately.
    ASSERT_TRUE(db().execute(Sql("UPDATE majitel SET email = '' WHERE id = :o").bind("o", owner)));
    writeTemplate(kInvitationMailAppendix, "Dodatek ordinace");
    // Listed by expiry: Rex (Adamová), Bobík (Černý), Bety (Dvořák, no address), Max (Adamová).
    vaccinate(patient, QDate(2025, 4, 25), "Canigen", at(2026, 4, 25));

    // Four rows are marked and three have an address. When the server fails after one message,
    // Rex's has gone out, and Bobík's and Max's make up the two not sent. The text after the
    // failing address is the error itself, so just the start of the summary is compared.
    const struct {
        int accept;  // messages the server takes before it fails
        int received;
        QString summary;
    } cases[] = {{-1, 3, "Odesláno e-mailů: 3. Bez e-mailové adresy: 1."},
                 {1, 1, "Odesláno e-mailů: 1. Bez e-mailové adresy: 1.\nNeodesláno: 2.\njan@example.cz: "}};
    for (const auto& k : cases) {
        testing::SmtpTestServer server({.acceptMessages = k.accept});
        TSMTPrecord smtp;
        smtp.Host = "127.0.0.1";
        // The port is known once the server exists, so the settings are written anew in each pass
        // and before the sending starts.
        smtp.Port = QString::number(server.port());
        smtp.FromAddress = "ordinace@example.cz";
        smtp.FromName = "Veterina";
        smtp.AuthType = kAuthNone;
        ASSERT_TRUE(WriteSmtpSettings(t.paths(), smtp, std::nullopt));

        TfPozvanky window(c, QDate(2026, 4, 1), QDate(2026, 4, 30));
        ASSERT_TRUE(window.FormShow());
        FormDriver d(window);
        d.click("OznacVse");
        const qsizetype before = ui().messages.size();
        d.click("EmailBtn");
        // The whole run ends in a single message, also when several e-mails fail.
        ASSERT_EQ(ui().messages.size() - before, 1);
        EXPECT_TRUE(ui().messageTexts().last().startsWith(k.summary)) << ui().messageTexts().last().toStdString();
        const QList<QByteArray> messages = server.messages();
        // Has to stop the test on a mismatch, as first() below must not be called on an empty
        // list.
        ASSERT_EQ(messages.size(), k.received);
        const QString first = QString::fromUtf8(messages.first());
        EXPECT_TRUE(first.contains("To: eva@example.cz")) << first.toStdString();
        // The body starts after the first empty line, so 4 skips the two line ends found there. It
        // is base64 wrapped into lines, which are joined before decoding.
        const QString body = QString::fromUtf8(QByteArray::fromBase64(
            messages.first().mid(messages.first().indexOf("\r\n\r\n") + 4).replace("\r\n", "")));
        EXPECT_EQ(body, "Vážená chovatelko, Vážený chovateli,\r\n\r\nVzhledem k tomu, že dne 12.04.2026\r\n"
                        "vyprší (vypršela) ochranná doba očkování vašeho zvířete:\r\n"
                        "pes, ovčák, Rex, nar.:01.05.2020\r\nvakcínou: Rabisin,\r\ndovoluji si vás pozvat na přeočkování.\r\nMVDr. Nová\r\n\r\n"
                            "Veterina Brno\r\nHlavní 1\r\nŽidenice\r\nBrno\r\ntel.: 545 111 222\r\n\r\nDodatek ordinace");
    }
}

TEST_F(InvitationsTest, EmailNeedsTheSettings) {
    addPractice();
    TfPozvanky window(c, QDate(2026, 4, 1), QDate(2026, 4, 30));
    ASSERT_TRUE(window.FormShow());
    FormDriver d(window);
    // The rows are marked first so that a missing mark cannot be what stops the run; no mail
    // settings have been written in this test.
    d.click("OznacVse");
    d.click("EmailBtn");
    EXPECT_EQ(ui().messageTexts().last(), "E-mailová komunikace není nastavena!");
}

TEST_F(InvitationsTest, TheStartUpOfferPrintsTheComingMonthsInvitationsWhenAskedTo) {
    addPractice();
    // With No as the answer nothing may open, so no preview is queued.
    ui().answers = {Answer::No};
    OfferInvitations(s, QDate(2026, 4, 1), QDate(2026, 4, 30));
    EXPECT_EQ(ui().questions.last(), "Na 01.04.2026 jsou aktuálně k tisku pozvánky na přeočkování.\n"
                                     "Přejete si je teď vytisknout?");
    EXPECT_TRUE(ui().unexpected.isEmpty());

    std::optional<ReportDocument> shown;
    ui().answers = {Answer::Yes};
    // Just the preview is queued: the period is passed to the call, so no period dialog is
    // expected.
    keepPreview(shown);
    OfferInvitations(s, QDate(2026, 4, 1), QDate(2026, 4, 30));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->pageCount(), 2);  // B and C; A is followed by the same vaccine

    const qsizetype asked = ui().questions.size();
    // No vaccination expires in August, so the user must not be asked at all.
    OfferInvitations(s, QDate(2026, 8, 1), QDate(2026, 8, 31));
    EXPECT_EQ(ui().questions.size(), asked);
}

TEST_F(InvitationsTest, TheAppointmentNoticeAndTheBookPrintOnThePage) {
    selectPatient(patient);
    s.CurrentOwner.Title = "";
    // The time is filled in for all the cases, but it is printed only when onTime is set.
    const struct {
        bool onTime;
        int layout;
        QStringList note;
        double shift;
    } cases[] = {{false, kLayoutLetter, {"kastrace", "datum: 20.03.2026"}, 0},
                 {true, kLayoutCardCentred, {"kastrace", "datum: 20.03.2026", "čas: 09:30"}, 30},
                 {true, kLayoutCardLeft, {"kastrace", "datum: 20.03.2026", "čas: 09:30"}, 0}};
    for (const auto& k : cases) {
        AppointmentEntry entry;
        entry.date = "20.03.2026";
        entry.time = "09:30";
        entry.onTime = k.onTime;
        entry.text = "kastrace";
        TfrepObjednavka notice(s, entry, k.layout);
        const ReportDocument doc = notice.build({});
        EXPECT_EQ(texts(doc, "Poznamka"), QStringList({k.note.join('\n')}));
        EXPECT_EQ(texts(doc, "Adresa1"), QStringList({"Petr Dvořák"}));
        EXPECT_EQ(texts(doc, "Nadpis"), QStringList({"Pozvánka na zákrok"}));
        EXPECT_NEAR(doc.find("Adresa1")->rect.left(), 6 + 80.4 + k.shift, 0.01);
    }

    // ASSERT_TRUE needs a function without a return value, which this lambda is. A failed insert
    // leaves the lambda alone and the test goes on.
    auto book = [&](const QDateTime& at, int onTime, int workplace, const QString& text) {
        ASSERT_TRUE(db().execute(Sql("INSERT INTO schedule (datum, nacas, pracoviste, text) VALUES (:d, :n, :p, :t)")
                                     .bind("d", at)
                                     .bind("n", onTime)
                                     .bind("p", workplace)
                                     .bind("t", text)));
    };
    // Workplace 2 is booked before workplace 1, yet workplace 1 must come out on the first page,
    // so the order is the print's own. Workplace 11 on the last page shows that the numbers are
    // not sorted as text, where 11 would come before 2.
    book(at(2026, 3, 16, 9, 30), 1, 2, "očkování");
    book(at(2026, 3, 16), 0, 1, "kontrola");
    book(at(2026, 3, 17, 10), 1, 11, "k placení");
    // Lies three days after the period's end. It belongs to workplace 1, so it would not add a
    // page, and its text is looked for in the whole document instead.
    book(at(2026, 3, 20, 10), 1, 1, "mimo období");
    TfrepSchedule print(s, "16.03.2026", "00:00:00", "17.03.2026", "23:59:59");
    const ReportDocument doc = print.build({});
    // Each workplace starts a new page, so three workplaces give three pages even though two of
    // the bookings share a day.
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_TRUE(doc.pages[0].texts().contains("Seznam objednávek na 16.03.2026 00:00:00 - 17.03.2026 23:59:59"));
    EXPECT_TRUE(doc.pages[0].texts().contains("16.03.2026"));
    EXPECT_TRUE(doc.pages[0].texts().contains("kontrola"));
    EXPECT_TRUE(doc.pages[1].texts().contains("16.03.2026 09:30"));
    // The heading must be there before its text is read. For workplace 11 it is printed but empty.
    ASSERT_TRUE(doc.find("NazevPracoviste", 3));
    EXPECT_EQ(doc.find("NazevPracoviste", 3)->text, "");
    EXPECT_TRUE(doc.pages[2].texts().contains("k placení"));
    EXPECT_FALSE(doc.texts().contains("mimo období"));
    EXPECT_TRUE(doc.pages[0].texts().contains("Strana: 1"));
}

}  // namespace
}  // namespace karmo
