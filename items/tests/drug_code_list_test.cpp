/*
 * Drives the drug code list dialog against a seeded test database: searching, picking one drug or
 * many, adding, editing and deleting drugs, and starting an external program. The fixture seeds
 * the same small set of drugs before each test, and the test then builds its own list on the
 * shared session. Answers to nested dialogs have to be queued before the click or key that opens
 * them, because that call returns only after the nested dialog has ended.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QPushButton>

#include "core/base/session.h"
#include "core/db/database.h"
#include "items/drug_code_list.h"
#include "items/drug_record_editor_dialog.h"
#include "stock/api.h"
#include "testing/form_driver.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;
using testing::PressKey;

// A booking form of ten lines that records what the list fills in.
class DrugTestBookingForm : public StockBookingForm {
  public:
    QList<StockBookingLine> lines = QList<StockBookingLine>(10);
    int lineCount() const override { return 10; }
    // Only an empty name makes a line free; a name of blanks keeps it taken.
    bool lineIsFree(int n) const override { return lines[n - 1].name.isEmpty(); }
    void fillLine(int n, const StockBookingLine& line) override { lines[n - 1] = line; }
    void linesChanged() override {}
};

// The database member belongs to the fixture, which gtest builds anew for each test, so a drug
// added or deleted in one test is not seen by the next.
class DrugCodeListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        s().CurrentUser.UserId = testing::AdministratorId(s());
        s().CurrentUser.Rights = kAllUserRights;
        s().CurrentUser.PracticeVatPayer = true;
        s().Settings.VatRateDrugs = 12;
        // The list shows the names regardless of case as Amoxicilin, ampicilin, Betadine,
        // Cefalexin, rows 0 to 3. The tests rely on these row numbers.
        drug("Cefalexin", "1", 4, "kps");
        drug("ampicilin", "2", 3, "tbl");
        drug("Amoxicilin", "6", 3, "tbl 100 ks", "96/12");
        drug("Betadine", "9", 18, "lahev");
        drug("Neznámý druh", "5", 0, "");  // its kind is not in druhyleku
    }
    Session& s() { return t.session(); }

    int drug(const QString& name, const QString& kind, int group, const QString& package,
             const QString& code = {}) {
        return testing::AddCodeListDrug(s(), {.name = name,
                                              .drugKind = kind,
                                              .expiryPeriod = 24,
                                              .package = package,
                                              .regCode = code,
                                              .group = group});
    }
    // Gives an empty string when no row is current, so a failed search shows up as a failed
    // comparison.
    QString current(TfCisLeku& list) {
        const auto record = list.currentRecord();
        return record ? record->value("nazev").toString() : QString();
    }
    // Sends one key press per character, with the upper-case letter as key code and the character
    // as typed as its text, so the search sees the original case.
    void type(TfCisLeku& list, const QString& text) {
        for (const QChar ch : text)
            PressKey(*list.grid(), ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
    }

    testing::TestDatabase t;
};

TEST_F(DrugCodeListTest, TypingSearchesNamesByPrefixInAnyCase) {
    TfCisLeku list(s());
    list.prepare();
    EXPECT_EQ(list.count(), 4);  // the drug of an unknown kind is left out
    EXPECT_EQ(list.cellText(0, 7), "VETERINARIA");
    type(list, "AMP");
    EXPECT_EQ(current(list), "ampicilin");
    EXPECT_EQ(list.locateText(), "AMP");
    // Two backspaces shorten AMP to A, and the first name with that prefix is Amoxicilin, one row
    // above ampicilin.
    PressKey(*list.grid(), Qt::Key_Backspace);
    PressKey(*list.grid(), Qt::Key_Backspace);
    EXPECT_EQ(current(list), "Amoxicilin");
    // A row the search text does not fit ends the search.
    list.setCurrentRow(3);
    // Row 3 is Cefalexin, which does not begin with the A left in the search text.
    EXPECT_EQ(list.locateText(), "");
}

TEST_F(DrugCodeListTest, ALargeCodeListReadsAWindowAndFindsATypedNameBeyondIt) {
    // Adds Lék 000 to Lék 149; with the four visible drugs of the fixture that makes 154 records.
    for (int i = 0; i < 150; ++i)
        drug(QStringLiteral("Lék %1").arg(i, 3, 10, QLatin1Char('0')), "1", 1, "tbl");
    TfCisLeku list(s());
    list.prepare();
    // Only part of the records is loaded, so the total stays a question mark until countRecords is
    // called.
    EXPECT_LT(list.count(), 154);
    EXPECT_EQ(list.statusText(), " Počet záznamů: ?");
    type(list, "lék 14");
    // The padded numbers make Lék 140 the first name starting with "lék 14"; Lék 014 does not
    // match.
    EXPECT_EQ(current(list), "Lék 140");
    list.countRecords();
    EXPECT_EQ(list.statusText(), " Počet záznamů: 154");
}

TEST_F(DrugCodeListTest, BulkPickFillsTheNextFreeLineAndClosesAfterTheLast) {
    DrugTestBookingForm form;
    for (int n = 0; n < 8; ++n)
        form.lines[n].name = QStringLiteral("obsazeno");
    form.lines[8].name = QStringLiteral("  ");  // blanks count as a name here
    TfCisLeku list(s());
    list.PickMode = true;
    list.BulkPick = true;
    list.BulkTarget = &form;
    list.prepare();
    type(list, "amo");
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        d.type("pocet", "2");
        d.type("cena", "15,5");
        d.click("OKBtn");
    });
    // Watching the finished signal tells whether the pick closed the list, which was never run
    // modally here.
    bool closed = false;
    QObject::connect(&list, &QDialog::finished, [&] { closed = true; });
    list.pickButton()->click();

    const StockBookingLine& line = form.lines[9];
    EXPECT_EQ(line.name, "Amoxicilin");
    EXPECT_DOUBLE_EQ(line.count, 2);
    // The decimal comma in "15,5" is read as 15.5, and the total is 2 × 15.5 = 31.
    EXPECT_DOUBLE_EQ(line.price, 15.5);
    // No VAT was typed, so the line gets the drug rate of 12 from the session settings.
    EXPECT_DOUBLE_EQ(line.vat, 12);
    EXPECT_DOUBLE_EQ(line.total, 31);
    EXPECT_EQ(line.drugGroup, 3);
    EXPECT_EQ(line.package, "tbl 100 ks");
    // A drug from the code list is no stock card, so there is nothing to write off and the card id
    // is 0.
    EXPECT_FALSE(line.writeOff);
    EXPECT_EQ(line.cardId, 0);
    EXPECT_TRUE(closed);
    EXPECT_EQ(list.locateText(), "");

    // With every line taken a choice does nothing.
    closed = false;
    list.pickButton()->click();
    EXPECT_FALSE(closed);
    // No count dialog was opened either: without a queued answer it would have been recorded here.
    EXPECT_TRUE(t.ui().unexpected.isEmpty());
}

TEST_F(DrugCodeListTest, ASinglePickReportsTheDrugAndMaintenanceEditsItInstead) {
    TfCisLeku list(s());
    list.PickMode = true;
    // The queued function takes the place of the modal loop, and what it returns is the result of
    // the run.
    t.ui().modalRuns.push_back([&](QDialog&) {
        type(list, "B");
        PressKey(*list.grid(), Qt::Key_Return);
        return list.result();
    });
    list.run();
    EXPECT_TRUE(list.Picked);
    EXPECT_EQ(current(list), "Betadine");

    // From the menu a double click opens the drug in the editor.
    list.PickMode = false;
    t.ui().modalRuns.push_back([&](QDialog&) {
        // Queued inside the outer run, so that it answers the editor and not the list.
        AnswerNextModal(t.ui(), [](FormDriver& d) {
            EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "Betadine");
            EXPECT_EQ(d.child<QComboBox>("ComboBox1")->currentText(), "neregistrovaný");
            // The group number 18 is also the index of its entry in the combo box.
            EXPECT_EQ(d.child<QComboBox>("ComboBox3")->currentIndex(), 18);
            d.type("Edit1", "Betadine roztok");
            d.click("OkBtn");
        });
        list.DBGrid1DblClick();
        return int(QDialog::Rejected);
    });
    list.run();
    EXPECT_FALSE(list.Picked);
    // The list shows the new name after the editor closes and stays on the edited drug.
    EXPECT_EQ(current(list), "Betadine roztok");
}

TEST_F(DrugCodeListTest, TheEditorRefusesWhatIsMissingAndSavesANewDrug) {
    TfCisLeku list(s());
    list.prepare();
    // The editor stays open through two refusals: blanks are no name, then the kind is missing.
    // Only the third OK closes it.
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        d.type("Edit1", "   ");
        d.click("OkBtn");
        d.type("Edit1", "Zyrtec ");
        d.click("OkBtn");
        d.child<QComboBox>("ComboBox1")->setCurrentIndex(3);
        d.type("Edit5", "12345");
        d.click("OkBtn");
        EXPECT_TRUE(d.closed());
    });
    list.newButton()->click();
    EXPECT_EQ(t.ui().messageTexts(), (QStringList{"Zadejte název léku!", "Vyberte druh léku!"}));
    // The trailing blank is kept in the name, although a name of blanks alone is refused.
    EXPECT_EQ(current(list), "Zyrtec ");
    const auto row =
        t.db().selectFirst(Sql("SELECT DruhLeku, skupina, kod_reg, nazev FROM cis_leku WHERE id = :id")
                               .bind("id", list.currentRecord()->value("id")));
    ASSERT_TRUE(row && *row);
    // The fourth entry of the kind box, index 3, is stored as kind 6.
    EXPECT_EQ((*row)->value(0).toString(), "6");
    EXPECT_EQ((*row)->value(1).toInt(), -1);  // no group chosen
    EXPECT_EQ((*row)->value(2).toString(), "12345");

    // Deleting asks first and moves on to the next drug.
    list.setCurrentRow(0);
    const QString deleted = current(list);
    t.ui().answers.push_back(Answer::Yes);
    list.deleteButton()->click();
    EXPECT_NE(current(list), deleted);
    // Four drugs plus Zyrtec less the deleted one leaves four.
    EXPECT_EQ(list.count(), 4);
}

TEST_F(DrugCodeListTest, TheDrugDatabaseProgramStartsWithTheDrugsRegistrationCode) {
    const QString program = t.home() + QStringLiteral("/aislp.exe");
    // An empty file is enough, since the button only needs the path to exist.
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    s().Workstation.DrugDatabasePath = program;
    TfCisLeku list(s());
    // The button is already enabled before prepare, so its state is settled in the constructor.
    EXPECT_TRUE(list.drugDatabaseButton()->isEnabled());
    list.prepare();
    type(list, "amo");
    list.drugDatabaseButton()->click();
    list.setCurrentRow(3);  // Cefalexin has no registration code
    list.drugDatabaseButton()->click();
    // The code follows the comma as a second argument; without a code the comma is passed alone.
    EXPECT_EQ(t.ui().startedPrograms, (QList<QStringList>{{program, ",", "96/12"}, {program, ","}}));

    s().Workstation.DrugDatabasePath = t.home() + QStringLiteral("/chybi.exe");
    EXPECT_FALSE(TfCisLeku(s()).drugDatabaseButton()->isEnabled());
}

}  // namespace
}  // namespace karmo
