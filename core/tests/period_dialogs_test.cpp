/*
 * Checks the stepping of date and time texts, and then the period, calendar and date dialogs as a
 * user would work them. AnswerNextModal queues a function that acts as the user of the next modal
 * window, so it has to be called before run, which returns only when the window is closed. When a
 * dialog opens the calendar, the calendar takes the next answer in the queue while the first one
 * is still at work. The session carries the calendar's caller and the chosen date between the two
 * windows.
 */
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/period_dialog.h"

#include <gtest/gtest.h>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/window_host.h"
#include "testing/fixed_clock.h"
#include "testing/form_driver.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;

// These are compared with the whole message, so they keep the dialogs' exact wording, including
// "casu" without its accent.
const QString kDateMessage = QStringLiteral("Nesprávný formát data (dd.mm.yyyy)");
const QString kTimeMessage = QStringLiteral("Nesprávný formát casu (hh:mm) popř.(hh:mm:ss)");

class PeriodDialogsTest : public ::testing::Test {
  protected:
    Database db;
    testing::ScriptedInteraction ui;
    // Today is the last day of a year, so a single step forward already has to change the day, the
    // month and the year.
    testing::FixedClock clock{QDateTime(QDate(2024, 12, 31), QTime(10, 0, 0))};
    Paths paths{QDir::tempPath()};
    // Members are built in the order of their declaration. The session needs the four above it,
    // and the dialogs need the session, so the order must stay.
    Session session{db, ui, clock, paths};
    SharedDialogs dialogs{session};
};

// An empty text becomes today without the step being added, and a text that is no date comes back
// as it was. Days and months may be given with one digit but come back with two.
TEST(DateStepsTest, DatesMoveByADayAndStartToday) {
    const QDate today(2024, 12, 31);
    struct Case {
        const char* text;
        int days;
        const char* expected;
    };
    const Case cases[] = {
        {"  .  .    ", 1, "31.12.2024"},  // empty: today
        {"31.12.2024", 1, "01.01.2025"}, {"01.03.2024", -1, "29.02.2024"},
        {"1.3.2025", -1, "28.02.2025"},  {"32.01.2024", 1, "32.01.2024"},  // not a date: left alone
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepDateText(c.text, c.days, today), c.expected) << c.text;
}

// The caret picks the unit: 0 and 1 are in the hours, 3 and 4 in the minutes, and any other place,
// the first colon included, moves the seconds. A step carries over, so a minute added to 10:59:30
// gives 11:00:30.
TEST(DateStepsTest, TimesMoveByTheUnitAtTheCaret) {
    const QTime now(8, 15, 42);
    struct Case {
        const char* text;
        int caret;
        int direction;
        const char* expected;
    };
    // The last row holds the two special cases: an empty time becomes the present one without a
    // step, and 25:00:00, being no time, is left alone.
    const Case cases[] = {
        {"10:59:30", 0, 1, "11:59:30"}, {"10:59:30", 1, -1, "09:59:30"},  // hours
        {"10:59:30", 3, 1, "11:00:30"}, {"10:59:30", 4, 1, "11:00:30"},   // minutes
        {"10:59:30", 2, 1, "10:59:31"}, {"10:59:30", 7, 1, "10:59:31"},   // elsewhere seconds
        {"23:59:59", 8, 1, "00:00:00"}, {"00:30:00", 0, -1, "23:30:00"},  // round the clock
        {"  :  :  ", 0, 1, "08:15:42"}, {"25:00:00", 0, 1, "25:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepTimeText(c.text, c.caret, c.direction, now), c.expected) << c.text << " at " << c.caret;
}

TEST_F(PeriodDialogsTest, PeriodStepsConfirmsAndKeepsItsDates) {
    TfObdobi& fObdobi = dialogs.fObdobi();
    // A new one starts on today.
    EXPECT_EQ(fObdobi.edit1(), "31.12.2024");
    EXPECT_EQ(fObdobi.edit2(), "31.12.2024");
    AnswerNextModal(ui, [&](FormDriver& d) {
        auto* edit1 = d.child<QLineEdit>("Edit1");
        EXPECT_EQ(edit1->text(), "31.12.2024");
        d.press("Edit1", Qt::Key_Up);
        EXPECT_EQ(edit1->text(), "01.01.2025");
        d.type("Edit2", "01.12.2024");
        // One day back from 01.12.2024 is 30.11.2024, the end date expected after the run.
        d.click("SpinButton2Down");
        d.click("OKBtn");  // the from date lies after the to date: accepted
    });
    EXPECT_TRUE(fObdobi.run());
    EXPECT_TRUE(fObdobi.confirmed());
    EXPECT_EQ(fObdobi.edit1(), "01.01.2025");
    EXPECT_EQ(fObdobi.edit2(), "30.11.2024");
    EXPECT_TRUE(ui.messages.isEmpty());

    // The next use offers the same period; Storno leaves it unconfirmed.
    AnswerNextModal(ui, [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "01.01.2025");
        d.click("StornoBtn");
    });
    // The first run left the dialog confirmed, so cancelling the second has to take that back,
    // while the dates stay.
    EXPECT_FALSE(fObdobi.run());
    EXPECT_FALSE(fObdobi.confirmed());
    EXPECT_EQ(fObdobi.edit2(), "30.11.2024");
    EXPECT_TRUE(ui.unexpected.isEmpty());
}

TEST_F(PeriodDialogsTest, PeriodReachedTwiceThroughOneHostKeepsItsDates) {
    // Two commands of one main window ask for a period one after the other.
    WindowHost host(nullptr);
    AnswerNextModal(ui, [&](FormDriver& d) {
        d.type("Edit1", "01.06.2024");
        d.type("Edit2", "30.06.2024");
        d.click("OKBtn");
    });
    ASSERT_TRUE(host.dialogs(session).fObdobi().run());
    AnswerNextModal(ui, [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "01.06.2024");
        EXPECT_EQ(d.child<QLineEdit>("Edit2")->text(), "30.06.2024");
        d.click("OKBtn");
    });
    // The dialogs are asked for anew from the host, as a second command would do. They must be the
    // same ones as before, or the dates typed in the first run would be lost.
    TfObdobi& second = host.dialogs(session).fObdobi();
    ASSERT_TRUE(second.run());
    EXPECT_EQ(second.edit1(), "01.06.2024");
    EXPECT_EQ(second.edit2(), "30.06.2024");
    EXPECT_TRUE(ui.unexpected.isEmpty());
}

