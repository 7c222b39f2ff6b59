/*
 * Checks the workplaces from their table up to the two dialogs that use them. The first case saves
 * and reads the table directly, the second drives the editor by keys and clicks and then looks at
 * the table, the session, the booking dialog and the main window, and the third runs the day view
 * twice. A modal dialog is answered by a handler pushed onto ui().modalRuns, so the push has to
 * come before the step that opens the dialog.
 */
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include "booking/appointment_dialog.h"
#include "booking/order_calendar_dialog.h"
#include "booking/workplaces.h"
#include "booking/workplaces_dialog.h"
#include "core/base/colours.h"
#include "core/grid/rows_model.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

class WorkplacesTest : public ::testing::Test, protected testing::PracticeFixture {};

TEST_F(WorkplacesTest, TheTenWorkplacesAreReadBackInOrderAndTheColoursReloaded) {
    // Names and colours run against the positions, so a mix-up of the two would show: position 1
    // holds "místnost 10" with 10000, position 10 holds "místnost 1" with 1000.
    QList<Workplace> list;
    for (int i = 10; i >= 1; --i)
        list << Workplace{QStringLiteral("místnost %1").arg(i), i * 1000};
    ASSERT_TRUE(StoreWorkplaces(s, list));
    EXPECT_EQ(ReadWorkplaces(db()), list);
    // The session's colours are indexed by workplace number from 1, while the list starts at 0.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(s.WorkplaceColours[i], (11 - i) * 1000);
    // A second save replaces them; nothing is left of the first.
    list.first().name = "Ordinace";
    ASSERT_TRUE(StoreWorkplaces(s, list));
    EXPECT_EQ(ReadWorkplaces(db())->first().name, "Ordinace");
    EXPECT_EQ(value("SELECT COUNT(*) FROM pracoviste").toInt(), 10);
}

TEST_F(WorkplacesTest, TheEditorSavesNamesAndColoursIntoTheBookingDialogAndTheBook) {
    TfOrder booking(c, nullptr);
    TfPracoviste editor(c, &booking);
    testing::FormDriver d(editor);
    // An empty table: the preset names in the window-text colour.
    EXPECT_EQ(d.child<QLineEdit>("Edit3")->text(), "Edit3");
    d.type("Edit1", "Ordinace");
    d.child<QLineEdit>("Edit2")->setFocus();
    ui().modalRuns.push_back([](QDialog& dialog) {
        auto* colours = qobject_cast<QColorDialog*>(&dialog);
        // The stored value has blue in its highest byte: red 0, green 128 and blue 255 become
        // 0xFF8000, the value expected for Edit2 below.
        colours->setCurrentColor(QColor(0, 128, 255));
        dialog.accept();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(d.press("Edit2", Qt::Key_C, Qt::AltModifier));
    // Alt+C on a button opens nothing.
    d.child<QPushButton>("UlozitBtn")->setFocus();
    d.press("UlozitBtn", Qt::Key_C, Qt::AltModifier);
    d.click("UlozitBtn");
    const auto stored = ReadWorkplaces(db());
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 10);
    // Only the name of Edit1 was changed, so its colour is saved as the window-text value it
    // started with.
    EXPECT_EQ((*stored)[0], (Workplace{"Ordinace", kWindowTextColourValue}));
    EXPECT_EQ((*stored)[1], (Workplace{"Edit2", 0xFF8000}));
    EXPECT_EQ((*stored)[9].name, "Edit10");
    EXPECT_EQ(s.WorkplaceColours[2], 0xFF8000);
    EXPECT_EQ(booking.findChild<QRadioButton*>("prac1")->text(), "Ordinace");
    EXPECT_EQ(main.count("refreshAppointments"), 1);
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_TRUE(ui().modalRuns.empty());
}

TEST_F(WorkplacesTest, TheDayViewShowsADayByWorkplaceAndGivesItBack) {
    auto add = [&](int h, int workplace, const QString& text, int dayOffset = 0) {
        db().execute(Sql("INSERT INTO schedule (datum, nacas, pracoviste, text) VALUES (:d, 1, :p, :t)")
                         .bind("d", QDateTime(QDate(2026, 3, 15).addDays(dayOffset), QTime(h, 0)))
                         .bind("p", workplace)
                         .bind("t", text));
    };
    // Inserted out of workplace order on purpose: the view has to give a, b, c for workplaces 1,
    // 2, 3, although b comes first here and c has the earliest time.
    add(9, 2, "b");
    add(8, 3, "c");
    add(10, 1, "a");
    // Lies on 16 March, so it is missing from the first three rows and is the only row after the
    // step forward.
    add(8, 1, "zítra", 1);
    TfOrderKalendar view(c, nullptr);
    ui().modalRuns.push_back([&](QDialog& dialog) {
        testing::FormDriver d(dialog);
        EXPECT_EQ(view.model()->rowCount(), 3);
        EXPECT_EQ(view.model()->cellText(0, 2), "a");
        EXPECT_EQ(view.model()->cellText(2, 0), "08:00");
        EXPECT_EQ(view.model()->data(view.model()->index(1, 2), Qt::ForegroundRole).value<QColor>(),
                  QColor(Qt::red));
        d.click("SpinButton1Up");
        EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "16.03.2026");
        EXPECT_EQ(view.model()->rowCount(), 1);
        d.press(Qt::Key_Return);
        return dialog.result();
    });
    // Return gives the day reached inside the dialog, not the one it opened with.
    EXPECT_EQ(view.run(), QDate(2026, 3, 16));
    ui().modalRuns.push_back([&](QDialog& dialog) {
        testing::FormDriver d(dialog);
        d.press(Qt::Key_Escape);
        return dialog.result();
    });
    // The same view object runs again; Escape must give nothing even though the run before it gave
    // a day.
    EXPECT_FALSE(view.run());
    // Workplaces past 5 and the cash desk in the grid's own colour.
    for (int w : {6, 10, 11})
        EXPECT_FALSE(OrderCalendarColour(w)) << w;
}

}  // namespace
}  // namespace karmo
