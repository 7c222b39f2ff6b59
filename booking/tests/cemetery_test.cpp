/*
 * Checks the register of graves, kept in the table hrbitov. SaveGrave and WriteGrave are called
 * directly for the rules on unique names and copied texts, while TfHrob, the entry dialog, and
 * TfHrbitov, the list, are driven as a user would. The list re-reads the table on FormShow, so a
 * change made by SQL needs another call before it is visible. The remaining tests look at the
 * query plans behind the sort orders and at opening the cemetery picture.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "booking/cemetery.h"
#include "booking/cemetery_list.h"
#include "booking/grave_dialog.h"
#include "clients/windows.h"
#include "core/db/statement_plan.h"
#include "core/grid/keyset_reader.h"
#include "core/grid/numeric_edit.h"
#include "core/output/spreadsheet_reader.h"
#include "testing/fixed_clock.h"
#include "testing/form_driver.h"
#include "testing/list_outputs.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;
using testing::registerWindow;

// Supplies one owner and one animal without a visit, a valid grave entry to start from, and a save
// that reports refusals by id and problem.
class CemeteryTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    // The country and a single telephone are fixed here because several tests compare composed
    // texts literally, such as "Dvořák Petr, CZ, 604111222, ". The commands have to be registered
    // before "miHrbitov" can be run.
    CemeteryTest() : PracticeFixture(testing::PracticeSetup{.withVisit = false}) {
        commands.addRegistered();
        db().execute(Sql("UPDATE majitel SET stat = 'CZ', tel1 = '604111222', tel2 = NULL WHERE id = :id")
                         .bind("id", owner));
        // The picker is replaced by one that answers at once with the fixture's owner and animal,
        // so pressing the dialog's animal button opens no further modal window.
        registerWindow(main.registry, clients::PatientPicker, [this](CommandContext&, const Nothing&) {
            return std::optional<clients::PickedPatient>(
                clients::PickedPatient{owner, patient, "Dvořák Petr, Dlouhá 12, Brno", "pes, bígl, Bety", {}});
        });
    }

    // An entry that passes the checks as it stands; tests change single fields of it. The dates
    // are texts in the form typed into the dialog, dd.mm.yyyy, and are parsed by the save.
    GraveEntry entry(const QString& grave, const QString& section) const {
        return {.grave = grave,
                .section = section,
                .ownerId = owner,
                .patientId = patient,
                .count = 1,
                .buried = QStringLiteral("01.03.2026"),
                .paidUntil = QStringLiteral("01.03.2030"),
                .price = 1200};
    }
    // Saves a grave with its checks; its id, 0 when it was refused (the problem in *problem).
    int save(int id, const GraveEntry& e, GraveProblem* problem = nullptr) {
        // There are two levels of outcome: an empty result is a failed database call and fails the
        // test, while a result with a problem is a refusal. After a failed call *problem is None,
        // so the returned 0 is what tells that nothing was saved.
        const auto result = SaveGrave(db(), id, e);
        EXPECT_TRUE(result);
        if (problem)
            *problem = result ? result->problem : GraveProblem::None;
        return result && result->problem == GraveProblem::None ? result->id : 0;
    }
    // Lets the tests write column(list, 1) for the texts of one list column from top to bottom.
    static constexpr auto column = &testing::ColumnTexts;

    CommandRegistry commands;
};

// 48 months after the burial, the month's last day when that month is shorter.
TEST_F(CemeteryTest, ThePaidUntilDateIs48MonthsAhead) {
    // 2028 is a leap year, so 29 February stays. 2100 is not, being divisible by 100 but not by
    // 400, and the date falls back to the 28th.
    const struct {
        QDate buried, paidUntil;
    } cases[] = {
        {{2024, 5, 31}, {2028, 5, 31}},
        {{2024, 2, 29}, {2028, 2, 29}},
        {{2096, 2, 29}, {2100, 2, 28}},
        {{2026, 1, 1}, {2030, 1, 1}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(GravePaidUntil(k.buried), k.paidUntil) << k.buried.toString().toStdString();

    // A new grave entered on 31.05.2024 offers 31.05.2028.
    t.clock().set(QDateTime(QDate(2024, 5, 31), QTime(10, 0)));
    // The clock is set before the dialog is shown, because FormShow fills the burial date from it
    // and derives the paid-until date. The empty argument asks for a new grave.
    TfHrob dialog(c);
    dialog.FormShow({});
    EXPECT_EQ(dialog.findChild<QLineEdit*>("datum1")->text(), "31.05.2024");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("datum2")->text(), "31.05.2028");
    EXPECT_EQ(dialog.findChild<TFnpNumericEdit*>("Pocet")->value(), 1);
    EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QLineEdit*>("Hrob"));
}

// A grave and its section are unique together: 12 in A and 12 in B, a grave saved again under its
// own name, but not a second 12 in A (also right after another grave was changed, and also when
// another workstation took it after the check).
TEST_F(CemeteryTest, AGraveNameIsUniqueWithinItsSection) {
    // The same name in two sections gives two separate graves, whose ids are used below.
    const int a12 = save(0, entry("12", "A"));
    ASSERT_GT(a12, 0);
    const int b12 = save(0, entry("12", "B"));
    ASSERT_GT(b12, 0);
    GraveEntry changed = entry("12", "B");
    changed.note = QStringLiteral("změna");
    // Getting the same id back shows that the uniqueness check leaves out the row being saved.
    // Otherwise no grave could be changed without renaming it.
    EXPECT_EQ(save(b12, changed), b12);

    GraveProblem problem = GraveProblem::None;
    EXPECT_EQ(save(0, entry("12", "A"), &problem), 0);
    EXPECT_EQ(problem, GraveProblem::Taken);
    // Moving an existing grave onto a taken name is refused like a new one; 12 in B stays where it
    // was.
    EXPECT_EQ(save(b12, entry("12", "A"), &problem), 0);
    EXPECT_EQ(problem, GraveProblem::Taken);
    EXPECT_EQ(GraveProblemText(problem), "Tento název hrobu a oddílu již existuje. Použijte jiný!");

    // The other workstation's grave arrives between the check and the write.
    const auto raced = WriteGrave(db(), 0, entry("12", "A"), {});
    // WriteGrave is called without the check that SaveGrave makes first, so the clash is met by
    // the write itself. It has to come back as a normal result with Taken, not as a failed call.
    ASSERT_TRUE(raced);
    EXPECT_EQ(raced->problem, GraveProblem::Taken);
    // The clash must not show up as a database error either; the caller words the refusal.
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join("; ").toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM hrbitov").toInt(), 2);
}

// The save copies the animal's species and name and the owner's name and telephones ("tel1, " with
// no second one) as they are then; a later change in the card index reaches the grave only with
// its next save. An owner and animal gone keep the copies; the list's own texts are then empty.
TEST_F(CemeteryTest, TheSaveCopiesTheOwnerAndAnimalTexts) {
    const int id = save(0, entry("1", "A"));
    const Rows first = rows("SELECT druh, jmeno, klient, tel FROM hrbitov WHERE id = :id", id);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].value("druh").toString(), "pes");
    EXPECT_EQ(first[0].value("jmeno").toString(), "Bety");
    EXPECT_EQ(first[0].value("klient").toString(), "Dvořák Petr");
    EXPECT_EQ(first[0].value("tel").toString(), "604111222, ");

    db().execute(Sql("UPDATE majitel SET tel1 = '777', tel2 = '888' WHERE id = :id").bind("id", owner));
    EXPECT_EQ(value("SELECT tel FROM hrbitov WHERE id = :id", id).toString(), "604111222, ");
    // Nothing in the entry has changed, but saving it reads the owner again and renews the copies.
    save(id, entry("1", "A"));
    EXPECT_EQ(value("SELECT tel FROM hrbitov WHERE id = :id", id).toString(), "777, 888");

    // Copies of the longest names fit.
    db().execute(Sql("UPDATE majitel SET prijmeni = :p, jmeno = :p, tel1 = :p, tel2 = :p WHERE id = :id")
                     .bind("p", QString(35, u'ž'))
                     .bind("id", owner));
    EXPECT_EQ(save(id, entry("1", "A")), id);
    // Surname and first name of 35 characters with a space between them make 71.
    EXPECT_EQ(value("SELECT klient FROM hrbitov WHERE id = :id", id).toString().size(), 71);

    TfHrbitov list(c);
    list.FormShow();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(GraveRowOf(*list.currentRecord()).animal, "pes, bígl, Bety");
    // Ids that belong to no owner and no animal, as if both had been removed from the card index.
    db().execute(Sql("UPDATE hrbitov SET majitel = 999999, pacient = 999998 WHERE id = :id").bind("id", id));
    list.FormShow();
    // GraveRow's owner and animal are looked up through the ids and are now empty, while the cells
    // read next show the copies stored in hrbitov.
    const booking::GraveRow row = GraveRowOf(*list.currentRecord());
    EXPECT_EQ(row.owner, "");
    EXPECT_EQ(row.animal, "");
    EXPECT_EQ(list.cellText(0, 2), "pes");
    EXPECT_EQ(list.cellText(0, 4), "Bety");
}

// Each refusal of the dialog's save with its message and the field it returns to.
TEST_F(CemeteryTest, TheDialogRefusesWhatItCannotSave) {
    // Takes the name 7 in C. The cases below start from 7 in D, which could be saved, so the one
    // spoiled value is the cause of each refusal; "taken" merely moves the section to C.
    save(0, entry("7", "C"));
    const struct {
        const char* what;
        // Damages the filled dialog in one place just before the save.
        std::function<void(TfHrob&)> spoil;
        const char* message;
        // Null where the focus is not checked.
        const char* focus;
    } cases[] = {
        {"no grave", [](TfHrob& d) { d.findChild<QLineEdit*>("Hrob")->clear(); }, "Zadejte název hrobu!", "Hrob"},
        {"no animal", [](TfHrob& d) { d.OwnerId = 0; }, "Vyberte zvíře z kartotéky!", nullptr},
        {"taken", [](TfHrob& d) { d.findChild<QLineEdit*>("Oddil")->setText("C"); },
         "Tento název hrobu a oddílu již existuje. Použijte jiný!", "Hrob"},
        {"bad date", [](TfHrob& d) { d.findChild<QLineEdit*>("datum2")->setText("30.02.2030"); },
         "Nesprávný formát data (dd.mm.yyyy)", "datum2"},
    };
    for (const auto& k : cases) {
        TfHrob dialog(c);
        dialog.FormShow({});
        dialog.findChild<QLineEdit*>("Hrob")->setText("7");
        dialog.findChild<QLineEdit*>("Oddil")->setText("D");
        // Fills in owner and animal through the replaced picker; it has to run before spoil, which
        // may take the owner away again.
        dialog.PacientiBtnClick();
        k.spoil(dialog);
        // Cleared right before the save, so that the comparison below sees its message alone.
        ui().messages.clear();
        dialog.UlozitBtnClick();
        EXPECT_EQ(ui().messageTexts(), QStringList{k.message}) << k.what;
        EXPECT_FALSE(dialog.saved()) << k.what;
        if (k.focus) {
            EXPECT_EQ(dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString(), k.focus) << k.what;
        }
    }
    // The grave saved at the start is still the single row, so no refused case was written.
    EXPECT_EQ(value("SELECT COUNT(*) FROM hrbitov").toInt(), 1);
}

// From the menu: "N" through the dialog with the animal from the picker, the list then on the new
// grave; "O" with the values of the row; the spreadsheet after a re-sort cell by cell; "X".
TEST_F(CemeteryTest, TheRegisterIsKeptAndExportedFromTheList) {
    // Stored as 2 first and 1 second, so the list's own order can be told from the order of entry.
    save(0, entry("2", "B"));
    GraveEntry other = entry("1", "B");
    other.count = 2;
    other.price = 850.5;
    other.account = "VS 2026/7";
    save(0, other);
    // Handlers are nested like the windows: the outer one runs while the list is open, and each
    // inner one is set before the click or key that opens its dialog.
    AnswerNextModal(ui(), [&](FormDriver& list) {
        auto& l = static_cast<TfHrbitov&>(list.form());
        EXPECT_EQ(l.windowTitle(), "Obsazení hřbitova");
        EXPECT_EQ(column(l, 1), QStringList({"1", "2"}));
        AnswerNextModal(ui(), [&](FormDriver& d) {
            EXPECT_EQ(d.form().windowTitle(), "Obsazení hrobu");
            d.type("Hrob", "3");
            d.type("Oddil", "A");
            d.click("PacientiBtn");
            EXPECT_EQ(d.child<QLabel>("lpacient")->text(), "pes, bígl, Bety");
            d.type("datum1", "10.03.2026");
            // One year after the burial instead of the offered four; the date read back at the end
            // shows that a typed value is kept.
            d.type("datum2", "10.03.2027");
            d.child<TFnpNumericEdit>("Cena")->setValue(99.9);
            d.type("Ucet", "123");
            d.type("Pozn", "pod lípou");
            d.press(Qt::Key_Return);
            EXPECT_TRUE(d.closed());
        });
        list.click("NBtn");
        // Sections come before names in the initial order: 3 in A stands ahead of 1 and 2 in B.
        EXPECT_EQ(column(l, 1), QStringList({"3", "1", "2"}));
        EXPECT_EQ(l.cellText(l.currentRow(), 1), "3");

        // Row 1 is now grave 1 in B, the one entered with count 2 and its own account.
        l.setCurrentRow(1);
        AnswerNextModal(ui(), [&](FormDriver& d) {
            EXPECT_EQ(d.child<QLineEdit>("Hrob")->text(), "1");
            EXPECT_EQ(d.child<QLineEdit>("Ucet")->text(), "VS 2026/7");
            EXPECT_EQ(d.child<QLabel>("lmajitel")->text(), "Dvořák Petr, CZ, 604111222, ");
            EXPECT_DOUBLE_EQ(d.child<TFnpNumericEdit>("Pocet")->value(), 2);
            d.press(Qt::Key_Escape);
        });
        list.press("DBGrid1", Qt::Key_Return);

        l.TitleClick(7);  // "Pohřben"
        // The id ends the order so that graves with the same burial date keep a fixed sequence.
        EXPECT_EQ(l.orderBy(), "hrbitov.pohrbenod,hrbitov.id");
        list.click("XLSBtn");
        // Closes the list, which lets commands.run below return; the exported file is read after
        // that.
        list.press(Qt::Key_Escape);
    });
    ASSERT_TRUE(commands.run("miHrbitov", c));
    EXPECT_DOUBLE_EQ(value("SELECT cena FROM hrbitov WHERE hrob = '3'").toDouble(), 99.9);
    EXPECT_EQ(value("SELECT pohrbendo FROM hrbitov WHERE hrob = '3'").toDate(), QDate(2027, 3, 10));

    QString error;
    // The export goes to sestava.xlsx in the temporary folder. Its sheet has the title in row 0,
    // the headings in row 1 and the graves from row 2 on.
    const auto sheets = ReadSpreadsheet(t.paths().tempFolder() + "sestava.xlsx", &error);
    ASSERT_TRUE(sheets && !sheets->isEmpty()) << error.toStdString();
    const SpreadsheetSheet& x = sheets->first();
    auto row = [&x](int r) { return testing::SheetRowTexts(x, r, 12); };
    EXPECT_EQ(x.text(0, 0), "Obsazení hřbitova");
    EXPECT_EQ(row(1), QStringList({"Hrob", "Oddíl", "Druh", "Jméno", "Majitel", "Telefon", "Pohřbeno", "Zapl.do",
                                   "Počet", "Cena", "Učet", "Poznámka"}));
    // Graves 2 and 1 share the burial date 01.03.2026, so the id decides and 2, saved first,
    // leads. Grave 3, buried on the 10th, comes last.
    EXPECT_EQ(row(2), QStringList({"2", "B", "pes", "Bety", "Dvořák Petr", "604111222, ", "01.03.2026",
                                   "01.03.2030", "1", "1200", "", ""}));
    EXPECT_EQ(row(3), QStringList({"1", "B", "pes", "Bety", "Dvořák Petr", "604111222, ", "01.03.2026",
                                   "01.03.2030", "2", "850.5", "VS 2026/7", ""}));
    EXPECT_EQ(row(4), QStringList({"3", "A", "pes", "Bety", "Dvořák Petr", "604111222, ", "10.03.2026",
                                   "10.03.2027", "1", "99.9", "123", "pod lípou"}));

    // A new list starts in its initial order with grave 3 in A on top, so that is the row deleted.
    // The answer has to be queued before the button asks.
    TfHrbitov list(c);
    list.FormShow();
    ui().answers = {Answer::Yes};
    list.ZBtnClick();
    EXPECT_EQ(ui().questions.last(), "Chcete záznam opravdu smazat?");
    EXPECT_EQ(value("SELECT COUNT(*) FROM hrbitov").toInt(), 2);
    EXPECT_TRUE(value("SELECT id FROM hrbitov WHERE hrob = '3'").isNull());
}

// Each column sorts along an index of its own, ending with the id, both ways.
TEST_F(CemeteryTest, EveryOrderOfTheListWalksAnIndex) {
    // For each sortable column the first page and the pages in both directions are checked,
    // because each is a statement with a plan of its own.
    for (const char* field : {"ODDIL", "HROB", "DRUH", "POCET", "JMENO", "KLIENT", "TEL", "POHRBENOD", "POHRBENDO",
                              "CENA", "UCET", "POZN"}) {
        ListRowsQuery q;
        q.paging = CemeteryPaging();
        q.order = CemeterySortOrder(field);
        ASSERT_FALSE(q.order.isEmpty()) << field;
        const KeysetQuery keyset = ListKeysetQuery(q);
        // One placeholder per key column. The plan is made from the statement's text alone, so the
        // number of values matters here and not what they are.
        KeysetKey key(keyset.key.size(), QVariant(1));
        for (const Sql& sql : {keyset.first(100), keyset.range(key, true, false, 100), keyset.range(key, false, false, 100)}) {
            QString error;
            const auto plan = StatementPlan(db(), sql.text(), &error);
            ASSERT_TRUE(plan) << error.toStdString();
            // ORDER with an index name means that rows are read in index order and a page can stop
            // after its 100 rows. SORT would mean collecting and sorting the whole result first.
            EXPECT_TRUE(plan->contains("HRBITOV ORDER HRBITOV_S_")) << field << ": " << plan->toStdString();
            EXPECT_FALSE(plan->contains("SORT")) << field << ": " << plan->toStdString();
        }
    }
}

// The picture opens when the practice has it, else the message names the missing file.
TEST_F(CemeteryTest, ThePictureOpensOrIsReportedMissing) {
    // The file is removed first, so the test starts from the missing state whatever the templates
    // folder holds.
    const QString path = t.paths().templatesFolder() + "hrbitov.jpg";
    QFile::remove(path);
    ShowCemeteryPicture(s);
    EXPECT_EQ(ui().messageTexts(), QStringList{"Soubor popisu " + QDir::toNativeSeparators(path) + " nenalezen"});
    // The folder itself may not exist yet, and opening a file for writing does not create it.
    QDir().mkpath(t.paths().templatesFolder());
    QFile picture(path);
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    // The content does not matter, as the call is checked for handing over the path.
    picture.write("jpg");
    picture.close();
    ShowCemeteryPicture(s);
    // Exactly one path: the first call, with the file missing, opened nothing.
    EXPECT_EQ(ui().openedFiles, QStringList{path});
}

}  // namespace
}  // namespace karmo
