/*
 * Lets the user pick one day and hands it back as text through the session's CalendarDate. The
 * month buttons, the combo and the spin box all go through setDate, which moves the calendar;
 * showMonthAndYear then copies the calendar's day back to the other controls. The calendar widget
 * thus holds the only copy of the date.
 */
#include "core/dialogs/calendar_dialog.h"

#include <QSignalBlocker>
#include <algorithm>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/routines/routines.h"

namespace karmo {

TfKalendar::TfKalendar(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setEscapeKey(EscapeKey::Ignored);

    connect(ui.PrevMonthBtn, &QPushButton::clicked, this, [this] { setDate(selectedDate().addMonths(-1)); });
    connect(ui.NextMonthBtn, &QPushButton::clicked, this, [this] { setDate(selectedDate().addMonths(1)); });
    connect(ui.MonthCombo, &QComboBox::currentIndexChanged, this, &TfKalendar::monthChosen);
    connect(ui.YearSpin, &QSpinBox::valueChanged, this, &TfKalendar::yearChosen);
    connect(ui.Calendar1, &QCalendarWidget::selectionChanged, this, &TfKalendar::showMonthAndYear);
    // A double click on a day, or Enter in the calendar.
    connect(ui.Calendar1, &QCalendarWidget::activated, this, &TfKalendar::choose);
    connect(ui.OKBtn, &QPushButton::clicked, this, &TfKalendar::choose);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfKalendar::helpClicked);

    setDate(session_.clock.today());
}

// The dialog is reused, so both the last result and the last day are reset first. Only choose()
// writes CalendarDate, so any other way of closing returns the cleared text.
QString TfKalendar::run() {
    session_.CalendarDate.clear();
    setDate(session_.clock.today());
    session_.ui.runModal(*this);
    return session_.CalendarDate;
}

QDate TfKalendar::selectedDate() const {
    return ui.Calendar1->selectedDate();
}

// setSelectedDate emits nothing when the day stays the same, so the controls are refreshed
// explicitly as well.
void TfKalendar::setDate(const QDate& date) {
    ui.Calendar1->setSelectedDate(date);
    ui.Calendar1->setCurrentPage(date.year(), date.month());
    showMonthAndYear();
}

void TfKalendar::showMonthAndYear() {
    const QDate date = selectedDate();
    // Without the blockers, setting the month would call monthChosen while the year control still
    // shows the old value, and setDate would be entered again.
    const QSignalBlocker quietMonth(ui.MonthCombo);
    const QSignalBlocker quietYear(ui.YearSpin);
    ui.MonthCombo->setCurrentIndex(date.month() - 1);
    ui.YearSpin->setValue(date.year());
    ui.DateLabel->setText(date.toString(QStringLiteral("d.M.yyyy")));
}

void TfKalendar::monthChosen(int index) {
    // A combo box reports -1 when it has no current item.
    if (index < 0)
        return;
    const QDate date = selectedDate();
    // From 31 January 2024, index 1 gives month 2 and the day min(31, 29) = 29.
    const int month = index + 1;
    // A day the chosen month does not have becomes its last day.
    setDate(QDate(date.year(), month, std::min(date.day(), DaysInMonth(date.year(), month))));
}

void TfKalendar::yearChosen(int year) {
    const QDate date = selectedDate();
    // 29 February 2024 moved to 2023 becomes 28 February; unclamped, the QDate would be invalid.
    setDate(QDate(year, date.month(), std::min(date.day(), DaysInMonth(year, date.month()))));
}

void TfKalendar::choose() {
    // Stored with leading zeros, "05.03.2024", while the label shows "5.3.2024". It must be set
    // before accept() ends the modal run that run() waits for.
    session_.CalendarDate = selectedDate().toString(QStringLiteral("dd.MM.yyyy"));
    accept();
}

void TfKalendar::helpClicked() {
    ShowHelp(session_, 64);
}

}  // namespace karmo