TEST_F(PeriodDialogsTest, PeriodRefusesInvalidDates) {
    TfObdobi& fObdobi = dialogs.fObdobi();
    // Setting a text from the program does not check it. The 31st of February is found only when
    // OK is pressed.
    fObdobi.setEdit1("31.02.2024");
    fObdobi.setEdit2("01.03.2024");
    AnswerNextModal(ui, [&](FormDriver& d) {
        // A refused OK shows its message and leaves the window open, so the lines below go on
        // typing into the same dialog.
        d.click("OKBtn");
        EXPECT_EQ(ui.messageTexts(), QStringList{kDateMessage});
        EXPECT_FALSE(fObdobi.confirmed());
        d.type("Edit1", "28.02.2024");
        d.type("Edit2", "");  // a blank edit is no date either
        d.click("OKBtn");
        EXPECT_EQ(ui.messages.size(), 2);
        EXPECT_FALSE(fObdobi.confirmed());

        // Leaving a changed edit checks it at once, once.
        auto* edit2 = d.child<QLineEdit>("Edit2");
        // The first FocusOut finds a changed text and gives the third message; the second finds
        // nothing new to check and stays silent. sendEvent returns after the event has been
        // handled, so the count can be read at once.
        d.type("Edit2", "30.02.2024");
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit2, &out);
        QCoreApplication::sendEvent(edit2, &out);
        EXPECT_EQ(ui.messages.size(), 3);

        d.type("Edit2", "01.03.2024");
        d.click("OKBtn");
    });
    EXPECT_TRUE(fObdobi.run());
    EXPECT_EQ(fObdobi.edit1(), "28.02.2024");
    EXPECT_EQ(ui.messageTexts(), QStringList({kDateMessage, kDateMessage, kDateMessage}));
}

TEST_F(PeriodDialogsTest, CalendarButtonsFillThePeriod) {
    TfObdobi& fObdobi = dialogs.fObdobi();
    fObdobi.setEdit1("01.06.2024");
    fObdobi.setEdit2("02.06.2024");
    // Three answers are queued: this one works the period dialog, the second the calendar behind
    // the first button and the third the calendar behind the second button.
    AnswerNextModal(ui, [&](FormDriver& d) {
        d.click("KalendarBtn1");  // the calendar moves a month on and confirms
        // The calendar starts on today, not on the date in the edit: a month on from 31.12.2024 is
        // 31.01.2025, though the edit held 01.06.2024.
        EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "31.01.2025");
        d.click("KalendarBtn2");  // cancelled: nothing changes
        EXPECT_EQ(d.child<QLineEdit>("Edit2")->text(), "02.06.2024");
        d.click("StornoBtn");
    });
    AnswerNextModal(ui, [&](FormDriver& d) {
        // The caller is set before the calendar opens and tells which of the two edits asked for
        // the day.
        EXPECT_EQ(session.CalendarCaller, "fObdobi_1");
        d.click("NextMonthBtn");
        d.click("OKBtn");
    });
    AnswerNextModal(ui, [&](FormDriver& d) {
        EXPECT_EQ(session.CalendarCaller, "fObdobi_2");
        d.click("StornoBtn");
    });
    fObdobi.run();
    // The first calendar left a date here; opening the second cleared it and Storno put nothing in
    // its place.
    EXPECT_TRUE(session.CalendarDate.isEmpty());
    EXPECT_TRUE(ui.unexpected.isEmpty());
}

