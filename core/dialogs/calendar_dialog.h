#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QComboBox;
class QLabel;
class QSpinBox;

namespace karmo {

class Session;

// The long-lived month calendar. Its callers clear session.CalendarCaller (TfObdobi sets its
// own), run it and take session.CalendarDate when it is not empty.
class TfKalendar : public QDialog {
    Q_OBJECT

  public:
    explicit TfKalendar(Session& session, QWidget* parent = nullptr);

    // Shows the calendar on today's date and returns session.CalendarDate: the chosen day as
    // "dd.mm.yyyy", empty after Storno.
    QString run();

    // The day the calendar stands on.
    QDate selectedDate() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setDate(const QDate& date);
    void showMonthAndYear();
    void monthChosen(int index);
    void yearChosen(int year);
    void choose();
    void helpClicked();

    Session& session_;
    QCalendarWidget* Calendar1_;
    QComboBox* MonthCombo_;
    QSpinBox* YearSpin_;
    QLabel* DateLabel_;
};

}  // namespace karmo
