/*
 * Shows one year as a grid with a row per month and repeating weekday columns, where clicks mark
 * non-working days. The spin box Rok holds the shown year and marked_ holds its marks: loadYear
 * refills both the grid and the set, toggle changes the set, and paintCell derives a cell's look
 * from it. Clicks change memory only; store hands the whole set to StoreNonWorkingYear.
 */
#include "staff/year_calendar_dialog.h"

#include <QFont>
#include <QHeaderView>
#include <QLocale>
#include <QTableWidgetItem>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/session.h"
#include "core/plugin/openers.h"
#include "staff/non_working_days.h"

namespace karmo {

TfYearCalendar::TfYearCalendar(const CommandContext& context, QWidget* parent)
    : UiFormDialog(parent), context_(context) {
    QTableWidget* grid = ui.YearCalGrid;
    grid->setColumnCount(kYearCalendarColumns);
    grid->setRowCount(kYearCalendarRows);
    grid->setFont(QFont(QStringLiteral("Arial"), 8));
    grid->setColumnWidth(0, 55);
    for (int c = 1; c < kYearCalendarColumns; ++c)
        grid->setColumnWidth(c, 18);
    for (int r = 0; r < kYearCalendarRows; ++r)
        grid->setRowHeight(r, 16);
    const QLocale locale;
    // Every cell gets its item here, because the header texts below, loadYear and paintCell use
    // item() without testing for null.
    for (int r = 0; r < kYearCalendarRows; ++r)
        for (int c = 0; c < kYearCalendarColumns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
            // The day names and the month names are fixed: they cannot be selected.
            if (r == 0 || c == 0)
                item->setFlags(Qt::ItemIsEnabled);
            grid->setItem(r, c, item);
        }
    for (int m = 1; m <= 12; ++m)
        grid->item(m, 0)->setText(locale.standaloneMonthName(m));
    // Qt counts weekdays from Monday as 1, so columns 1 and 8 both read Monday and column 7 reads
    // Sunday.
    for (int c = 1; c < kYearCalendarColumns; ++c)
        grid->item(0, c)->setText(locale.dayName((c - 1) % 7 + 1, QLocale::ShortFormat));
    connect(grid, &QTableWidget::cellClicked, this, &TfYearCalendar::toggle);
    connect(ui.Rok, &QSpinBox::valueChanged, this, &TfYearCalendar::loadYear);
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfYearCalendar::store);
    // OK closes the dialog only when store succeeds, while UlozitBtn stores and leaves it open.
    connect(ui.OkBtn, &QPushButton::clicked, this, [this] {
        if (store())
            accept();
    });
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfYearCalendar::helpClicked);
    setEnterKey(EnterKey::Ignored);
    const int current = context_.session.clock.today().year();
    // QSpinBox emits valueChanged only on a real change, so a box already at the current year has
    // to be loaded directly. The connection above must exist before setValue.
    if (ui.Rok->value() == current)
        loadYear(current);
    else
        ui.Rok->setValue(current);  // loads the year
}

int TfYearCalendar::year() const {
    return ui.Rok->value();
}

// The argument must equal the value of Rok, as it does when the signal calls, because paintCell
// and store take the year from the box. The marks are replaced before any cell is painted.
void TfYearCalendar::loadYear(int year) {
    QTableWidget* grid = ui.YearCalGrid;
    // Marks read before a failed read stay; none are lost silently since nothing is stored.
    marked_ = ReadNonWorkingYear(context_.session.db, year).value_or(QSet<QDate>());
    grid->item(0, 0)->setText(QString::number(year));
    // Cells without a day are written as empty text, which clears numbers left from the year shown
    // before.
    for (int r = 1; r < kYearCalendarRows; ++r)
        for (int c = 1; c < kYearCalendarColumns; ++c) {
            const QDate day = YearCalendarDayAt(year, r, c);
            grid->item(r, c)->setText(day.isValid() ? QString::number(day.day()) : QString());
        }
    for (int r = 0; r < kYearCalendarRows; ++r)
        for (int c = 0; c < kYearCalendarColumns; ++c)
            paintCell(r, c);
}

void TfYearCalendar::paintCell(int row, int column) {
    QTableWidgetItem* item = ui.YearCalGrid->item(row, column);
    const QPalette palette = ui.YearCalGrid->palette();
    const QDate day = YearCalendarDayAt(year(), row, column);
    // Decided by the column alone, so the weekday names in row 0 turn blue and bold along with the
    // weekend days.
    const bool weekend = IsWeekendColumn(column);
    item->setForeground(weekend ? QColor(0, 0, 255) : palette.color(QPalette::Text));
    item->setBackground(day.isValid() && marked_.contains(day) ? QColor(255, 0, 0)
                                                               : palette.color(QPalette::Base));
    QFont font = ui.YearCalGrid->font();
    font.setBold(row == 0 || column == 0 || weekend);
    item->setFont(font);
}

QSet<QDate> TfYearCalendar::marked() const {
    return marked_;
}

void TfYearCalendar::toggle(int row, int column) {
    const QDate day = YearCalendarDayAt(year(), row, column);
    if (!day.isValid())
        return;
    // QSet::remove tells whether the day was marked, so one call both tests and clears; only an
    // unmarked day is inserted.
    if (!marked_.remove(day))
        marked_.insert(day);
    paintCell(row, column);
}

bool TfYearCalendar::store() {
    return StoreNonWorkingYear(context_.session, year(), marked_);
}

void TfYearCalendar::helpClicked() {
    ShowHelp(context_.session, 61);
}

KARMO_REGISTER_OPENERS(Subsystem::Staff, {
                                             {QStringLiteral("DnyVolna"),
                                              QStringLiteral("TfYearCalendar"),
                                              Opener::Life::PerUse,
                                              {},
                                              [](CommandContext& c) {
                                                  // The dialog lives for this one call, so marks that
                                                  // were not stored end with it.
                                                  TfYearCalendar calendar(c, c.parent);
                                                  ShowCentredModal(c, calendar);
                                                  return false;
                                              },
                                              {}},
                                         });

}  // namespace karmo
