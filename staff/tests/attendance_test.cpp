/*
 * Tests attendance from the text helpers up to the window and its printed reports, against a
 * practice database with a settable clock. The fixture creates three users, and the tests insert
 * shifts straight into dochazka or make them through the functions and dialogs under test. Results
 * are then read back from the table, from the window's widgets and list model, or from the written
 * text file. Dialogs and questions run inside the click that opens them, so their answers have to
 * be queued before that click.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include "core/base/paths.h"
#include "staff/attendance.h"
#include "staff/attendance_record_dialog.h"
#include "staff/attendance_reports.h"
#include "staff/attendance_window.h"
#include "staff/non_working_days.h"
#include "staff/staff_list_model.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/scripted_interaction.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;

// The day comes before the month, as in the Czech texts: attendanceAt(2, 3, 16, 30) is 2 March
// 2026 16:30. The year comes last because nearly every date here lies in 2026.
QDateTime attendanceAt(int day, int month, int hour, int minute, int year = 2026) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// Anna and Bohouš besides the administrator; the clock stands on Sunday 15 March 2026 10:30.
class AttendanceTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    // The administrator is the signed-in user, so the window's own mode means the administrator's
    // rows. The name is set both in the session and in users, because window titles and report
    // headings are compared with "Správce".
    AttendanceTest() {
        admin = testing::AdministratorId(s);
        s.CurrentUser.UserId = admin;
        s.CurrentUser.UserName = QStringLiteral("Správce");
        db().execute(Sql("UPDATE users SET jmeno = 'Správce' WHERE id = :id").bind("id", admin));
        anna = testing::AddUser(s, {.name = QStringLiteral("Anna")});
        bohous = testing::AddUser(s, {.name = QStringLiteral("Bohouš"), .rights = 0});
        main.registry.addRegistered();
    }
    // Inserts a row directly, past the checks of RecordArrival and the editor, so a test can build
    // states such as an old open row. An invalid leave makes the row open. A failed ASSERT here
    // ends only this helper, while the test itself goes on.
    void shift(int user, const QDateTime& arrival, const QDateTime& leave) {
        ASSERT_TRUE(db().execute(Sql("INSERT INTO dochazka (userid, prichod, odchod) VALUES (:u, :a, :l)")
                                     .bind("u", user)
                                     .bind("a", arrival)
                                     .bind("l", leave.isValid() ? leave : OpenLeave())));
    }
    // An open row is one whose leave holds the date 30.12.1899 rather than NULL, the value that
    // shift stores through OpenLeave.
    int openRows(int user) {
        return value("SELECT COUNT(*) FROM dochazka WHERE odchod = '30.12.1899' AND userid = :id", user).toInt();
    }
    int admin = 0;
    int anna = 0;
    int bohous = 0;
};

// The two formats part at 24 hours: a total keeps counting hours, while a shift length is shown as
// a clock and starts again at 0:00. So 36 h 30 min 59 s is 36:30 as a total and 12:30 as a shift.
// Seconds are cut off, not rounded: 59 s gives 0:00.
TEST(AttendanceTexts, HoursTotalAndShiftLengths) {
    struct Case {
        qint64 seconds;
        const char* total;
        const char* clock;
        const char* shortClock;
    };
    const Case cases[] = {
        {0, "0:00", "00:00", "0:00"},
        {59, "0:00", "00:00", "0:00"},
        {8 * 3600 + 30 * 60, "8:30", "08:30", "8:30"},
        {25 * 3600, "25:00", "01:00", "1:00"},
        {36 * 3600 + 30 * 60 + 59, "36:30", "12:30", "12:30"},
        {26 * 3600, "26:00", "02:00", "2:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatHoursTotal(c.seconds), c.total) << c.seconds;
        EXPECT_EQ(ShiftClockText(c.seconds), c.clock) << c.seconds;
        // With false the hour loses its leading zero; the reports rely on this difference between
        // own and all mode.
        EXPECT_EQ(ShiftClockText(c.seconds, false), c.shortClock) << c.seconds;
    }
    EXPECT_EQ(FormatFirstDayOfMonth(QDate(2024, 2, 17)), "01.02.2024");
    // February is tried in a leap and in a common year, April from its own last day, and December
    // for the step into the next year.
    const std::pair<QDate, const char*> lasts[] = {{QDate(2024, 2, 3), "29.02.2024"},
                                                   {QDate(2023, 2, 3), "28.02.2023"},
                                                   {QDate(2026, 4, 30), "30.04.2026"},
                                                   {QDate(2026, 12, 1), "31.12.2026"}};
    for (const auto& [day, last] : lasts)
        EXPECT_EQ(FormatLastDayOfMonth(day), last);
}

// Each step depends on the row the previous one left, so the order of the calls is part of the
// test.
TEST_F(AttendanceTest, ArrivalAndLeaveHappenAtThePressAndOneOpenRowAtMost) {
    // Without an open row a leave is refused.
    EXPECT_EQ(RecordLeave(s, anna, attendanceAt(15, 3, 7, 0)), AttendanceMark::NotArrived);
    // The seconds are dropped on storing, so 07:58:41 is kept as 07:58.
    EXPECT_EQ(RecordArrival(s, anna, QDateTime(QDate(2026, 3, 15), QTime(7, 58, 41))), AttendanceMark::Recorded);
    EXPECT_EQ(value("SELECT prichod FROM dochazka WHERE userid = :id", anna).toDateTime(), attendanceAt(15, 3, 7, 58));
    EXPECT_EQ(RecordArrival(s, anna, attendanceAt(15, 3, 8, 0)), AttendanceMark::AlreadyArrived);
    // 16:10:59 becomes 16:10, not 16:11: the minute is cut, never rounded up.
    EXPECT_EQ(RecordLeave(s, anna, QDateTime(QDate(2026, 3, 15), QTime(16, 10, 59))), AttendanceMark::Recorded);
    EXPECT_EQ(value("SELECT odchod FROM dochazka WHERE userid = :id", anna).toDateTime(), attendanceAt(15, 3, 16, 10));
    // The row is closed by now, so a second leave must be refused instead of overwriting 16:10.
    EXPECT_EQ(RecordLeave(s, anna, attendanceAt(15, 3, 17, 0)), AttendanceMark::NotArrived);

    // An older open row made through the editor refuses an arrival although the latest row is
    // closed, and the leave closes that open row, not the latest one.
    shift(anna, attendanceAt(10, 3, 8, 0), QDateTime());
    EXPECT_EQ(RecordArrival(s, anna, attendanceAt(16, 3, 8, 0)), AttendanceMark::AlreadyArrived);
    EXPECT_EQ(RecordLeave(s, anna, attendanceAt(16, 3, 9, 0)), AttendanceMark::Recorded);
    EXPECT_EQ(value("SELECT odchod FROM dochazka WHERE prichod = '10.03.2026 08:00'").toDateTime(), attendanceAt(16, 3, 9, 0));
    EXPECT_EQ(value("SELECT odchod FROM dochazka WHERE prichod = '15.03.2026 07:58'").toDateTime(), attendanceAt(15, 3, 16, 10));
    EXPECT_EQ(openRows(anna), 0);
    EXPECT_EQ(AttendanceMarkMessage(AttendanceMark::AlreadyArrived),
              "Příchod je již zaznamenán, nejprve zaznamenejte odchod.");
}

// The cases run in turn on one table, and the accepted ones change it for those that follow. Anna
// starts with an open row, which is why her new open rows are refused, while Bohouš gets his first
// one and is refused the second.
TEST_F(AttendanceTest, TheEditorChecksInItsOrderAndKeepsOneOpenRow) {
    shift(anna, attendanceAt(14, 3, 8, 0), QDateTime());
    const int open = value("SELECT id FROM dochazka WHERE userid = :id", anna).toInt();
    struct Case {
        AttendanceRecord record;
        AttendanceCheck check;
    };
    // An empty date mask and 30.12.1899 both mean an open leave. They have to be recognised before
    // the two times are compared; otherwise 1899 would count as a leave before the arrival and the
    // result would be LeaveBeforeArrival instead of OpenRowExists.
    const Case cases[] = {
        {{0, 0, "15.03.2026", "08:00", "15.03.2026", "16:00"}, AttendanceCheck::NoPerson},
        {{0, anna, "  .  .    ", "08:00", "15.03.2026", "16:00"}, AttendanceCheck::NoArrival},
        {{0, anna, "15.03.2026", "08:00", "15.03.2026", "07:59"}, AttendanceCheck::LeaveBeforeArrival},
        {{0, anna, "15.03.2026", "08:00", "14.03.2026", "23:00"}, AttendanceCheck::LeaveBeforeArrival},
        {{0, anna, "15.03.2026", "08:00", "  .  .    ", "  :  "}, AttendanceCheck::OpenRowExists},
        {{0, anna, "15.03.2026", "08:00", "30.12.1899", "00:00"}, AttendanceCheck::OpenRowExists},
        {{0, anna, "15.03.2026", "08:00", "15.03.2026", "08:00"}, AttendanceCheck::Ok},  // equal: accepted
        {{open, anna, "14.03.2026", "07:30", "30.12.1899", "00:00"}, AttendanceCheck::Ok},  // the open row itself
        {{0, bohous, "15.03.2026", "09:00", "", ""}, AttendanceCheck::Ok},
        {{0, bohous, "15.03.2026", "10:00", "", ""}, AttendanceCheck::OpenRowExists},
    };
    for (const Case& c : cases) {
        // Counting around each save shows that a refused record writes nothing and that correcting
        // an existing row adds none.
        const int before = value("SELECT COUNT(*) FROM dochazka").toInt();
        const AttendanceSaved saved = SaveAttendanceRecord(s, c.record);
        EXPECT_EQ(saved.check, c.check) << c.record.arrivalDate.toStdString() << " " << c.record.userId;
        const bool inserted = c.check == AttendanceCheck::Ok && c.record.id == 0;
        EXPECT_EQ(value("SELECT COUNT(*) FROM dochazka").toInt(), before + (inserted ? 1 : 0));
        if (inserted) {
            EXPECT_EQ(value("SELECT userid FROM dochazka WHERE id = :id", saved.id).toInt(), c.record.userId);
        }
    }
    // The correction went to the row that was already open: its arrival moved from 08:00 to 07:30
    // and it is still Anna's only open row.
    EXPECT_EQ(value("SELECT prichod FROM dochazka WHERE id = :id", open).toDateTime(), attendanceAt(14, 3, 7, 30));
    EXPECT_EQ(openRows(anna), 1);
    EXPECT_EQ(openRows(bohous), 1);
    EXPECT_EQ(AttendanceCheckMessage(AttendanceCheck::OpenRowExists),
              "Záznam s otevřeným odchodem tohoto uživatele již existuje.\n"
              "Nelze mít otevřené dva příchody jednoho uživatele!");
}

// A shift belongs wholly to the month of its arrival, and the month is taken from the moment
// passed in as now.
TEST_F(AttendanceTest, TheMonthTotalCountsArrivalsOfTheMonthAndOpenRowsUpToNow) {
    shift(admin, attendanceAt(2, 3, 8, 0), attendanceAt(2, 3, 16, 30));     // 8:30
    shift(admin, attendanceAt(28, 2, 22, 0), attendanceAt(1, 3, 6, 0));     // February's
    shift(admin, attendanceAt(31, 3, 22, 0), attendanceAt(1, 4, 6, 0));     // 8:00 in March although it ends in April
    shift(admin, attendanceAt(15, 3, 8, 0), QDateTime());         // open: 2:30 up to 10:30
    shift(anna, attendanceAt(3, 3, 8, 0), attendanceAt(3, 3, 9, 0));        // 1:00, everyone's only
    const QDateTime now = attendanceAt(15, 3, 10, 30);
    // 8:30 + 8:00 + 2:30 = 19:00 for the administrator; the shift that began on 28 February adds
    // nothing, not even its six hours in March. Anna's hour makes it 20:00 for everyone.
    EXPECT_EQ(FormatHoursTotal(*AttendanceMonthTotal(db(), false, admin, now)), "19:00");
    EXPECT_EQ(FormatHoursTotal(*AttendanceMonthTotal(db(), true, admin, now)), "20:00");
    // Someone without rows has a total of zero, which is distinct from the empty result.
    EXPECT_EQ(*AttendanceMonthTotal(db(), false, bohous, now), 0);
}

// One window is taken through a whole working day and then through all mode, so every block starts
// from the rows and the current row left by the one before.
TEST_F(AttendanceTest, TheWindowRecordsOwnShiftsAndManagesEveryonesInAllMode) {
    // The clock is set before the window is built, because the window shows the current time as
    // soon as it opens.
    t.clock().set(attendanceAt(15, 3, 8, 0));
    TfDochazka window(c, nullptr);
    FormDriver d(window);
    EXPECT_EQ(window.windowTitle(), "Docházka: Správce");
    // No rows: arrival offered, the last shift 0:00, no list print, N/O/X off.
    EXPECT_TRUE(d.child<QPushButton>("PrichodBtn")->isEnabled());
    EXPECT_FALSE(d.child<QPushButton>("OdchodBtn")->isEnabled());
    EXPECT_EQ(d.child<QLabel>("Label6")->text(), "0:00");
    EXPECT_FALSE(d.child<QPushButton>("TiskBtn")->isEnabled());
    EXPECT_TRUE(d.child<QPushButton>("GrafBtn")->isEnabled());
    EXPECT_FALSE(d.child<QPushButton>("Nbtn")->isEnabled());
    EXPECT_TRUE(d.child<QCheckBox>("ChkVse")->isEnabled());
    EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "15.03.2026 08:00");

    // The arrival takes the moment of the press, not of the last refresh.
    t.clock().set(QDateTime(QDate(2026, 3, 15), QTime(8, 4, 30)));
    d.click("PrichodBtn");
    EXPECT_EQ(value("SELECT prichod FROM dochazka WHERE userid = :id", admin).toDateTime(), attendanceAt(15, 3, 8, 4));
    EXPECT_FALSE(d.child<QPushButton>("PrichodBtn")->isEnabled());
    EXPECT_TRUE(d.child<QPushButton>("OdchodBtn")->isEnabled());
    EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "15.03.2026 08:04");
    EXPECT_EQ(d.child<QLineEdit>("Edit2")->text(), "15.03.2026 08:04");
    auto* model = window.model();
    // An open leave is shown as an empty cell, not as the stored 1899 date.
    EXPECT_EQ(model->cellText(0, 2), "");
    t.clock().set(attendanceAt(15, 3, 16, 34));
    d.click("OdchodBtn");
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->cellText(0, 0), "Správce");
    EXPECT_EQ(model->cellText(0, 1), "15.03.2026 08:04");
    // The leave column writes its time with a dot, 16.34, unlike the arrival column with its
    // colon.
    EXPECT_EQ(model->cellText(0, 2), "15.03.2026 16.34");
    // 08:04 to 16:34 is 8:30; the list pads the hour with a zero, the labels do not.
    EXPECT_EQ(model->cellText(0, 3), "08:30");
    EXPECT_EQ(d.child<QLabel>("Label6")->text(), "8:30");
    EXPECT_EQ(d.child<QLabel>("Label9")->text(), "8:30");
    EXPECT_TRUE(d.child<QPushButton>("TiskBtn")->isEnabled());
    // The number stays unknown until it is asked for, even though the only row is already loaded.
    EXPECT_EQ(d.child<QLabel>("StatusBar1")->text(), " Počet záznamů: ?");
    window.countRecords();
    EXPECT_EQ(d.child<QLabel>("StatusBar1")->text(), " Počet záznamů: 1");

    // All mode: everyone's rows, the panel hidden, a new row for Anna through the editor.
    shift(anna, attendanceAt(14, 3, 7, 0), attendanceAt(14, 3, 15, 0));
    d.child<QCheckBox>("ChkVse")->click();
    EXPECT_TRUE(d.child<QWidget>("Panel6")->isHidden());
    // Anna's row was inserted behind the window's back; it shows up because the switch to all mode
    // reads the list again.
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_TRUE(d.child<QPushButton>("Nbtn")->isEnabled());
    EXPECT_TRUE(d.child<QPushButton>("OBtn")->isEnabled());
    // Saving is tried three times in one dialog: first without a person, then with a leave at
    // 07:00 before the arrival at 07:15, and at last with valid values. Each refusal has to leave
    // the dialog open with its entries, otherwise the later steps would have nothing to type into.
    AnswerNextModal(ui(), [](FormDriver& e) {
        auto* names = e.child<QComboBox>("ComboBox1");
        EXPECT_TRUE(names->isEnabled());
        EXPECT_EQ(names->currentIndex(), -1);
        EXPECT_EQ(e.child<QLineEdit>("Datum1")->text(), "15.03.2026");
        e.click("UlozitBtn");
        names->setCurrentIndex(names->findText("Anna"));
        e.type("Datum1", "13.03.2026");
        e.type("cas1", "07:15");
        e.type("Datum2", "13.03.2026");
        e.type("cas2", "07:00");
        e.click("UlozitBtn");
        e.type("cas2", "15:45");
        e.click("UlozitBtn");
    });
    d.click("Nbtn");
    // Exactly two messages in this order show that the third attempt was accepted silently.
    EXPECT_EQ(ui().messageTexts(), (QStringList{"Vyberte jméno osoby!",
                                                "Datum odchodu nemůže být menší jak datum příchodu!"}));
    ASSERT_EQ(model->rowCount(), 3);
    // After saving, the window stands on the new row wherever the sort order put it, so the row is
    // asked for and not assumed.
    const int row = window.currentRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(model->cellText(row, 0), "Anna");
    EXPECT_EQ(model->cellText(row, 1), "13.03.2026 07:15");
    // 07:15 to 15:45 is 8:30, so the corrected leave was saved, not the refused 07:00.
    EXPECT_EQ(model->cellText(row, 3), "08:30");

    // Enter corrects the row: its person stays, the leave emptied opens it.
    AnswerNextModal(ui(), [](FormDriver& e) {
        EXPECT_FALSE(e.child<QComboBox>("ComboBox1")->isEnabled());
        EXPECT_EQ(e.child<QComboBox>("ComboBox1")->currentText(), "Anna");
        EXPECT_EQ(e.child<QLineEdit>("cas2")->text(), "15:45");
        e.type("Datum2", "");
        e.press("Datum2", Qt::Key_Return);
    });
    // Emptying only the date is enough to open the row, although the time field still holds 15:45.
    d.press("DBGrid1", Qt::Key_Return);
    EXPECT_EQ(openRows(anna), 1);

    // X deletes after the question.
    ui().answers.push_back(Answer::Yes);
    // The current row is still the one just reopened, so deleting it takes away Anna's open row
    // and leaves her closed shift of 14 March.
    d.click("Zbtn");
    EXPECT_EQ(ui().questions.last(), "Chcete opravdu smazat záznam?");
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(openRows(anna), 0);

    // Back in own mode the panel and the own rows return.
    d.child<QCheckBox>("ChkVse")->click();
    EXPECT_FALSE(d.child<QWidget>("Panel6")->isHidden());
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_FALSE(d.child<QPushButton>("Nbtn")->isEnabled());
}

// The right is checked when the list is read and not only through the disabled box.
TEST_F(AttendanceTest, WithoutTheSettingsRightThereIsNoAllMode) {
    s.CurrentUser.UserId = bohous;
    s.CurrentUser.Rights = 0;
    TfDochazka window(c, nullptr);
    FormDriver d(window);
    EXPECT_FALSE(d.child<QCheckBox>("ChkVse")->isEnabled());
    // A tick forced on the box still gives no one else's rows.
    shift(anna, attendanceAt(14, 3, 7, 0), attendanceAt(14, 3, 15, 0));
    // setChecked works on a disabled box but does not emit clicked, so the handler is called by
    // hand. Bohouš has no rows of his own; a single row in the list would therefore have to be
    // Anna's.
    d.child<QCheckBox>("ChkVse")->setChecked(true);
    window.ChkVseClick();
    EXPECT_FALSE(window.allMode());
    EXPECT_EQ(window.model()->rowCount(), 0);
    EXPECT_FALSE(d.child<QPushButton>("Nbtn")->isEnabled());
}

// The text reports: the shifts of a period and the monthly chart, in own and all mode.
class AttendanceReportsTest : public AttendanceTest {
  protected:
    // Draws the expected day as 96 quarter hours, numbered from 1. Cell k starts (k - 1) * 15
    // minutes after midnight: 33 is 08:00, and 64 ends at 16:00. Both ends of a range are
    // included.
    static QString cells(const QList<std::pair<int, int>>& ranges, QChar mark = QLatin1Char('*')) {
        QString line(96, QLatin1Char('-'));
        for (const auto& [first, last] : ranges)
            for (int k = first; k <= last; ++k)
                line[k - 1] = mark;
        return line;
    }
    // Builds a line of 3 + 96 + 18 = 117 characters: the day padded to two places, the cells, the
    // rounded hours and the exact hours. The rule under the ruler has the same width, 3 + 114.
    static QString dayLine(int day, const QString& dayCells, const char* rounded, const char* exact) {
        return QStringLiteral("%1|").arg(day, 2) + dayCells + QLatin1Char(' ') + QString::fromLatin1(rounded) +
               QStringLiteral(" h. ") + QString::fromLatin1(exact) + QStringLiteral(" h.");
    }
    // Each hour takes four characters, one for each quarter, which keeps the numbers above their
    // cells.
    const QString ruler = QStringLiteral(
        "  |0   1   2   3   4   5   6   7   8   9   10  11  12  13  14  15  16  17  18  19  20  21  22  23");
};

// The shift of 26 hours tells the formats apart: its line shows 02:00, yet it counts in full in
// the total, 8:20 + 26:00 = 34:20.
TEST_F(AttendanceReportsTest, TheListOfShiftsInOwnAndAllMode) {
    shift(anna, attendanceAt(2, 3, 7, 50), attendanceAt(2, 3, 16, 10));
    shift(anna, attendanceAt(3, 3, 6, 0), attendanceAt(4, 3, 8, 0));  // 26 hours
    shift(anna, attendanceAt(5, 3, 8, 0), QDateTime());    // open: never reported
    shift(admin, attendanceAt(4, 3, 9, 0), attendanceAt(4, 3, 9, 45));
    shift(bohous, attendanceAt(20, 3, 9, 0), attendanceAt(20, 3, 10, 0));  // outside the period
    const QDateTime from = attendanceAt(1, 3, 0, 0);
    const QDateTime to = QDateTime(QDate(2026, 3, 10), QTime(23, 59, 59));
    const QString rule(46, QLatin1Char('-'));
    const QString head = "příchod          | odchod           | směna";
    const QString period = "Období: 01.03.2026 00:00:00 - 10.03.2026 23:59:59";

    const auto own = AttendanceShiftLines(s, {false, anna, "Anna"}, from, to);
    ASSERT_TRUE(own);
    EXPECT_EQ(*own, (QStringList{"Docházka pro Anna", period, "", head, rule,
                                 "02.03.2026 07:50 | 02.03.2026 16:10 | 08:20",
                                 "03.03.2026 06:00 | 04.03.2026 08:00 | 02:00", rule, "celkem: 34:20 hodin."}));

    // In all mode each person with a shift in the period gets a block under their own name,
    // whatever name is passed in. Bohouš has none in the period, so he is left out. Here hours
    // have no leading zero, and two empty lines end each block.
    const auto all = AttendanceShiftLines(s, {true, admin, "Správce"}, from, to);
    ASSERT_TRUE(all);
    EXPECT_EQ(*all, (QStringList{"Docházka pro Anna", period, "", head, rule,
                                 "02.03.2026 07:50 | 02.03.2026 16:10 | 8:20",
                                 "03.03.2026 06:00 | 04.03.2026 08:00 | 2:00", rule, "celkem: 34:20 hodin.", "", "",
                                 "Docházka pro Správce", period, "", head, rule,
                                 "04.03.2026 09:00 | 04.03.2026 09:45 | 0:45", rule, "celkem: 0:45 hodin.", "", ""}));

    // The file: CR LF after every line.
    ASSERT_TRUE(WriteAttendanceReport(s, *own));
    const QString path = QDir(t.paths().tempFolder()).filePath("Dochazka.txt");
    EXPECT_EQ(testing::ReadAll(path), (own->join("\r\n") + "\r\n").toUtf8());
    EXPECT_TRUE(ui().openedFiles.last().endsWith("temp/Dochazka.txt"));
}

// The drawn cells and the exact hours follow different rules. An arrival is rounded up and a leave
// down to a quarter, so 07:50 to 16:10 fills 08:00 to 16:00. The cells are split at midnight,
// while the exact length stays undivided on the first day drawn.
TEST_F(AttendanceReportsTest, TheMonthlyChartRoundsToQuarterHoursAndMarksHolidays) {
    ASSERT_TRUE(StoreNonWorkingYear(s, 2026, {QDate(2026, 3, 9)}));
    shift(anna, attendanceAt(28, 2, 22, 0), attendanceAt(1, 3, 6, 0));   // begins before the month: from day 1 00:00
    shift(anna, attendanceAt(2, 3, 7, 50), attendanceAt(2, 3, 16, 10));  // cells 33..64
    shift(anna, attendanceAt(2, 3, 17, 0), attendanceAt(2, 3, 17, 30));  // a second shift of the day
    shift(anna, attendanceAt(3, 3, 22, 0), attendanceAt(4, 3, 6, 0));    // over midnight
    shift(anna, attendanceAt(5, 3, 8, 5), attendanceAt(5, 3, 8, 10));    // shorter than its rounding
    shift(anna, attendanceAt(9, 3, 8, 0), attendanceAt(9, 3, 9, 0));     // a non-working day
    shift(anna, attendanceAt(31, 3, 22, 0), attendanceAt(1, 4, 6, 0));   // cut at the month's end
    shift(anna, attendanceAt(10, 3, 8, 0), QDateTime());       // open: not drawn

    const auto march = AttendanceChartLines(s, {false, anna, "Anna"}, QDate(2026, 3, 1));
    ASSERT_TRUE(march);
    QStringList expected = {"Docházka pro Anna", "Období: 01.03.2026 - 31.03.2026", "",
                            ruler + "   zaokr    exact", "  |" + QString(114, QLatin1Char('-'))};
    // Days without a case must still appear, as an empty line with zero hours.
    for (int day = 1; day <= 31; ++day) {
        switch (day) {
        case 1:
            expected << dayLine(1, cells({{1, 24}}), "06:00", "08:00");
            break;
        case 2:
            // Rounded, 8:00 + 0:30 = 8:30; exact, 8:20 + 0:30 = 8:50.
            expected << dayLine(2, cells({{33, 64}, {69, 70}}), "08:30", "08:50");
            break;
        case 3:
            expected << dayLine(3, cells({{89, 96}}), "02:00", "08:00");
            break;
        case 4:
            // The six hours after midnight are drawn here, but their exact time is already in the
            // 08:00 of day 3.
            expected << dayLine(4, cells({{1, 24}}), "06:00", "00:00");
            break;
        case 5:
            // 08:05 goes up to 08:15 and 08:10 down to 08:00, so no cell is left to draw; the five
            // minutes still count as exact time.
            expected << dayLine(5, cells({}), "00:00", "00:05");
            break;
        case 9:
            // On a non-working day the mark is $ instead of *, and the hours count as usual.
            expected << dayLine(9, cells({{33, 36}}, QLatin1Char('$')), "01:00", "01:00");
            break;
        case 31:
            expected << dayLine(31, cells({{89, 96}}), "02:00", "08:00");
            break;
        default:
            expected << dayLine(day, cells({}), "00:00", "00:00");
        }
    }
    // Rounded: 6:00 + 8:30 + 2:00 + 6:00 + 1:00 + 2:00 = 25:30. Exact: 8:00 + 8:50 + 8:00 + 0:05 +
    // 1:00 + 8:00 = 33:55.
    expected << ruler << "" << "celkem: zaokr. 25:30  exact 33:55 hodin.";
    EXPECT_EQ(*march, expected);

    // April: the last March shift from 00:00 of the 1st; 30 day lines.
    const auto april = AttendanceChartLines(s, {false, anna, "Anna"}, QDate(2026, 4, 1));
    ASSERT_TRUE(april);
    // Five heading lines, one line for each day of April and three closing lines.
    ASSERT_EQ(april->size(), 5 + 30 + 3);
    EXPECT_EQ(april->at(1), "Období: 01.04.2026 - 30.04.2026");
    // Only the six hours in April are drawn, but the exact column again holds the whole shift of
    // 8:00.
    EXPECT_EQ(april->at(5), dayLine(1, cells({{1, 24}}), "06:00", "08:00"));
    EXPECT_EQ(april->last(), "celkem: zaokr. 06:00  exact 8:00 hodin.");
}

TEST_F(AttendanceReportsTest, TheChartInAllModeAndWithAnEmptyOwnList) {
    shift(anna, attendanceAt(2, 2, 8, 0), attendanceAt(2, 2, 9, 0));
    shift(bohous, attendanceAt(27, 2, 12, 0), attendanceAt(27, 2, 12, 15));
    shift(bohous, attendanceAt(3, 3, 12, 0), attendanceAt(3, 3, 12, 15));  // another month
    const auto all = AttendanceChartLines(s, {true, admin, ""}, QDate(2026, 2, 1));
    ASSERT_TRUE(all);
    // Two blocks, each with 5 heading lines, the 28 days of February, 3 closing lines and 2 empty
    // ones, 38 in all. The administrator has no shifts and Bohouš's one in March does not count,
    // so there is no third block and no extra hours.
    ASSERT_EQ(all->size(), 2 * (5 + 28 + 3 + 2));
    EXPECT_EQ(all->at(0), "Docházka pro Anna");
    EXPECT_EQ(all->at(38), "Docházka pro Bohouš");
    // The second block starts at 38 and its days 5 lines later, so the 27th is 26 further on. Cell
    // 49 is 12:00 to 12:15.
    EXPECT_EQ(all->at(38 + 5 + 26), dayLine(27, cells({{49, 49}}), "00:15", "00:15"));
    EXPECT_EQ(all->at(37), "");

    // Own mode with an empty list still writes a block with an empty name.
    const auto own = AttendanceChartLines(s, {false, admin, ""}, QDate(2026, 2, 1));
    // Unlike all mode, own mode does not skip a person without shifts.
    ASSERT_TRUE(own);
    EXPECT_EQ(own->first(), "Docházka pro ");
    EXPECT_EQ(own->last(), "celkem: zaokr. 00:00  exact 0:00 hodin.");
}

// Both buttons write to the same Dochazka.txt, so the file has to be read after each press, before
// the next one replaces it.
TEST_F(AttendanceReportsTest, TheWindowsButtonsWriteTheFileForItsMode) {
    shift(admin, attendanceAt(2, 3, 8, 0), attendanceAt(2, 3, 12, 0));
    TfDochazka window(c, nullptr);
    FormDriver d(window);
    AnswerNextModal(ui(), [](FormDriver& e) {
        e.type("Datum1", "01.03.2026");
        e.type("cas1", "00:00:00");
        e.type("Datum2", "31.03.2026");
        e.type("cas2", "23:59:59");
        e.click("OKBtn");
    });
    d.click("TiskBtn");
    const QString path = QDir(t.paths().tempFolder()).filePath("Dochazka.txt");
    QString text = QString::fromUtf8(testing::ReadAll(path));
    EXPECT_TRUE(text.startsWith("Docházka pro Správce\r\nObdobí: 01.03.2026 00:00:00 - 31.03.2026 23:59:59\r\n"));
    // The padded 04:00 shows that the window passed on its own mode; all mode would print 4:00.
    EXPECT_TRUE(text.contains("02.03.2026 08:00 | 02.03.2026 12:00 | 04:00\r\n"));

    AnswerNextModal(ui(), [](FormDriver& e) {
        e.child<QSpinBox>("SpRok")->setValue(2026);
        e.child<QSpinBox>("SpMes")->setValue(3);
        e.click("Button1");
    });
    d.click("GrafBtn");
    text = QString::fromUtf8(testing::ReadAll(path));
    EXPECT_TRUE(text.endsWith("celkem: zaokr. 04:00  exact 4:00 hodin.\r\n"));
    // Each report was opened once after it was written.
    EXPECT_EQ(ui().openedFiles.size(), 2);
}

}  // namespace
}  // namespace karmo
