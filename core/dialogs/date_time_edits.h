#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

class QAbstractButton;
class QLineEdit;

namespace karmo {

class Clock;
class Interaction;

// ---- Date and time edits ----------------------------------------------------------------------
// Dates are typed into the mask "dd.mm.yyyy", times into "hh:mm:ss" or "hh:mm". The spin buttons
// beside a date edit and the Up and Down keys in it move the date by a day; in a time edit they
// move the time by the unit the caret stands in.

// A date as the masked date edit holds it, "dd.mm.yyyy".
QString DateEditText(const QDate& date);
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
// The moment a masked date edit and a masked time edit hold, each text checked by ValidateDateText
// or ValidateTimeText (which show their own message); nothing when one is refused, which then
// takes the focus.
std::optional<QDateTime> ValidatedDateTime(Interaction& ui, QLineEdit* date, QLineEdit* time);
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
// A date edit and a time edit ("hh:mm") of a form together: masked, stepped by their spin buttons
// and keys, checked on leaving.
void AttachDateTimeEdits(QLineEdit* date, QAbstractButton* dateUp, QAbstractButton* dateDown, QLineEdit* time,
                         QAbstractButton* timeUp, QAbstractButton* timeDown, const Clock& clock,
                         Interaction& ui);

}  // namespace karmo
