#pragma once

#include <QDate>

#include "core/base/form_dialog.h"
#include "core/dialogs/ui_calendar_dialog.h"

namespace karmo {

class Session;

// The long-lived month calendar. Its callers clear session.CalendarCaller (TfObdobi sets its
// own), run it and take session.CalendarDate when it is not empty. Enter (OK, or in the calendar
// itself) chooses the day; Esc does nothing.
class TfKalendar : public UiFormDialog<Ui::TfKalendar> {
    Q_OBJECT

  public:
    explicit TfKalendar(Session& session, QWidget* parent = nullptr);

    // Shows the calendar on today's date and returns session.CalendarDate: the chosen day as
    // "dd.mm.yyyy", empty after Storno.
    QString run();

    // The day the calendar stands on.
    QDate selectedDate() const;

  private:
    void setDate(const QDate& date);
    void showMonthAndYear();
    void monthChosen(int index);
    void yearChosen(int year);
    void choose();
    void helpClicked();

    Session& session_;
};

}  // namespace karmo
