/*
 * Drives the roster's dialogs through their child widgets, found by object name, and checks both
 * what they show and what reaches the database. Each test stores its duties, holidays or locks
 * first and then builds the form, because the form reads them when it is built. Dialogs opened
 * from another dialog are answered by handlers queued in ui().modalRuns before the click that
 * opens them, and questions by ui().answers. An empty queue afterwards proves that the dialog
 * really opened. Bar positions are counted on a line of 576 pixels for 24 hours, 24 to the hour.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/base/colours.h"
#include "core/report/preview_form.h"
#include "staff/duty_categories_dialog.h"
#include "staff/duty_day_dialog.h"
#include "staff/duty_line_panel.h"
#include "staff/duty_roster.h"
#include "staff/duty_roster_dialog.h"
#include "staff/non_working_days.h"
#include "staff/windows.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

// The categories of the forms' tests: "ranní" 06:00–14:00 at 100, "denní" 08:00–12:00 and
// 12:30–16:30 at 150, "noční" 18:00–24:00 at 200; the practice clock stands on Sunday 15 March 2026.
class DutyRosterFormsTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    DutyRosterFormsTest() {
        // The tests act as the administrator at 100 %, so a wage on the roster is simply hours
        // times the category's tariff.
        admin = testing::AdministratorId(s);
        s.CurrentUser.UserId = admin;
        db().execute(
            Sql("UPDATE users SET jmeno = 'Správce', koefmzdy = 100 WHERE id = :id").bind("id", admin));
        QList<DutyCategory> list = {
            {1, "ranní", 0x0000FF, 100, 6 * 60, 14 * 60, 14 * 60, 14 * 60, 1},
            {2, "denní", 0x00FF00, 150, 8 * 60, 12 * 60, 12 * 60 + 30, 16 * 60 + 30, 1},
            {3, "noční", 0xFF0000, 200, 18 * 60, kMinutesPerDay, kMinutesPerDay, kMinutesPerDay, 7},
        };
        // The remaining categories carry nothing but their number, so the list has the full
        // kDutyCategoryCount entries that are saved as a whole.
        for (int i = 4; i <= kDutyCategoryCount; ++i)
            list << DutyCategory{.number = i};
        // EXPECT and not ASSERT: the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(SaveDutyCategories(s, list));
        main.registry.addRegistered();
    }
    // Gives a bar as its offset and width on the time line. The widget stands one pixel to the
    // right of its offset, hence the minus one: 08:00 to 16:00 lies at x = 193 and reads {192,
    // 192}. An absent or hidden bar gives the default DutyBar, so a misspelt name looks the same
    // as an empty interval. isHidden is asked rather than isVisible, because a child of a form
    // that is not on the screen is never visible.
    static DutyBar barOf(QWidget& form, const QString& name) {
        const QWidget* bar = form.findChild<QWidget*>(name);
        if (!bar || bar->isHidden())
            return {};
        return {bar->x() - 1, bar->width()};
    }
    int admin = 0;
};

// Walks one roster through a whole session, so the steps depend on each other: the duties saved on
// days 1 and 2 are the two rows the lock later counts, and the locked March is what April's open
// state is compared with.
TEST_F(DutyRosterFormsTest, TheRosterPlansADayWithItsKeysAndDrawsTheMonth) {
    ASSERT_TRUE(StoreNonWorkingYear(s, 2026, {QDate(2026, 3, 8), QDate(2026, 3, 10)}));
    const QDate second(2026, 3, 2);
    // A duty of one interval is kept in the second pair of times with the first at 00:00. That is
    // why its bar below is DA2 while DI2 stays hidden.
    ASSERT_EQ(SaveDutyDay(s, admin, second, DutyOnDay(second, 0, 0, 8 * 60, 16 * 60), 2), DutySave::Saved);

    TfSluzby roster(c, nullptr);
    testing::FormDriver d(roster);
    EXPECT_EQ(d.child<QComboBox>("MesicBox")->currentText(), "březen");
    EXPECT_EQ(d.child<QComboBox>("RokBox")->currentText(), "2026");
    EXPECT_EQ(d.child<QComboBox>("RokBox")->itemText(d.child<QComboBox>("RokBox")->count() - 1), "2026");
    EXPECT_EQ(d.child<QComboBox>("UsersBox")->currentText(), "Správce");
    // The month: 2 March drawn in the colour of "denní", weekends blue, non-working days red.
    EXPECT_EQ(barOf(roster, "DA2"), (DutyBar{192, 192}));
    EXPECT_EQ(barOf(roster, "DI2"), (DutyBar{}));
    EXPECT_EQ(roster.findChild<TDutyLine*>("Sh2")->barColour(), NoteColour(0x00FF00));
    EXPECT_EQ(d.child<QLabel>("h2")->text(), "08:00");
    EXPECT_EQ(d.child<QLabel>("A2")->text(), "8");
    EXPECT_EQ(d.child<QLabel>("A1")->text(), "0");
    // One duty of 8 hours in category 2: 8 × 150 = 1200 at the user's 100 %.
    EXPECT_EQ(d.child<QLabel>("hcelkem")->text(), "8,00");
    EXPECT_EQ(d.child<QLabel>("Lmzda")->text(), "1200,00");
    EXPECT_EQ(d.child<QLabel>("Ltarif")->text(), "100");
    EXPECT_EQ(d.child<QLabel>("Lprac3")->text(), "noční");
    EXPECT_EQ(roster.findChild<TDutyLine*>("Sh2")->pen(), QColor(Qt::black));
    // 7 March 2026 is a Saturday. The 10th is a Tuesday and red only because it was stored as a
    // non-working day; the 8th shows that red wins over the weekend's blue.
    EXPECT_EQ(roster.findChild<TDutyLine*>("Sh7")->pen(), QColor(Qt::blue));
    EXPECT_EQ(roster.findChild<TDutyLine*>("Sh8")->pen(), QColor(Qt::red));  // a Sunday and a holiday
    EXPECT_EQ(roster.findChild<TDutyLine*>("Sh10")->pen(), QColor(Qt::red));
    EXPECT_FALSE(d.child<QWidget>("Sh31")->isHidden());

    // Day 1 is empty: the times of category 1 are proposed.
    EXPECT_EQ(d.child<QSpinBox>("den")->value(), 1);
    EXPECT_EQ(d.child<QLineEdit>("cas1")->text(), "06:00");
    EXPECT_EQ(d.child<QLineEdit>("Cas2")->text(), "14:00");
    EXPECT_EQ(d.child<QLineEdit>("cas3")->text(), "14:00");
    EXPECT_EQ(d.child<QLineEdit>("cas4")->text(), "14:00");
    // Up in the hours of the start, then in its minutes; Down on the end of the first interval.
    auto* cas1 = d.child<QLineEdit>("cas1");
    // The cursor decides what a step changes: position 0 lies in the hours, position 4 in the
    // minutes. The cursor must stay where it was after the text is replaced, or a second key press
    // would step the other part.
    cas1->setCursorPosition(0);
    d.press("cas1", Qt::Key_Up);
    EXPECT_EQ(cas1->text(), "07:00");
    cas1->setCursorPosition(4);
    d.press("cas1", Qt::Key_Up);
    EXPECT_EQ(cas1->text(), "07:01");
    EXPECT_EQ(cas1->cursorPosition(), 4);
    d.child<QLineEdit>("Cas2")->setCursorPosition(0);
    // The button follows the cursor of its field just as the keys do, so 14:00 goes down a whole
    // hour.
    d.click("SpinButton2Down");
    EXPECT_EQ(d.child<QLineEdit>("Cas2")->text(), "13:00");
    EXPECT_EQ(d.child<QLabel>("Ldoba")->text(), "05:59");
    EXPECT_EQ(barOf(roster, "DayShape1"), (DutyBar{168, 144}));
    d.click("OkBtn");
    // The second interval was empty: the first one moved into it.
    EXPECT_EQ((*ReadDayDuty(db(), admin, QDate(2026, 3, 1)))->times,
              DutyOnDay(QDate(2026, 3, 1), 0, 0, 7 * 60 + 1, 13 * 60));
    EXPECT_EQ(d.child<QLabel>("h1")->text(), "05:59");
    EXPECT_EQ(barOf(roster, "DA1"), (DutyBar{168, 144}));

    // Day 2 shows its duty; "noční" proposes 18:00–24:00, which is stored up to the next day.
    d.child<QSpinBox>("den")->setValue(2);
    EXPECT_EQ(d.child<QComboBox>("Tarif1Box")->currentText(), "denní");
    EXPECT_EQ(d.child<QLineEdit>("cas3")->text(), "08:00");
    // The box counts from 0, so index 2 is category 3. Choosing a category replaces the times in
    // the fields even on a day that already has a duty; nothing is stored until OkBtn.
    d.child<QComboBox>("Tarif1Box")->setCurrentIndex(2);
    EXPECT_EQ(d.child<QLineEdit>("cas4")->text(), "24:00");
    d.click("OkBtn");
    const auto night = ReadDayDuty(db(), admin, second);
    // 24:00 has no time of its own within a day, so it is kept as 00:00 of 3 March. The bar still
    // belongs to the 2nd: 18:00 is 18 × 24 = 432 and the 6 hours are 144 wide.
    EXPECT_EQ((*night)->times.t4, QDateTime(QDate(2026, 3, 3), QTime(0, 0)));
    EXPECT_EQ((*night)->category, 3);
    EXPECT_EQ(barOf(roster, "DA2"), (DutyBar{432, 144}));
    EXPECT_EQ(d.child<QLabel>("h2")->text(), "06:00");

    // Locking asks first; No leaves the month open.
    ui().answers = {Answer::No, Answer::Yes};
    d.click("ChkZamek");
    EXPECT_FALSE(d.child<QCheckBox>("ChkZamek")->isChecked());
    EXPECT_EQ(value("SELECT COUNT(*) FROM sluzby WHERE zamek = 1").toInt(), 0);
    d.click("ChkZamek");
    EXPECT_TRUE(d.child<QCheckBox>("ChkZamek")->isChecked());
    EXPECT_EQ(value("SELECT COUNT(*) FROM sluzby WHERE zamek = 1").toInt(), 2);
    EXPECT_FALSE(d.child<QPushButton>("OkBtn")->isEnabled());

    // A shorter month keeps the day within it; April is open.
    d.child<QSpinBox>("den")->setValue(31);
    // The months count from 0 in the box, so index 3 is April.
    d.child<QComboBox>("MesicBox")->setCurrentIndex(3);
    EXPECT_EQ(d.child<QSpinBox>("den")->value(), 30);
    EXPECT_EQ(d.child<QSpinBox>("den")->maximum(), 30);
    EXPECT_TRUE(d.child<QWidget>("Sh31")->isHidden());
    EXPECT_FALSE(d.child<QCheckBox>("ChkZamek")->isChecked());
    EXPECT_TRUE(d.child<QPushButton>("OkBtn")->isEnabled());
    d.child<QComboBox>("MesicBox")->setCurrentIndex(1);  // February 2026
    EXPECT_EQ(d.child<QSpinBox>("den")->maximum(), 28);
    EXPECT_TRUE(d.child<QWidget>("Sh29")->isHidden());
    // Changing the year alone must work out the month's length again: February has 28 days in 2026
    // and 29 in 2024.
    d.child<QComboBox>("RokBox")->setCurrentText("2024");
    EXPECT_EQ(d.child<QSpinBox>("den")->maximum(), 29);
    EXPECT_FALSE(d.child<QWidget>("Sh29")->isHidden());
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// The roster is built while the month is still open and the lock comes afterwards, so OkBtn is
// enabled and the refusal has to come from the save itself. The refusal also makes the form show
// the lock, which disables the button.
TEST_F(DutyRosterFormsTest, AUserWithoutTheRightsPlansOnlyHisOwnRoster) {
    s.CurrentUser.Rights = 4;
    TfSluzby roster(c, nullptr);
    testing::FormDriver d(roster);
    for (const char* control : {"UsersBox", "ChkZamek", "RozpisyMesiceBtn"})
        EXPECT_FALSE(d.child<QWidget>(control)->isEnabled()) << control;
    EXPECT_TRUE(d.child<QWidget>("OkBtn")->isEnabled());
    // The other users' lock cannot be set by him: locked, his save is refused with a message.
    ASSERT_EQ(SaveDutyDay(s, admin, QDate(2026, 3, 3), DutyOnDay(QDate(2026, 3, 3), 0, 0, 60, 120), 1),
              DutySave::Saved);
    ASSERT_TRUE(SetMonthLock(s, 2026, 3, true));
    d.click("OkBtn");
    EXPECT_EQ(ui().lastMessage(), "Vybraný měsíc je zamčen pro opravy, služba nebyla uložena.");
    EXPECT_FALSE(d.child<QWidget>("OkBtn")->isEnabled());
    // Day 1 was still selected with the times proposed by category 1, and none of them may have
    // been written.
    EXPECT_FALSE((*ReadDayDuty(db(), admin, QDate(2026, 3, 1))).has_value());
}

// The ten rows of the editor are told apart by the number at the end of the control's name.
// MaskEdit1, 11, 21 and 31 are the start, pause, end of pause and end of category 1, and 13 and 33
// are the pause and end of category 3.
TEST_F(DutyRosterFormsTest, TheCategoryEditorSavesAndTheRosterReadsTheCategoriesAgain) {
    TfSluzby roster(c, nullptr);
    testing::FormDriver d(roster);
    ui().modalRuns.push_back([this](QDialog& dialog) {
        testing::FormDriver e(dialog);
        EXPECT_EQ(e.child<QLineEdit>("Edit3")->text(), "noční");
        EXPECT_EQ(e.child<QLineEdit>("MaskEdit13")->text(), "24:00");  // the pause
        EXPECT_EQ(e.child<QLineEdit>("MaskEdit33")->text(), "24:00");  // the end
        EXPECT_TRUE(e.child<QCheckBox>("CheckBox23")->isChecked());
        e.type("Edit1", "odpolední");
        e.type("MaskEdit1", "12:00");
        e.type("MaskEdit11", "16:00");
        e.type("MaskEdit21", "16:30");
        e.type("MaskEdit31", "24:00");
        e.child<TFnpNumericEdit>("FnpNumericEdit1")->setValue(125.5);
        // Alt+C in a name changes its colour.
        ui().modalRuns.push_front([](QDialog& colours) {
            qobject_cast<QColorDialog*>(&colours)->setCurrentColor(QColor(0, 128, 255));
            colours.accept();
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(e.press("Edit1", Qt::Key_C, Qt::AltModifier));
        e.click("OkBtn");
        return dialog.result();
    });
    roster.findChild<QAction*>("SeznamTarifu")->trigger();
    EXPECT_TRUE(ui().modalRuns.empty());
    const auto stored = ReadDutyCategories(db());
    ASSERT_EQ(stored->size(), 10);
    // Colours are stored with blue in the high byte: red 0, green 128 and blue 255 become
    // 0xFF8000.
    EXPECT_EQ(stored->first(), (DutyCategory{1, "odpolední", 0xFF8000, 125.5, 12 * 60, 16 * 60, 16 * 60 + 30,
                                             kMinutesPerDay, 1}));
    EXPECT_EQ(d.child<QComboBox>("Tarif1Box")->itemText(0), "odpolední");
    EXPECT_EQ(d.child<QLabel>("Lprac1")->text(), "odpolední");
    // The empty first day proposes the new times.
    EXPECT_EQ(d.child<QLineEdit>("cas1")->text(), "12:00");
    EXPECT_EQ(d.child<QLineEdit>("cas4")->text(), "24:00");

    // Closed without saving: the roster reads nothing again.
    ui().modalRuns.push_back([](QDialog& dialog) {
        testing::FormDriver e(dialog);
        e.type("Edit1", "jiný");
        e.click("StornoBtn");
        return dialog.result();
    });
    roster.findChild<QAction*>("SeznamTarifu")->trigger();
    EXPECT_EQ(ReadDutyCategories(db())->first().name, "odpolední");
}

// Two moments are checked: leaving a field reports a bad time at once, and OkBtn checks again, so
// a user who ignores the first message still cannot store it.
TEST_F(DutyRosterFormsTest, TheCategoryEditorRefusesAStartAt24) {
    TfSluzbyK editor(s, nullptr);
    testing::FormDriver e(editor);
    e.type("MaskEdit31", "24:00");  // an end of 24:00 passes
    e.type("MaskEdit2", "24:00");   // a start does not
    QFocusEvent left(QEvent::FocusOut);
    // The event is sent by hand because the check hangs on the loss of focus, which typing into
    // another field does not bring about here.
    QApplication::sendEvent(e.child<QLineEdit>("MaskEdit2"), &left);
    EXPECT_EQ(ui().lastMessage(), "Nesprávný formát casu (hh:mm) popř.(hh:mm:ss)");
    // The old message is removed, or the check for the valid 24:00 would find the one from
    // MaskEdit2.
    ui().messages.clear();
    QApplication::sendEvent(e.child<QLineEdit>("MaskEdit31"), &left);
    EXPECT_TRUE(ui().messages.isEmpty());
    e.click("OkBtn");
    EXPECT_EQ(ui().lastMessage(), "Nesprávný formát casu (hh:mm) popř.(hh:mm:ss)");
    EXPECT_FALSE(editor.saved());
    EXPECT_EQ(ReadDutyCategories(db())->at(1).start, 8 * 60);
}

// The wage takes each user's own percentage: Anna's 8 × 100 at 100 % is 800, Bára's 8 × 150 at 50
// % is 600, together 1400.
TEST_F(DutyRosterFormsTest, TheDayOverviewCountsEveryDutyOfTheDay) {
    const QDate day(2026, 3, 10);
    ASSERT_TRUE(StoreNonWorkingYear(s, 2026, {day}));
    const int anna = testing::AddUser(s, {.name = "Anna", .wageTariff = 100});
    const int bara = testing::AddUser(s, {.name = "Bára", .wageTariff = 50});
    // 8 hours at 100 and 100 %, 8 hours at 150 and 50 %.
    ASSERT_EQ(SaveDutyDay(s, anna, day, DutyOnDay(day, 0, 0, 6 * 60, 14 * 60), 1), DutySave::Saved);
    ASSERT_EQ(SaveDutyDay(s, bara, day, DutyOnDay(day, 8 * 60, 12 * 60, 13 * 60, 17 * 60), 2),
              DutySave::Saved);

    ui().modalRuns.push_back([&](QDialog& dialog) {
        testing::FormDriver o(dialog);
        EXPECT_EQ(o.child<QLineEdit>("Datum")->text(), "10.03.2026");
        EXPECT_EQ(o.child<QLabel>("Lden")->text(), "úterý");
        EXPECT_FALSE(o.child<QLabel>("lSvatek")->isHidden());
        EXPECT_EQ(o.child<QLabel>("J1")->text(), "Anna");
        EXPECT_EQ(o.child<QLabel>("J2")->text(), "Bára");
        EXPECT_EQ(o.child<QLabel>("h2")->text(), "08:00");
        // Bára has both intervals, so both bars are shown: 08:00 is 192 and 13:00 is 312, each 4
        // hours or 96 pixels wide.
        EXPECT_EQ(barOf(dialog, "DI2"), (DutyBar{192, 96}));
        EXPECT_EQ(barOf(dialog, "DA2"), (DutyBar{312, 96}));
        EXPECT_EQ(o.child<QLabel>("hcelkem")->text(), "16,00");
        EXPECT_EQ(o.child<QLabel>("Lmzda")->text(), "1400,00");
        // Back a day: no duty, no holiday.
        o.press("Datum", Qt::Key_Down);
        EXPECT_EQ(o.child<QLineEdit>("Datum")->text(), "09.03.2026");
        EXPECT_TRUE(o.child<QLabel>("lSvatek")->isHidden());
        EXPECT_EQ(o.child<QLabel>("J1")->text(), "");
        EXPECT_EQ(o.child<QLabel>("hcelkem")->text(), "0,00");
        return int(QDialog::Rejected);
    });
    TfSluzby roster(c, nullptr);
    testing::FormDriver d(roster);
    d.child<QSpinBox>("den")->setValue(10);
    d.click("RozpisDneBtn");
    EXPECT_TRUE(ui().modalRuns.empty());

    // Thirteen more duties: twelve rows are drawn, all are counted.
    for (int i = 1; i <= 13; ++i) {
        // The number is padded to two digits so that the names sort as Z01, Z02 and so on. Anna
        // and Bára take rows 1 and 2, which puts Z10 in row 12.
        const int user = testing::AddUser(s, {.name = QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0'))});
        ASSERT_EQ(SaveDutyDay(s, user, day, DutyOnDay(day, 0, 0, 0, 60), 1), DutySave::Saved);
    }
    TfSluzbyDen overview(s, day, nullptr);
    testing::FormDriver o(overview);
    EXPECT_EQ(o.child<QLabel>("J12")->text(), "Z10");
    // Thirteen duties of one hour in category 1 add 13 hours and 1300 to the 16 hours and 1400
    // above, although three of them have no row.
    EXPECT_EQ(o.child<QLabel>("hcelkem")->text(), "29,00");
    EXPECT_EQ(o.child<QLabel>("Lmzda")->text(), "2700,00");
    // Stepping down from the 1st of a month shows the last day of the one before.
    o.child<QLineEdit>("Datum")->setText("01.03.2024");
    o.click("SpinButtonDown");
    EXPECT_EQ(o.child<QLineEdit>("Datum")->text(), "29.02.2024");
    // Stepping from an empty date gives the day of the practice clock itself, not the day after
    // it.
    o.child<QLineEdit>("Datum")->clear();
    o.click("SpinButtonUp");
    EXPECT_EQ(o.child<QLineEdit>("Datum")->text(), "15.03.2026");
}

// Opens the roster by its command name, as a menu does, instead of constructing it.
TEST_F(DutyRosterFormsTest, TheProgramMenuOpensTheRoster) {
    CommandRegistry commands;
    commands.addRegistered();
    ui().modalRuns.push_back([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "TfSluzby");
        EXPECT_EQ(dialog.windowTitle(), "Přehled služeb");
        // The roster's buttons reach the day overview and the category editor.
        testing::FormDriver d(dialog);
        EXPECT_TRUE(d.child<QPushButton>("RozpisDneBtn")->isEnabled());
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(commands.run("Sluzby", c));
    EXPECT_TRUE(ui().modalRuns.empty());
    EXPECT_TRUE(main.registry.has(staff::DutyCategories));
}

TEST_F(DutyRosterFormsTest, TheMonthReportsOpenInThePreview) {
    TfSluzby roster(c, nullptr);
    testing::FormDriver d(roster);
    QStringList titles;
    for (int i = 0; i < 2; ++i)
        ui().modalRuns.push_back([&titles](QDialog& dialog) {
            // A failed EXPECT does not end the handler, and ASSERT cannot be used in a function
            // that returns a value, so the null case is guarded by the if below.
            auto* preview = qobject_cast<TPrevForm*>(&dialog);
            EXPECT_NE(preview, nullptr);
            if (preview) {
                preview->FormShow();
                titles << preview->document().find("title")->text;
            }
            return int(QDialog::Rejected);
        });
    d.click("RozpisMesiceBtn");
    d.click("RozpisyMesiceBtn");
    // The report of one user and that of all users carry the same title, so this shows that both
    // opened for the roster's month, not which one came first.
    EXPECT_EQ(titles, (QStringList{"Služby na měsíc březen 2026", "Služby na měsíc březen 2026"}));
}

}  // namespace
}  // namespace karmo