TEST_F(PeriodDialogsTest, CalendarMovesByMonthAndYearAndClampsTheDay) {
    // On the 31st, a move to a shorter month has to cut the day: 31.1.2024 becomes 29.2.2024 and
    // then 28.2.2025. The cut day is kept, so going back to January gives the 28th and not the
    // 31st.
    clock.set(QDateTime(QDate(2024, 1, 31), QTime(9, 0)));
    TfKalendar& fKalendar = dialogs.fKalendar();
    // A date left over from an earlier use, which must be gone by the time the calendar is shown.
    session.CalendarDate = "01.01.2000";
    AnswerNextModal(ui, [&](FormDriver& d) {
        EXPECT_TRUE(session.CalendarDate.isEmpty());
        auto* label = d.child<QLabel>("DateLabel");
        EXPECT_EQ(label->text(), "31.1.2024");
        d.child<QComboBox>("MonthCombo")->setCurrentIndex(1);  // February of a leap year
        EXPECT_EQ(label->text(), "29.2.2024");
        d.child<QSpinBox>("YearSpin")->setValue(2025);
        EXPECT_EQ(label->text(), "28.2.2025");
        d.click("PrevMonthBtn");
        EXPECT_EQ(label->text(), "28.1.2025");
        EXPECT_EQ(d.child<QComboBox>("MonthCombo")->currentIndex(), 0);  // the combo follows
        d.child<QCalendarWidget>("Calendar1")->setSelectedDate(QDate(2025, 1, 5));
        EXPECT_EQ(label->text(), "5.1.2025");

        d.press(Qt::Key_Escape);  // only Enter closes the calendar from the keyboard
        EXPECT_FALSE(d.closed());
        d.click("OKBtn");
        EXPECT_TRUE(d.closed());
    });
    // The label shows the day without leading zeros, 5.1.2025, but the result has them, as the
    // date edits do.
    EXPECT_EQ(fKalendar.run(), "05.01.2025");
    EXPECT_EQ(session.CalendarDate, "05.01.2025");

    // The next use starts on today again; Storno gives no date.
    AnswerNextModal(ui, [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLabel>("DateLabel")->text(), "31.1.2024");
        d.click("StornoBtn");
    });
    EXPECT_EQ(fKalendar.run(), "");
}

// A new dialog spans the whole of today, from 00:00:00 to 23:59:59.
TEST_F(PeriodDialogsTest, PeriodWithTimesStepsChecksAndKeepsItsValues) {
    TfObcasi& fObcasi = dialogs.fObcasi();
    EXPECT_EQ(fObcasi.datum1(), "31.12.2024");
    EXPECT_EQ(fObcasi.datum2(), "31.12.2024");
    EXPECT_EQ(fObcasi.cas1(), "00:00:00");
    EXPECT_EQ(fObcasi.cas2(), "23:59:59");

    AnswerNextModal(ui, [&](FormDriver& d) {
        auto* cas1 = d.child<QLineEdit>("cas1");
        d.type("cas1", "10:59:30");
        // Position 3 is in the minutes. The caret must stay there after the text is replaced, so
        // that a repeated key press goes on moving the same unit.
        cas1->setCursorPosition(3);
        d.press("cas1", Qt::Key_Up);
        EXPECT_EQ(cas1->text(), "11:00:30");
        EXPECT_EQ(cas1->cursorPosition(), 3);
        auto* cas2 = d.child<QLineEdit>("cas2");
        // With the caret in the hours, 23:59:59 goes round to 00:59:59. The date beside it does
        // not move on to the next day.
        cas2->setCursorPosition(0);
        d.click("SpinButtonCas2Up");
        EXPECT_EQ(cas2->text(), "00:59:59");
        d.type("Datum1", "");
        d.click("SpinButton1Down");  // an empty date becomes today
        d.click("OKBtn");
    });
    EXPECT_TRUE(fObcasi.run());
    EXPECT_EQ(fObcasi.datum1() + " " + fObcasi.cas1(), "31.12.2024 11:00:30");
    // The end now lies before the beginning, 00:59:59 against 11:00:30 on the same day, and is
    // still accepted: the dialog checks each value but not their order.
    EXPECT_EQ(fObcasi.datum2() + " " + fObcasi.cas2(), "31.12.2024 00:59:59");

    // Dates are checked before times; the first refused edit stops the OK.
    AnswerNextModal(ui, [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("cas1")->text(), "11:00:30");
        // Both a time and a date are wrong here, yet the first OK names only the date. The time is
        // named by the second OK, when the date has been put right.
        d.type("cas1", "24:00:00");
        d.type("Datum2", "00.01.2025");
        d.click("OKBtn");
        d.type("Datum2", "01.01.2025");
        d.click("OKBtn");
        d.click("StornoBtn");
    });
    EXPECT_FALSE(fObcasi.run());
    EXPECT_EQ(ui.messageTexts(), QStringList({kDateMessage, kTimeMessage}));
    // Storno does not undo what was typed; it only leaves the dialog unconfirmed, so the values
    // may be read but not taken as an answer.
    EXPECT_EQ(fObcasi.datum2(), "01.01.2025");
}

