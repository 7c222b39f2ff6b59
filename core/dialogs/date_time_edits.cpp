/*
 * Gives plain line edits the masks, stepping and exit checks of date and time fields. The Attach
 * functions hang small event filters on an edit and connect its buttons to the same step function;
 * that function reads the masked text, lets StepDateText or StepTimeText compute the new one and
 * writes it back. The modified flag of the edit links stepping with validation: a step sets it,
 * and leaving the edit checks the text only while it is set.
 */
#include "core/dialogs/date_time_edits.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kTimeFormat = QStringLiteral("hh:mm:ss");

// Tells a blank masked edit from a filled one. An empty date reads as "  .  .    ", separators
// included, so a test for an empty string would not do.
bool holdsDigit(const QString& text) {
    for (const QChar ch : text) {
        if (ch >= u'0' && ch <= u'9')
            return true;
    }
    return false;
}

// Up and Down in the edit call `step` with 1 or -1.
class UpDownKeys : public QObject {
  public:
    // The edit becomes the parent, so the filter is deleted with it and the callers need not keep
    // the pointer.
    UpDownKeys(QLineEdit* edit, std::function<void(int)> step) : QObject(edit), step_(std::move(step)) {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        // Arrows with Ctrl, Alt or Shift stay with the edit. The keypad modifier is not in the
        // list, so keypad arrows step too.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
            return false;
        if (key->key() == Qt::Key_Up) {
            step_(1);
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            step_(-1);
            return true;
        }
        return false;
    }

  private:
    std::function<void(int)> step_;
};

// Checks the text once per change when the focus leaves the edit. Like UpDownKeys it belongs to
// the edit.
class ExitValidation : public QObject {
  public:
    ExitValidation(QLineEdit* edit, Interaction& ui, bool (*validate)(Interaction&, const QString&))
        : QObject(edit), edit_(edit), ui_(ui), validate_(validate) {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::FocusOut)
            return false;
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Switching to another window or opening a menu is no leaving of the edit.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !edit_->isModified())
            return false;
        // Cleared before the validator runs, because its message can move the focus again and the
        // same text would otherwise be checked twice.
        edit_->setModified(false);
        if (!validate_(ui_, MaskedEditText(edit_))) {
            QLineEdit* edit = edit_;
            // The focus change is still under way here, so taking the focus back waits for the
            // next turn of the event loop. With the edit as context, the call is dropped if the
            // edit is gone by then.
            QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
        }
        return false;
    }

  private:
    QLineEdit* edit_;
    Interaction& ui_;
    bool (*validate_)(Interaction&, const QString&);
};

}  // namespace

// ---- Date and time edits ----------------------------------------------------------------------

QString DateEditText(const QDate& date) {
    return date.toString(kDateFormat);
}

QString StepDateText(const QString& text, int days, const QDate& today) {
    if (!holdsDigit(text))
        return today.toString(kDateFormat);
    const QDate date = DateFromText(text);
    if (!date.isValid())
        return text;
    // addDays carries over months and years: 31.12.2024 with days = 1 gives "01.01.2025".
    return date.addDays(days).toString(kDateFormat);
}

QString StepTimeText(const QString& text, int caret, int direction, const QTime& now) {
    if (!holdsDigit(text))
        return now.toString(kTimeFormat);
    const QTime time = TimeFromText(text);
    if (!time.isValid())
        return text;
    // Carets 0 and 1 mean hours, 3 and 4 minutes, and the rest, 2 and 5 included, seconds.
    // "23:30:00" with the caret at 1 and direction 1 gives "00:30:00", as addSecs wraps at
    // midnight.
    const int unit = caret < 2 ? 3600 : (caret == 3 || caret == 4) ? 60 : 1;
    return time.addSecs(direction * unit).toString(kTimeFormat);
}

void ConfigureDateEdit(QLineEdit* edit) {
    // In a Qt mask 0 permits a digit and 9 requires one, so a date may be left partly or wholly
    // blank and its validity is left to the validators.
    edit->setInputMask(QStringLiteral("00.00.0000;_"));
}

void ConfigureTimeEdit(QLineEdit* edit, bool seconds) {
    edit->setInputMask(seconds ? QStringLiteral("99:99:99;_") : QStringLiteral("09:99;_"));
}

QString MaskedEditText(const QLineEdit* edit) {
    // text() would drop the blank positions and shift the rest; displayText keeps each digit in
    // its column, so "1_.05.2024" becomes "1 .05.2024".
    QString text = edit->displayText();
    text.replace(QChar(u'_'), QChar(u' '));
    return text;
}

std::optional<QDateTime> ValidatedDateTime(Interaction& ui, QLineEdit* date, QLineEdit* time) {
    const QString day = MaskedEditText(date), clock = MaskedEditText(time);
    if (!ValidateDateText(ui, day)) {
        date->setFocus();
        return std::nullopt;
    }
    if (!ValidateTimeText(ui, clock)) {
        time->setFocus();
        return std::nullopt;
    }
    return QDateTime(DateFromText(day), TimeFromText(clock));
}

void AttachDateSteps(QLineEdit* edit, QAbstractButton* up, QAbstractButton* down, const Clock& clock) {
    // The clock is captured by reference and has to outlive the edit. It is asked at each step, so
    // a form left open past midnight gets the new day.
    const auto step = [edit, &clock](int days) {
        edit->setText(StepDateText(MaskedEditText(edit), days, clock.today()));
        // setText has just cleared the flag; setting it again makes the exit check treat a step
        // like typing.
        edit->setModified(true);
    };
    new UpDownKeys(edit, step);
    QObject::connect(up, &QAbstractButton::clicked, edit, [step] { step(1); });
    QObject::connect(down, &QAbstractButton::clicked, edit, [step] { step(-1); });
}

void AttachTimeSteps(QLineEdit* edit, QAbstractButton* up, QAbstractButton* down, const Clock& clock) {
    const auto step = [edit, &clock](int direction) {
        // setText moves the caret to the end, so its place is saved first: it selects the unit now
        // and lets a repeated press step the same unit.
        const int caret = edit->cursorPosition();
        const int selectionStart = edit->selectionStart();
        const int selectionLength = edit->selectionLength();
        edit->setText(StepTimeText(MaskedEditText(edit), caret, direction, clock.now().time()));
        edit->setModified(true);
        // Setting the caret position would drop a selection, so just one of the two is restored.
        if (selectionLength > 0)
            edit->setSelection(selectionStart, selectionLength);
        else
            edit->setCursorPosition(caret);
    };
    new UpDownKeys(edit, step);
    QObject::connect(up, &QAbstractButton::clicked, edit, [step] { step(1); });
    QObject::connect(down, &QAbstractButton::clicked, edit, [step] { step(-1); });
}

void AttachExitValidation(QLineEdit* edit, Interaction& ui, bool (*validate)(Interaction&, const QString&)) {
    new ExitValidation(edit, ui, validate);
}

void AttachDateTimeEdits(QLineEdit* date, QAbstractButton* dateUp, QAbstractButton* dateDown, QLineEdit* time,
                         QAbstractButton* timeUp, QAbstractButton* timeDown, const Clock& clock,
                         Interaction& ui) {
    ConfigureDateEdit(date);
    ConfigureTimeEdit(time, false);
    AttachDateSteps(date, dateUp, dateDown, clock);
    AttachTimeSteps(time, timeUp, timeDown, clock);
    AttachExitValidation(date, ui, ValidateDateText);
    AttachExitValidation(time, ui, ValidateTimeText);
}

}  // namespace karmo
