/*
 * Drives the code list of report purposes and the window of record presets as a user would,
 * through their dialogs, and compares the database afterwards. Modal windows are answered by
 * handlers queued before the action that opens them; a handler can queue another one for a dialog
 * opened from inside its own. The purposes tests look at rows of the table ucely, the presets
 * tests at the value in config and its copy in the session settings. A last test checks the text
 * format of the presets without any window.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>

#include "casecard/api.h"
#include "clinical/purposes_list.h"
#include "clinical/record_presets_form.h"
#include "core/plugin/commands.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;
using testing::PracticeFixture;

class PurposesTest : public ::testing::Test, protected PracticeFixture {
  protected:
    PurposesTest() { commands.addRegistered(); }

    // The column id holds the order number, which may repeat; klic is the key that tells rows
    // apart. Returns that key, or 0 when the insert gave none.
    int addPurpose(int order, const QString& text) {
        const auto id =
            db().insertReturningId(Sql("INSERT INTO ucely (id, text) VALUES (:id, :text) RETURNING klic")
                                       .bind("id", order)
                                       .bind("text", text));
        return id ? int(*id) : 0;
    }
    QStringList purposes() {
        QStringList all;
        // Sorting by klic after id keeps rows of the same order number in a fixed order, so the
        // lists can be compared.
        for (const Row& r : rows("SELECT id, text FROM ucely ORDER BY id, klic"))
            all << r.value("id").toString() + ' ' + r.value("text").toString();
        return all;
    }
    // The purpose dialog answered: the order number and text typed, "Uložit" pressed (Enter).
    void answerPurpose(const QString& order, const QString& text, QStringList* shown = nullptr) {
        // The arguments are captured by value because the handler runs later, when the dialog
        // opens. The list behind shown must live until then; it receives what the dialog held
        // before typing, as "order|text".
        AnswerNextModal(ui(), [=](FormDriver& d) {
            if (shown)
                *shown << d.child<QLineEdit>("PoradiEdit")->text() + '|' +
                              d.child<QLineEdit>("TextEdit")->text();
            d.type("PoradiEdit", order);
            d.type("TextEdit", text);
            d.press("TextEdit", Qt::Key_Return);
        });
    }

    CommandRegistry commands;
};

// Two purposes of one order number are two rows: editing one changes it alone, deleting the other
// leaves the edited one; "N" proposes the number after the rows listed, whatever numbers are used.
TEST_F(PurposesTest, PurposesSharingAnOrderNumberAreEditedAndDeletedAlone) {
    addPurpose(5, "pojišťovna");
    addPurpose(5, "pojišťovna");
    addPurpose(9, "cestování");
    QStringList shown;
    AnswerNextModal(ui(), [&](FormDriver& d) {
        auto& list = static_cast<TfUcely&>(d.form());
        EXPECT_EQ(list.windowTitle(), "Čiselník účelů lékařských zpráv");
        EXPECT_EQ(list.count(), 3);

        // Queued while the list itself is running, for the dialog that the next click opens. The
        // leading blanks typed here must not be stored.
        answerPurpose("1", "  soud", &shown);
        // Row 1 is the second of the two identical purposes. Matching by order number or text
        // would change both, so exactly one "5 pojišťovna" must remain.
        list.setCurrentRow(1);
        d.click("OBtn");
        EXPECT_EQ(purposes(), QStringList({"1 soud", "5 pojišťovna", "9 cestování"}));
        // The list is read again on the row moved to the top.
        EXPECT_EQ(list.currentRow(), 0);

        answerPurpose("12", "chov", &shown);
        d.click("NBtn");
        EXPECT_EQ(list.cellText(list.currentRow(), 1), "chov");

        // The rows are now 1, 5, 9 and 12, so row 1 is the untouched twin of the edited purpose.
        list.setCurrentRow(1);
        ui().answers = {Answer::Yes};
        d.click("ZBtn");
        EXPECT_EQ(ui().questions.last(), "Chcete záznam opravdu smazat?");
        d.press(Qt::Key_Escape);
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(commands.run("CiselnikUcelu", c));
    // The first entry is the edited row as it was; the second is the new one, proposed as 4
    // because three rows were listed, although 9 was already in use.
    EXPECT_EQ(shown, QStringList({"5|pojišťovna", "4|"}));
    EXPECT_EQ(purposes(), QStringList({"1 soud", "9 cestování", "12 chov"}));
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

// The dialog refuses a purpose without an order number or text, keeps its entry focused and stores
// nothing; Storno stores nothing either.
TEST_F(PurposesTest, APurposeNeedsAnOrderNumberAndAText) {
    TfUcely list(s);
    list.FormShow();
    const struct {
        const char* order;
        const char* text;
        const char* message;
    } refused[] = {{"0", "soud", "Zadejte pořadí v seznamu!"},
                   {"3", "   ", "Zadejte text účelu lék. zprávy!"}};
    for (const auto& k : refused) {
        AnswerNextModal(ui(), [&](FormDriver& d) {
            d.type("PoradiEdit", k.order);
            d.type("TextEdit", k.text);
            d.click("UlozitBtn");
            EXPECT_FALSE(d.closed());
            EXPECT_EQ(ui().lastMessage(), k.message);
            // The refused dialog is still open, so it has to be left by Storno before NBtnClick
            // can return for the next round.
            d.click("StornoBtn");
        });
        list.NBtnClick();
    }
    EXPECT_TRUE(purposes().isEmpty());
}

// The presets window: a stored value of four characters counts as filled up with "1"; saving it
// unchanged stores six; "Jen pro první návštěvu případu" follows "Anamnéza"; a failing update
// leaves the practice's value as it was and the window open.
TEST_F(PurposesTest, PresetsAreShownPaddedAndStoredOnlyWhenTheUpdateSucceeds) {
    // Four characters, read as "020011". The third digit on the database side is not needed here:
    // the window reads the session's copy.
    s.Settings.MedicalReportPresets = "0200";
    // Seven boxes stand for six characters, because the second character covers both AnamnezaCheck
    // and PrvniCheck.
    const auto boxes = [](FormDriver& d) {
        QString ticks;
        for (const char* name : {"TriasCheck", "AnamnezaCheck", "PrvniCheck", "VysetreniCheck",
                                 "DiagnozaCheck", "TerapieCheck", "RadkyCheck"})
            ticks += d.child<QCheckBox>(name)->isChecked() ? '1' : '0';
        return ticks;
    };
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Přednastavení lékařské zprávy");
        // From "020011": 0 leaves TriasCheck empty, 2 ticks AnamnezaCheck and PrvniCheck together,
        // 0 and 0 leave the next two empty, and the two filled-up ones tick TerapieCheck and
        // RadkyCheck.
        EXPECT_EQ(boxes(d), "0110011");
        EXPECT_TRUE(d.child<QCheckBox>("PrvniCheck")->isEnabled());
        d.press(Qt::Key_Return);
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(commands.run("LekZaznam", c));
    EXPECT_EQ(value("SELECT zprava FROM config").toString(), "020011");
    EXPECT_EQ(s.Settings.MedicalReportPresets, "020011");

    AnswerNextModal(ui(), [&](FormDriver& d) {
        // Unticking the case history must clear the dependent box as well as disable it, otherwise
        // the second character could not become 0.
        d.child<QCheckBox>("AnamnezaCheck")->setChecked(false);
        EXPECT_FALSE(d.child<QCheckBox>("PrvniCheck")->isChecked());
        EXPECT_FALSE(d.child<QCheckBox>("PrvniCheck")->isEnabled());
        d.child<QCheckBox>("TriasCheck")->setChecked(true);
        d.click("UlozitBtn");
    });
    ASSERT_TRUE(commands.run("LekZaznam", c));
    // TriasCheck gives the leading 1, the cleared pair gives 0, and the remaining characters keep
    // their values.
    EXPECT_EQ(value("SELECT zprava FROM config").toString(), "100011");

    QString error;
    // The exception has to exist before the trigger that names it can be created.
    ASSERT_TRUE(db().executeRaw("CREATE EXCEPTION config_locked 'locked'", &error)) << error.toStdString();
    ASSERT_TRUE(db().executeRaw(
        "CREATE TRIGGER config_locked FOR config BEFORE UPDATE AS BEGIN EXCEPTION config_locked; END",
        &error))
        << error.toStdString();
    AnswerNextModal(ui(), [&](FormDriver& d) {
        // Ticking both boxes would turn "100011" into "120011", so an update wrongly taken as
        // successful would show in the settings below.
        d.child<QCheckBox>("AnamnezaCheck")->setChecked(true);
        d.child<QCheckBox>("PrvniCheck")->setChecked(true);
        d.click("UlozitBtn");
        EXPECT_FALSE(d.closed());
        d.click("StornoBtn");
    });
    ASSERT_TRUE(commands.run("LekZaznam", c));
    // The session's copy is checked as well as the table: it may change only after the update has
    // gone through, or the two would disagree.
    EXPECT_EQ(s.Settings.MedicalReportPresets, "100011");
    EXPECT_EQ(value("SELECT zprava FROM config").toString(), "100011");
}

// Reads and writes each value once. Missing characters become 1, so an empty value means
// everything ticked; an unknown character such as the x in "0x" is also read as 1, and a seventh
// character is dropped.
TEST(RecordPresets, AValueIsReadPaddedAndWrittenInSixCharacters) {
    const struct {
        const char* stored;
        const char* written;
    } cases[] = {
        {"", "111111"}, {"0200", "020011"}, {"101010", "101010"}, {"0x", "011111"}, {"1111111", "111111"}};
    for (const auto& k : cases)
        EXPECT_EQ(RecordPresetsText(ParseRecordPresets(k.stored)), k.written) << k.stored;
}

}  // namespace
}  // namespace karmo
