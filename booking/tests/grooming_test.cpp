/*
 * Checks the grooming appointments kept in the table strihani, from the list TfStrihani to the
 * entry dialog TfStrih. Rows are prepared by direct inserts, then listed, sorted, changed or
 * deleted through the windows, and the result is read back by SQL. The dialog's combo boxes are
 * fed by the numbered code lists in strihcis, so the lists saved by the fixture decide which index
 * or text a test can choose. Sort orders are also checked against the database's query plans.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

#include "booking/grooming.h"
#include "booking/grooming_dialog.h"
#include "booking/grooming_list.h"
#include "clients/windows.h"
#include "core/db/statement_plan.h"
#include "core/dialogs/code_list_dialog.h"
#include "core/dialogs/code_list_store.h"
#include "core/grid/keyset_reader.h"
#include "core/grid/numeric_edit.h"
#include "testing/form_driver.h"
#include "testing/list_outputs.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using namespace testing;

// Prepares one animal without a visit, the code lists and a picker that answers at once. The
// groomings themselves are added by each test.
class GroomingTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    // The numbers select a list within strihcis: 1 the cuts, 7 the durations, 8 the groomers.
    // Positions matter, since tests choose by index: duration 2 is 01:30. The tests use 00:45 and
    // 02:45 as durations that the list lacks.
    GroomingTest() : PracticeFixture(testing::PracticeSetup{.withVisit = false}) {
        commands.addRegistered();
        EXPECT_TRUE(SaveCodeList(db(), "strihcis", 1, {"krátký", "pudlí"}));
        EXPECT_TRUE(SaveCodeList(db(), "strihcis", 7, {"00:00", "00:30", "01:30"}));
        EXPECT_TRUE(SaveCodeList(db(), "strihcis", 8, {"Jana"}));
        // The patient picker answers with the practice's dog.
        registerWindow(main.registry, clients::PatientPicker, [this](CommandContext&, const Nothing&) {
            return std::optional<clients::PickedPatient>(
                clients::PickedPatient{owner, patient, "Dvořák Petr, Dlouhá 12, Brno", "pes, bígl, Bety", {}});
        });
    }

    // Values for one inserted row, with defaults so that a test names just what it cares about. An
    // owner or patient below 0 is replaced by the fixture's; 999999 stands for an owner that is
    // gone.
    struct Grooming {
        QDateTime at{QDate(2026, 3, 1), QTime(9, 0)};
        int owner = -1;  // -1: the practice's owner
        int patient = -1;
        QString cut = QStringLiteral("krátký");
        QTime duration{1, 0};
        double price = 300;
        QString groomer = QStringLiteral("Jana");
        QString note{};
    };
    // Inserts past the dialog and its checks, so a row can hold values the dialog would not offer.
    // The pick-up is set three hours after the start, 09:00 giving 12:00, and the duration is
    // stored as a time on 30.12.1899. Returns 0, with a failed expectation, when the insert does
    // not succeed.
    int addGrooming(const Grooming& g) {
        const auto id = db().insertReturningId(
            Sql("INSERT INTO strihani (datum, majitel, pacient, strih, myti, srst, drapky, usi, zlazy, cas0, odber, "
                "cena, strihac, pozn) VALUES (:d, :o, :p, :s, 'šampon', 'lesklá', 'zkrátit', 'čistit', '', :c, :v, "
                ":cena, :g, :n) RETURNING id")
                .bind("d", g.at)
                .bind("o", g.owner < 0 ? owner : g.owner)
                .bind("p", g.patient < 0 ? patient : g.patient)
                .bind("s", g.cut)
                .bind("c", QDateTime(QDate(1899, 12, 30), g.duration))
                .bind("v", g.at.addSecs(3 * 3600))
                .bind("cena", g.price)
                .bind("g", g.groomer)
                .bind("n", g.note));
        EXPECT_TRUE(id);
        return id ? int(*id) : 0;
    }
    static constexpr auto column = &testing::ColumnTexts;

    CommandRegistry commands;
};

// Newest first, with the owner's and the animal's texts from the list's own statement (a gone
// owner gives an empty text); a click on a computed column does not re-sort, one on a stored
// column orders by it.
TEST_F(GroomingTest, TheListShowsTheGroomingsNewestFirstAndSortsOnlyStoredColumns) {
    db().execute(Sql("UPDATE majitel SET stat = 'CZ', tel1 = '604111222' WHERE id = :id").bind("id", owner));
    addGrooming({.at = QDateTime(QDate(2026, 3, 1), QTime(9, 0)), .cut = "pudlí", .duration = QTime(1, 30)});
    // The later grooming is inserted second and points to a missing owner, so it should lead the
    // list with an empty owner text.
    addGrooming({.at = QDateTime(QDate(2026, 3, 10), QTime(14, 15)), .owner = 999999, .cut = "krátký"});
    TfStrihani list(c);
    list.FormShow();
    EXPECT_EQ(list.windowTitle(), "Objednávky stříhání");
    EXPECT_EQ(column(list, 0), QStringList({"10.03.2026 14:15", "01.03.2026 09:00"}));
    EXPECT_EQ(column(list, 1), QStringList({"10.03.2026 17:15", "01.03.2026 12:00"}));
    EXPECT_EQ(column(list, 2), QStringList({"pes, bígl, Bety", "pes, bígl, Bety"}));
    EXPECT_EQ(column(list, 3), QStringList({"", "Dvořák Petr, CZ, 604111222, "}));
    EXPECT_EQ(column(list, 4), QStringList({"01:00", "01:30"}));
    EXPECT_EQ(list.orderBy(), "strihani.datum DESC,strihani.id DESC");

    // Columns 2 and 3 hold the animal's and owner's texts, put together from other tables, so
    // there is no stored column to order by.
    for (int computed : {2, 3}) {
        list.TitleClick(computed);
        EXPECT_EQ(list.orderBy(), "strihani.datum DESC,strihani.id DESC");
        // A re-sort also moves the clicked column to the front; DATUM in first place shows that
        // the click had no effect at all.
        EXPECT_EQ(list.columnFields().first(), "DATUM");
    }
    list.TitleClick(7);
    EXPECT_EQ(list.orderBy(), "strihani.strih,strihani.id");
    // Column 0 now holds the cuts, because the clicked column 7 has moved there.
    EXPECT_EQ(column(list, 0), QStringList({"krátký", "pudlí"}));
}

// Each stored column's order walks an index of its own, ending with the id, both ways.
TEST_F(GroomingTest, EveryOrderOfTheListWalksAnIndex) {
    // The initial order runs downwards by date and is checked beside the orders a click can give.
    QList<QStringList> orders{GroomingInitialOrder()};
    for (const char* field :
         {"DATUM", "ODBER", "CAS0", "CENA", "STRIHAC", "STRIH", "MYTI", "SRST", "DRAPKY", "USI", "ZLAZY", "POZN"})
        orders << GroomingSortOrder(field);
    // An empty order is how a column is marked as not sortable; the list then ignores a click on
    // its title.
    EXPECT_TRUE(GroomingSortOrder("SPACIENT").isEmpty());
    EXPECT_TRUE(GroomingSortOrder("SMAJITEL").isEmpty());
    for (const QStringList& order : orders) {
        ListRowsQuery q;
        q.paging = GroomingPaging();
        q.order = order;
        const KeysetQuery keyset = ListKeysetQuery(q);
        // A key has two values, one for the sorted column and one for the id. The plan is made
        // from the text alone, so the values 1 and 7 are mere fillers.
        for (const Sql& sql : {keyset.first(100), keyset.range({QVariant(1), QVariant(7)}, true, false, 100),
                               keyset.range({QVariant(1), QVariant(7)}, false, false, 100)}) {
            QString error;
            const auto plan = StatementPlan(db(), sql.text(), &error);
            ASSERT_TRUE(plan) << error.toStdString();
            // ORDER with an index name means reading in index order, so a page ends after its 100
            // rows; a SORT would go through the whole table for each page.
            EXPECT_TRUE(plan->contains("STRIHANI ORDER STRIHANI_S_")) << order.join(",").toStdString() << ": " << plan->toStdString();
            EXPECT_FALSE(plan->contains("SORT")) << order.join(",").toStdString() << ": " << plan->toStdString();
        }
    }
}

// "N" through the dialog: the animal from the picker, the fields typed and chosen, the duration
// stored on 30.12.1899 and the price as a number; the list then stands on the new grooming.
TEST_F(GroomingTest, ANewGroomingIsSavedThroughTheDialogAndTheListStandsOnIt) {
    // An older row is present, so that standing on the new one is not simply standing on the only
    // row.
    addGrooming({.at = QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
    // The outer handler runs while the list is open, and the inner one is queued before NBtn opens
    // the dialog. commands.run below starts the chain and returns after the list is closed by
    // Escape.
    AnswerNextModal(ui(), [&](FormDriver& list) {
        AnswerNextModal(ui(), [&](FormDriver& d) {
            EXPECT_EQ(d.form().windowTitle(), "Objednávka stříhání");
            // Date and time come from the fixture's clock, and the duration starts on the first
            // item of its list.
            EXPECT_EQ(d.child<QLineEdit>("datum")->text(), "15.03.2026");
            EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "10:30");
            EXPECT_EQ(d.child<QComboBox>("cbDoba")->currentText(), "00:00");
            EXPECT_EQ(d.child<QComboBox>("cbStrih")->count(), 2);
            d.click("PacientiBtn");
            EXPECT_EQ(d.child<QLabel>("lmajitel")->text(), "Dvořák Petr, Dlouhá 12, Brno");
            EXPECT_EQ(d.child<QLabel>("lpacient")->text(), "pes, bígl, Bety");
            d.type("datum", "20.03.2026");
            d.type("cas", "08:45");
            // "lví" is not in the code list: the box accepts free text, and the save stores it as
            // typed.
            d.child<QComboBox>("cbStrih")->setEditText("lví");
            d.child<QComboBox>("cbMyti")->setEditText("šampon");
            // Index 2 is 01:30 in the list saved by the fixture, which is the time expected in
            // cas0.
            d.child<QComboBox>("cbDoba")->setCurrentIndex(2);
            d.child<QComboBox>("cbStrihac")->setCurrentIndex(0);
            d.child<TFnpNumericEdit>("Cena")->setValue(450.5);
            d.type("datum1", "20.03.2026");
            d.type("cas1", "12:00");
            d.type("Pozn", "kouše");
            d.press(Qt::Key_Return);
            EXPECT_TRUE(d.closed());
        });
        list.click("NBtn");
        auto& l = static_cast<TfStrihani&>(list.form());
        EXPECT_EQ(l.count(), 2);
        EXPECT_EQ(l.cellText(l.currentRow(), 7), "lví");
        list.press(Qt::Key_Escape);
    });
    // Runs the menu command as the main window would; the handlers above do their work inside this
    // call.
    ASSERT_TRUE(commands.run("miObjStrihani", c));
    const Rows saved = rows("SELECT datum, majitel, pacient, strih, myti, cas0, odber, cena, strihac, pozn "
                            "FROM strihani WHERE strih = 'lví'");
    ASSERT_EQ(saved.size(), 1);
    const Row& r = saved[0];
    EXPECT_EQ(r.value("datum").toDateTime(), QDateTime(QDate(2026, 3, 20), QTime(8, 45)));
    EXPECT_EQ(r.value("majitel").toInt(), owner);
    EXPECT_EQ(r.value("pacient").toInt(), patient);
    EXPECT_EQ(r.value("myti").toString(), "šampon");
    // The column holds a full timestamp, so a bare duration is put on the fixed day 30.12.1899,
    // the same form addGrooming writes.
    EXPECT_EQ(r.value("cas0").toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(1, 30)));
    // Put together from the separate fields datum1 and cas1.
    EXPECT_EQ(r.value("odber").toDateTime(), QDateTime(QDate(2026, 3, 20), QTime(12, 0)));
    EXPECT_DOUBLE_EQ(r.value("cena").toDouble(), 450.5);
    EXPECT_EQ(r.value("strihac").toString(), "Jana");
    EXPECT_EQ(r.value("pozn").toString(), "kouše");
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join("; ").toStdString();
}

// Each refusal of the save with its message; nothing is written and the dialog stays open.
TEST_F(GroomingTest, TheSaveRefusesWhatItCannotStore) {
    // Each case breaks one value of an otherwise valid dialog. "31.02.2026" has the right form but
    // is no real day, and an empty pick-up time is refused like a malformed one. A null focus
    // means the focus is not checked.
    const struct {
        const char* what;
        std::function<void(TfStrih&)> spoil;
        const char* message;
        const char* focus;
    } cases[] = {
        {"no animal", [](TfStrih& d) { d.PatientId = 0; }, "Vyberte zvíře z kartotéky!", nullptr},
        {"no cut", [](TfStrih& d) { d.listBox(1)->setEditText(""); }, "Vyberte střih!", "cbStrih"},
        {"bad date", [](TfStrih& d) { d.findChild<QLineEdit*>("datum")->setText("31.02.2026"); },
         "Nesprávný formát data (dd.mm.yyyy)", "datum"},
        {"no pick-up time", [](TfStrih& d) { d.findChild<QLineEdit*>("cas1")->clear(); },
         "Nesprávný formát casu (hh:mm) popř.(hh:mm:ss)", "cas1"},
    };
    for (const auto& k : cases) {
        TfStrih dialog(c);
        dialog.FormShow({});
        // The ids are set directly instead of using the picker; together with the cut they make
        // the dialog savable before spoil runs.
        dialog.OwnerId = owner;
        dialog.PatientId = patient;
        dialog.listBox(1)->setEditText("krátký");
        k.spoil(dialog);
        // Cleared just before the save, so exactly one message is expected and it has to come from
        // this refusal.
        ui().messages.clear();
        dialog.UlozitBtnClick();
        EXPECT_EQ(ui().messageTexts(), QStringList{k.message}) << k.what;
        EXPECT_FALSE(dialog.saved()) << k.what;
        if (k.focus) {
            EXPECT_EQ(dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString(), k.focus) << k.what;
        }
    }
    // Checked once after the loop, since a row written by any case would remain in the table.
    EXPECT_EQ(value("SELECT COUNT(*) FROM strihani").toInt(), 0);
}

// "Předchozí střih" copies the animal's latest grooming strictly before the dialog's date and time
// (one at the same moment does not count), keeps the date and the animal, and chooses no duration
// that the list no longer has; with none earlier it says so.
TEST_F(GroomingTest, ThePreviousCutIsTheLatestStrictlyEarlierOne) {
    // The rows are laid out so that each condition of the search matters: one at the dialog's
    // exact moment, one after it, and one of another animal.
    addGrooming({.at = QDateTime(QDate(2026, 2, 1), QTime(9, 0)), .cut = "pudlí", .duration = QTime(0, 30),
                 .price = 200, .note = "starší"});
    addGrooming({.at = QDateTime(QDate(2026, 3, 1), QTime(9, 0)), .cut = "lví", .duration = QTime(2, 45),
                 .price = 650, .groomer = "Eva", .note = "poslední"});
    addGrooming({.at = QDateTime(QDate(2026, 3, 20), QTime(9, 0)), .cut = "pozdější"});
    // Lies between the animal's own two earlier groomings, so it would be picked at 01.03. 09:00
    // if the search did not look at the patient.
    addGrooming({.at = QDateTime(QDate(2026, 2, 15), QTime(9, 0)), .patient = testing::AddPatient(s), .cut = "cizí"});

    TfStrih dialog(c);
    dialog.FormShow({});
    dialog.PacientiBtnClick();
    dialog.findChild<QLineEdit*>("datum")->setText("01.03.2026");
    dialog.findChild<QLineEdit*>("cas")->setText("09:00");
    // At 01.03. 09:00 the row of that same moment is passed over, the one of 15.02. is another
    // animal's, and so the one of 01.02. remains.
    dialog.PredchoziBtnClick();
    EXPECT_EQ(dialog.listBox(1)->currentText(), "pudlí");
    EXPECT_EQ(dialog.listBox(kGroomingDurations)->currentText(), "00:30");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Pozn")->text(), "starší");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("datum")->text(), "01.03.2026");

    // One minute later the grooming of 09:00 is strictly earlier and becomes the latest.
    dialog.findChild<QLineEdit*>("cas")->setText("09:01");
    dialog.PredchoziBtnClick();
    EXPECT_EQ(dialog.listBox(1)->currentText(), "lví");
    // Its 02:45 is not in the list. The box is left without a choice and does not keep the 00:30
    // copied a moment ago.
    EXPECT_EQ(dialog.listBox(kGroomingDurations)->currentIndex(), -1);
    EXPECT_DOUBLE_EQ(dialog.findChild<TFnpNumericEdit*>("Cena")->value(), 650);
    // Unlike the duration, a groomer missing from the list is still copied, because that box takes
    // free text.
    EXPECT_EQ(dialog.listBox(8)->currentText(), "Eva");
    EXPECT_EQ(dialog.entry().patientId, patient);
    EXPECT_TRUE(ui().messages.isEmpty());

    // Exactly the animal's first grooming, so nothing lies before it and the message appears; the
    // focus goes to the cut, to be chosen by hand.
    dialog.findChild<QLineEdit*>("datum")->setText("01.02.2026");
    dialog.findChild<QLineEdit*>("cas")->setText("09:00");
    dialog.PredchoziBtnClick();
    EXPECT_EQ(ui().messageTexts(), QStringList{"Zvíře zde ještě nebylo stříháno."});
    EXPECT_EQ(dialog.focusWidget(), dialog.listBox(1));
}

// "O" opens the current grooming with its values (a duration the list lacks chooses none) and a
// save changes that row; a list's editor changes the box's items at once; "X" asks and deletes.
TEST_F(GroomingTest, AGroomingIsChangedAndDeletedFromTheListAndItsListsEditedFromTheDialog) {
    // Its 00:45 is missing from the durations list, which is why the dialog shows no choice for it
    // below.
    const int older = addGrooming({.at = QDateTime(QDate(2026, 3, 1), QTime(9, 0)), .duration = QTime(0, 45)});
    const int newer = addGrooming({.at = QDateTime(QDate(2026, 3, 2), QTime(9, 0)), .cut = "pudlí"});
    TfStrihani list(c);
    list.FormShow();
    // The list is newest first, so row 1 is the older grooming.
    list.setCurrentRow(1);
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("datum")->text(), "01.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("cas1")->text(), "12:00");
        EXPECT_EQ(d.child<QLabel>("lpacient")->text(), "pes, bígl, Bety");
        EXPECT_EQ(d.child<QComboBox>("cbDoba")->currentIndex(), -1);
        EXPECT_EQ(d.child<QComboBox>("cbSrst")->currentText(), "lesklá");
        // The list editor is a modal window above the dialog, so its handler is queued before the
        // click on CisBtn1.
        AnswerNextModal(ui(), [](FormDriver& e) {
            EXPECT_EQ(e.form().windowTitle(), "Seznam střihů");
            // The last line break adds no item: the box has three entries afterwards, and so has
            // the stored list.
            e.child<QPlainTextEdit>("ItemsMemo")->setPlainText("krátký\npudlí\nanglický\n");
            e.click("OkBtn");
        });
        d.click("CisBtn1");
        auto* cuts = d.child<QComboBox>("cbStrih");
        EXPECT_EQ(cuts->count(), 3);
        // Refilling the box keeps the text chosen before; otherwise editing a list would silently
        // change the grooming.
        EXPECT_EQ(cuts->currentText(), "krátký");
        cuts->setCurrentIndex(2);
        d.click("UlozitBtn");
        EXPECT_TRUE(d.closed());
    });
    // Opens the dialog for the current row and returns after the handler above has saved and
    // closed it.
    list.OBtnClick();
    EXPECT_EQ(value("SELECT strih FROM strihani WHERE id = :id", older).toString(), "anglický");
    EXPECT_EQ(value("SELECT COUNT(*) FROM strihani").toInt(), 2);
    // The list still stands on the changed row after the save.
    EXPECT_EQ(list.currentRecord()->value("ID").toInt(), older);
    EXPECT_EQ(LoadCodeList(db(), "strihcis", 1), QStringList({"krátký", "pudlí", "anglický"}));

    // Row 0 is the newer grooming. The Yes has to be waiting before the button asks its question.
    list.setCurrentRow(0);
    ui().answers = {Answer::Yes};
    list.ZBtnClick();
    EXPECT_EQ(ui().questions.last(), "Chcete záznam opravdu smazat záznam?");
    EXPECT_TRUE(value("SELECT id FROM strihani WHERE id = :id", newer).isNull());
    EXPECT_EQ(list.count(), 1);
    // Nothing was asked or shown beyond what the test had prepared for.
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

}  // namespace
}  // namespace karmo
