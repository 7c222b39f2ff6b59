#pragma once

#include <QSet>

#include "core/base/form_dialog.h"
#include "core/plugin/commands.h"
#include "staff/ui_year_calendar_dialog.h"

namespace karmo {

// The year calendar TfYearCalendar ("Kalendář"): the practice's non-working days of one year,
// marked red with a click and stored with "Uložit" or "OK".
class TfYearCalendar : public UiFormDialog<Ui::TfYearCalendar> {
    Q_OBJECT

  public:
    TfYearCalendar(const CommandContext& context, QWidget* parent);

    // Loads `year` into the grid (unsaved marks of the shown year are dropped).
    void loadYear(int year);
    int year() const;
    // The marked days of the shown year.
    QSet<QDate> marked() const;
    // Switches the mark of a cell; a cell without a day does nothing.
    void toggle(int row, int column);
    bool store();

  private:
    void paintCell(int row, int column);
    void helpClicked();

    CommandContext context_;
    QSet<QDate> marked_;
};

}  // namespace karmo
