#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include "core/base/form_dialog.h"
#include "core/dialogs/ui_period_dialog.h"
#include "core/dialogs/ui_period_times_dialog.h"

class QAbstractButton;
class QLineEdit;

namespace karmo {

class Clock;
class Interaction;
class Session;
class TfKalendar;

// ---- Date and time edits ----------------------------------------------------------------------
// Dates are typed into the mask "dd.mm.yyyy", times into "hh:mm:ss" or "hh:mm". The spin buttons
// beside a date edit and the Up and Down keys in it move the date by a day; in a time edit they
// move the time by the unit the caret stands in.

// One day after (days = 1) or before (days = -1) the date of the text, as "dd.mm.yyyy"; today when
// the text holds no digit; the text unchanged when it is not a date.
QString StepDateText(const QString& text, int days, const QDate& today);
// The time of the text moved by `direction` (1 or -1) hours with the caret before position 2,
// minutes with the caret at 3 or 4, otherwise seconds, as "hh:mm:ss"; past midnight it goes round
// the clock. The current time when the text holds no digit; the text unchanged when it is not a
// time.
QString StepTimeText(const QString& text, int caret, int direction, const QTime& now);

// Makes a line edit of a form the masked date edit "dd.mm.yyyy".
void ConfigureDateEdit(QLineEdit* edit);
// Makes a line edit of a form a masked time edit, "hh:mm:ss" with seconds, else "hh:mm" whose
// first hour digit may stay blank.
void ConfigureTimeEdit(QLineEdit* edit, bool seconds);
// The text of a masked edit with its blank positions as blanks ("  .  .    " when empty), as
// the date and time routines read it.
QString MaskedEditText(const QLineEdit* edit);
// The spin buttons beside an edit are two small stacked arrow buttons the form lays out, named
// after their box: SpinButton1Up and SpinButton1Down in SpinButton1 (see period_dialog.ui).
//
// The Up and Down keys in the edit and the two buttons step its date by a day.
void AttachDateSteps(QLineEdit* edit, QAbstractButton* up, QAbstractButton* down, const Clock& clock);
// The Up and Down keys in the edit and the two buttons step its time by the unit at the caret;
// the caret and the selection stay where they were.
void AttachTimeSteps(QLineEdit* edit, QAbstractButton* up, QAbstractButton* down, const Clock& clock);
// Leaving the edit after a change checks its text with `validate` (ValidateDateText or
// ValidateTimeText), which shows its own message; a refused text takes the focus back.
void AttachExitValidation(QLineEdit* edit, Interaction& ui, bool (*validate)(Interaction&, const QString&));

// ---- TfObdobi: a period of two dates --------------------------------------------------------
// Long-lived: its dates stay from one use to the next, so the next report offers the last period.
// The calendar buttons write the chosen day into their edit. Enter is OK wherever the focus is,
// Esc Storno.
class TfObdobi : public UiFormDialog<Ui::TfObdobi> {
    Q_OBJECT

  public:
    TfObdobi(Session& session, TfKalendar& calendar, QWidget* parent = nullptr);

    // Shows the dialog modally; true (and confirmed()) after an OK with two valid dates. The order
    // of the two dates is not checked.
    bool run();
    bool confirmed() const { return confirmed_; }

    QString edit1() const;  // from date, "dd.mm.yyyy"
    QString edit2() const;  // to date
    void setEdit1(const QString& date);
    void setEdit2(const QString& date);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void okClicked();
    void pickDate(QLineEdit* edit, const QString& caller);

    Session& session_;
    TfKalendar& calendar_;
    bool confirmed_ = false;
};

// ---- TfObcasi: a period of two dates with times ----------------------------------------------
// Long-lived like TfObdobi; created with today 00:00:00 to today 23:59:59. Callers build the
// bounds as date + " " + time. Enter and Esc as in TfObdobi.
class TfObcasi : public UiFormDialog<Ui::TfObcasi> {
    Q_OBJECT

  public:
    TfObcasi(Session& session, TfKalendar& calendar, QWidget* parent = nullptr);

    // Shows the dialog modally; true (and confirmed()) after an OK with valid dates and times.
    bool run();
    bool confirmed() const { return confirmed_; }

    QString datum1() const;  // "dd.mm.yyyy"
    QString cas1() const;    // "hh:mm:ss"
    QString datum2() const;
    QString cas2() const;
    void setDatum1(const QString& date);
    void setCas1(const QString& time);
    void setDatum2(const QString& date);
    void setCas2(const QString& time);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void okClicked();
    void pickDate(QLineEdit* edit);

    Session& session_;
    TfKalendar& calendar_;
    bool confirmed_ = false;
};

}  // namespace karmo