TEST_F(PeriodDialogsTest, DateDialogConfirmsDateAndTimeWithoutABlank) {
    TfDatum fDatum(session, dialogs.fKalendar());
    fDatum.setWindowTitle("Datum návštěvy");
    fDatum.setDatum("05.03.2024");
    // There is no hour 25, so OK is refused with two messages, first the common one for time edits
    // and then this dialog's own about hh:mm.
    fDatum.setCas("25:00");
    AnswerNextModal(ui, [&](FormDriver& d) {
        d.click("OKBtn");  // refused, stays open
        EXPECT_EQ(ui.messageTexts(), QStringList({kTimeMessage, "Neplatný formát času (hh:mm)"}));
        EXPECT_FALSE(fDatum.confirmed());
        d.type("cas", "09:30");
        d.click("OKBtn");
    });
    EXPECT_TRUE(fDatum.run());
    EXPECT_EQ(fDatum.datum(), "05.03.2024");
    EXPECT_EQ(fDatum.cas(), "09:30");
    EXPECT_EQ(fDatum.dateTime(), QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
}

// The same object is run twice, so a result left over from the first run would show as a wrong
// date in the second.
TEST_F(PeriodDialogsTest, DateDialogAnswersOnlyThroughItself) {
    // Two runs of one dialog, confirmed with Enter: each gives what was typed in it.
    TfDatum fDatum(session, dialogs.fKalendar());
    const struct {
        const char* date;
        const char* time;
        QDateTime at;
    } cases[] = {
        {"01.02.2024", "07:05", QDateTime(QDate(2024, 2, 1), QTime(7, 5))},
        {"29.02.2024", "23:59", QDateTime(QDate(2024, 2, 29), QTime(23, 59))},
    };
    for (const auto& c : cases) {
        AnswerNextModal(ui, [&](FormDriver& d) {
            d.type("Datum", c.date);
            d.type("cas", c.time);
            // Enter in the time edit does the same as a click on OK.
            d.press("cas", Qt::Key_Return);
        });
        ASSERT_TRUE(fDatum.run()) << c.date;
        EXPECT_EQ(fDatum.dateTime(), c.at) << c.date;
    }
    // A blank time is none.
    fDatum.setCas("  :  ");
    // The date is still the valid one from the last run, but without a time the two make no
    // moment, and the result is an invalid QDateTime.
    EXPECT_FALSE(fDatum.dateTime().isValid());
}

TEST_F(PeriodDialogsTest, DateDialogStornoIsNotConfirmedAndTakesACalendarDay) {
    TfDatum fDatum(session, dialogs.fKalendar());
    fDatum.setDatum("01.01.2024");
    fDatum.setCas("08:00");
    // A name left by another dialog. This dialog's button has to clear it, or the chosen day would
    // seem to be meant for that dialog.
    session.CalendarCaller = "fObdobi_1";
    AnswerNextModal(ui, [&](FormDriver& d) {
        d.click("KalendarBtn");
        // The calendar opened on today and was confirmed unmoved, so the day comes from the clock
        // and not from the 01.01.2024 set above.
        EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "31.12.2024");
        d.click("StornoBtn");
    });
    AnswerNextModal(ui, [&](FormDriver& d) {
        EXPECT_TRUE(session.CalendarCaller.isEmpty());
        d.click("OKBtn");
    });
    EXPECT_FALSE(fDatum.run());
    EXPECT_FALSE(fDatum.confirmed());
    // The day was written into the edit when the calendar closed, and the later Storno does not
    // take it back.
    EXPECT_EQ(fDatum.datum(), "31.12.2024");
}

}  // namespace
}  // namespace karmo
