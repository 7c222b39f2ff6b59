#include "core/dialogs/period_dialogs.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "core/dialogs/calendar_dialog.h"
#include "core/db/database.h"
#include "core/dialogs/date_dialog.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/dialogs/shared_dialogs.h"
#include "testing/fixed_clock.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

const QString kDateMessage = QStringLiteral("Nesprávný formát data (dd.mm.yyyy)");
const QString kTimeMessage = QStringLiteral("Nesprávný formát casu (hh:mm) popř.(hh:mm:ss)");

template <class T>
T* child(QDialog& dialog, const char* name) {
    T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void click(QDialog& dialog, const char* name) {
    child<QAbstractButton>(dialog, name)->click();
}

void sendKey(QWidget* widget, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

class PeriodDialogsTest : public ::testing::Test {
  protected:
    Database db;
    testing::ScriptedInteraction ui;
    testing::FixedClock clock{QDateTime(QDate(2024, 12, 31), QTime(10, 0, 0))};
    Paths paths{QDir::tempPath()};
    Session session{db, ui, clock, paths};
    SharedDialogs dialogs{session};
};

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

TEST(DateStepsTest, TimesMoveByTheUnitAtTheCaret) {
    const QTime now(8, 15, 42);
    struct Case {
        const char* text;
        int caret;
        int direction;
        const char* expected;
    };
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
    EXPECT_EQ(fObdobi.edit1(), "  .  .    ");
    ui.modalRuns.push_back([&](QDialog& d) {
        auto* edit1 = child<QLineEdit>(d, "Edit1");
        sendKey(edit1, Qt::Key_Up);
        EXPECT_EQ(edit1->text(), "31.12.2024");
        sendKey(edit1, Qt::Key_Up);
        EXPECT_EQ(edit1->text(), "01.01.2025");
        child<QLineEdit>(d, "Edit2")->setText("01.12.2024");
        click(d, "SpinButton2Down");
        click(d, "OKBtn");  // the from date lies after the to date: accepted
        return d.result();
    });
    EXPECT_TRUE(fObdobi.run());
    EXPECT_TRUE(fObdobi.confirmed());
    EXPECT_EQ(fObdobi.edit1(), "01.01.2025");
    EXPECT_EQ(fObdobi.edit2(), "30.11.2024");
    EXPECT_TRUE(ui.messages.isEmpty());

    // The next use offers the same period; Storno leaves it unconfirmed.
    ui.modalRuns.push_back([&](QDialog& d) {
        EXPECT_EQ(child<QLineEdit>(d, "Edit1")->text(), "01.01.2025");
        click(d, "StornoBtn");
        return d.result();
    });
    EXPECT_FALSE(fObdobi.run());
    EXPECT_FALSE(fObdobi.confirmed());
    EXPECT_EQ(fObdobi.edit2(), "30.11.2024");
    EXPECT_TRUE(ui.unexpected.isEmpty());
}

TEST_F(PeriodDialogsTest, PeriodRefusesInvalidDates) {
    TfObdobi& fObdobi = dialogs.fObdobi();
    fObdobi.setEdit1("31.02.2024");
    fObdobi.setEdit2("01.03.2024");
    ui.modalRuns.push_back([&](QDialog& d) {
        click(d, "OKBtn");
        EXPECT_EQ(ui.messageTexts(), QStringList{kDateMessage});
        EXPECT_FALSE(fObdobi.confirmed());
        child<QLineEdit>(d, "Edit1")->setText("28.02.2024");
        child<QLineEdit>(d, "Edit2")->clear();  // a blank edit is no date either
        click(d, "OKBtn");
        EXPECT_EQ(ui.messages.size(), 2);
        EXPECT_FALSE(fObdobi.confirmed());

        // Leaving a changed edit checks it at once, once.
        auto* edit2 = child<QLineEdit>(d, "Edit2");
        edit2->setText("30.02.2024");
        edit2->setModified(true);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit2, &out);
        QCoreApplication::sendEvent(edit2, &out);
        EXPECT_EQ(ui.messages.size(), 3);

        edit2->setText("01.03.2024");
        click(d, "OKBtn");
        return d.result();
    });
    EXPECT_TRUE(fObdobi.run());
    EXPECT_EQ(fObdobi.edit1(), "28.02.2024");
    EXPECT_EQ(ui.messageTexts(), QStringList({kDateMessage, kDateMessage, kDateMessage}));
}

TEST_F(PeriodDialogsTest, CalendarButtonsFillThePeriod) {
    TfObdobi& fObdobi = dialogs.fObdobi();
    fObdobi.setEdit1("01.06.2024");
    fObdobi.setEdit2("02.06.2024");
    ui.modalRuns.push_back([&](QDialog& d) {
        click(d, "KalendarBtn1");  // the calendar moves a month on and confirms
        EXPECT_EQ(child<QLineEdit>(d, "Edit1")->text(), "31.01.2025");
        click(d, "KalendarBtn2");  // cancelled: nothing changes
        EXPECT_EQ(child<QLineEdit>(d, "Edit2")->text(), "02.06.2024");
        click(d, "StornoBtn");
        return d.result();
    });
    ui.modalRuns.push_back([&](QDialog& d) {
        EXPECT_EQ(session.CalendarCaller, "fObdobi_1");
        click(d, "NextMonthBtn");
        click(d, "OKBtn");
        return d.result();
    });
    ui.modalRuns.push_back([&](QDialog& d) {
        EXPECT_EQ(session.CalendarCaller, "fObdobi_2");
        click(d, "StornoBtn");
        return d.result();
    });
    fObdobi.run();
    EXPECT_TRUE(session.CalendarDate.isEmpty());
    EXPECT_TRUE(ui.unexpected.isEmpty());
}

TEST_F(PeriodDialogsTest, CalendarMovesByMonthAndYearAndClampsTheDay) {
    clock.set(QDateTime(QDate(2024, 1, 31), QTime(9, 0)));
    TfKalendar& fKalendar = dialogs.fKalendar();
    session.CalendarDate = "01.01.2000";
    ui.modalRuns.push_back([&](QDialog& d) {
        EXPECT_TRUE(session.CalendarDate.isEmpty());
        auto* label = child<QLabel>(d, "DateLabel");
        EXPECT_EQ(label->text(), "31.1.2024");
        child<QComboBox>(d, "MonthCombo")->setCurrentIndex(1);  // February of a leap year
        EXPECT_EQ(label->text(), "29.2.2024");
        child<QSpinBox>(d, "YearSpin")->setValue(2025);
        EXPECT_EQ(label->text(), "28.2.2025");
        click(d, "PrevMonthBtn");
        EXPECT_EQ(label->text(), "28.1.2025");
        EXPECT_EQ(child<QComboBox>(d, "MonthCombo")->currentIndex(), 0);  // the combo follows
        child<QCalendarWidget>(d, "Calendar1")->setSelectedDate(QDate(2025, 1, 5));
        EXPECT_EQ(label->text(), "5.1.2025");

        bool closed = false;
        QObject::connect(&d, &QDialog::finished, [&] { closed = true; });
        sendKey(&d, Qt::Key_Escape);  // only Enter closes the calendar from the keyboard
        EXPECT_FALSE(closed);
        click(d, "OKBtn");
        EXPECT_TRUE(closed);
        return d.result();
    });
    EXPECT_EQ(fKalendar.run(), "05.01.2025");
    EXPECT_EQ(session.CalendarDate, "05.01.2025");

    // The next use starts on today again; Storno gives no date.
    ui.modalRuns.push_back([&](QDialog& d) {
        EXPECT_EQ(child<QLabel>(d, "DateLabel")->text(), "31.1.2024");
        click(d, "StornoBtn");
        return d.result();
    });
    EXPECT_EQ(fKalendar.run(), "");
}

TEST_F(PeriodDialogsTest, PeriodWithTimesStepsChecksAndKeepsItsValues) {
    TfObcasi& fObcasi = dialogs.fObcasi();
    EXPECT_EQ(fObcasi.datum1(), "31.12.2024");
    EXPECT_EQ(fObcasi.datum2(), "31.12.2024");
    EXPECT_EQ(fObcasi.cas1(), "00:00:00");
    EXPECT_EQ(fObcasi.cas2(), "23:59:59");

    ui.modalRuns.push_back([&](QDialog& d) {
        auto* cas1 = child<QLineEdit>(d, "cas1");
        cas1->setText("10:59:30");
        cas1->setCursorPosition(3);
        sendKey(cas1, Qt::Key_Up);
        EXPECT_EQ(cas1->text(), "11:00:30");
        EXPECT_EQ(cas1->cursorPosition(), 3);
        auto* cas2 = child<QLineEdit>(d, "cas2");
        cas2->setCursorPosition(0);
        click(d, "SpinButtonCas2Up");
        EXPECT_EQ(cas2->text(), "00:59:59");
        child<QLineEdit>(d, "Datum1")->clear();
        click(d, "SpinButton1Down");  // an empty date becomes today
        click(d, "OKBtn");
        return d.result();
    });
    EXPECT_TRUE(fObcasi.run());
    EXPECT_EQ(fObcasi.datum1() + " " + fObcasi.cas1(), "31.12.2024 11:00:30");
    EXPECT_EQ(fObcasi.datum2() + " " + fObcasi.cas2(), "31.12.2024 00:59:59");

    // Dates are checked before times; the first refused edit stops the OK.
    ui.modalRuns.push_back([&](QDialog& d) {
        EXPECT_EQ(child<QLineEdit>(d, "cas1")->text(), "11:00:30");
        child<QLineEdit>(d, "cas1")->setText("24:00:00");
        child<QLineEdit>(d, "Datum2")->setText("00.01.2025");
        click(d, "OKBtn");
        child<QLineEdit>(d, "Datum2")->setText("01.01.2025");
        click(d, "OKBtn");
        click(d, "StornoBtn");
        return d.result();
    });
    EXPECT_FALSE(fObcasi.run());
    EXPECT_EQ(ui.messageTexts(), QStringList({kDateMessage, kTimeMessage}));
    EXPECT_EQ(fObcasi.datum2(), "01.01.2025");
}

TEST_F(PeriodDialogsTest, DateDialogConfirmsDateAndTimeWithoutABlank) {
    TfDatum fDatum(session, dialogs.fKalendar());
    fDatum.setWindowTitle("Datum návštěvy");
    fDatum.setDatum("05.03.2024");
    fDatum.setCas("25:00");
    session.DialogText = "05.03.202400:00";
    session.DialogId = 7;
    ui.modalRuns.push_back([&](QDialog& d) {
        EXPECT_EQ(session.DialogId, 0);
        click(d, "OKBtn");  // refused, stays open
        EXPECT_EQ(ui.messageTexts(), QStringList({kTimeMessage, "Neplatný formát času (hh:mm)"}));
        EXPECT_FALSE(fDatum.confirmed());
        child<QLineEdit>(d, "cas")->setText("09:30");
        click(d, "OKBtn");
        return d.result();
    });
    EXPECT_TRUE(fDatum.run());
    EXPECT_EQ(session.DialogText, "05.03.202409:30");
    EXPECT_EQ(session.DialogId, 1);
}

TEST_F(PeriodDialogsTest, DateDialogStornoKeepsTheCallersTextAndTakesACalendarDay) {
    TfDatum fDatum(session, dialogs.fKalendar());
    fDatum.setDatum("01.01.2024");
    fDatum.setCas("08:00");
    session.DialogText = "01.01.202408:00";
    session.CalendarCaller = "fObdobi_1";
    ui.modalRuns.push_back([&](QDialog& d) {
        click(d, "KalendarBtn");
        EXPECT_EQ(child<QLineEdit>(d, "Datum")->text(), "31.12.2024");
        click(d, "StornoBtn");
        return d.result();
    });
    ui.modalRuns.push_back([&](QDialog& d) {
        EXPECT_TRUE(session.CalendarCaller.isEmpty());
        click(d, "OKBtn");
        return d.result();
    });
    EXPECT_FALSE(fDatum.run());
    EXPECT_EQ(session.DialogId, 0);
    EXPECT_EQ(session.DialogText, "01.01.202408:00");
    EXPECT_EQ(fDatum.datum(), "31.12.2024");
}

}  // namespace
}  // namespace karmo
