/*
 * Converts moments to and from field texts and gives the registered date and time line edits their
 * validation, stepping and calendar. A form passes each field to addDate or addTime, which
 * configures it, hooks in the check on leaving and notes it in one of two lists. The event filter
 * looks a field up in these lists to decide whether an arrow key steps a day or a time. Stepping
 * and the calendar write the text first and then mark the field modified, because
 * QLineEdit::setText clears that flag.
 */
#include "certificates/certificate_dates.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "core/base/clock.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const QString kCdDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kCdTimeFormat = QStringLiteral("hh:mm");

// A blank date field is allowed; a filled one must be a date.
bool cdValidateOptionalDate(Interaction& ui, const QString& text) {
    // An empty mask still holds its separators, so a text without a digit counts as blank. One
    // typed digit is enough to send it to the date check.
    if (std::none_of(text.begin(), text.end(), [](QChar ch) { return ch.isDigit(); }))
        return true;
    return ValidateDateText(ui, text);
}

}  // namespace

QString CertificateDateText(const QDateTime& at) {
    return at.isValid() ? at.date().toString(kCdDateFormat) : QString();
}

QString CertificateTimeText(const QDateTime& at) {
    return at.isValid() ? at.time().toString(kCdTimeFormat) : QString();
}

// The date alone decides validity: 05.03.2024 with an unreadable time gives 5 March 2024 00:00,
// while a time without a date gives an invalid moment.
QDateTime CertificateDateTime(const QString& date, const QString& time) {
    const QDate day = DateFromText(date);
    if (!day.isValid())
        return {};
    const QTime at = TimeFromText(time);
    return QDateTime(day, at.isValid() ? at : QTime(0, 0));
}

CertificateDateFields::CertificateDateFields(Session& session, CommandContext* context, QObject* parent)
    : QObject(parent), session_(session), context_(context) {}

void CertificateDateFields::addDate(QLineEdit* edit, QAbstractButton* up, QAbstractButton* down,
                                    QAbstractButton* calendar) {
    ConfigureDateEdit(edit);
    AttachExitValidation(edit, session_.ui, cdValidateOptionalDate);
    dates_ << edit;
    if (up && down) {
        // The spin buttons and the arrow keys of the field.
        AttachDateSteps(edit, up, down, session_.clock);
        for (QAbstractButton* button : {up, down})
            connect(button, &QAbstractButton::clicked, edit, [edit] { edit->setFocus(); });
    } else {
        // AttachDateSteps needs both buttons; with one or none, the arrow keys are served by this
        // object's event filter instead.
        edit->installEventFilter(this);
    }
    if (calendar) {
        calendar->setEnabled(context_ != nullptr);
        connect(calendar, &QAbstractButton::clicked, this, [this, edit] { pickDate(edit); });
    }
}

void CertificateDateFields::addTime(QLineEdit* edit, QAbstractButton* up, QAbstractButton* down) {
    ConfigureTimeEdit(edit, false);
    AttachExitValidation(edit, session_.ui, ValidateTimeText);
    times_ << edit;
    edit->installEventFilter(this);
    if (up && down) {
        connect(up, &QAbstractButton::clicked, this, [this, edit] {
            edit->setFocus();
            stepTime(edit, 1);
        });
        connect(down, &QAbstractButton::clicked, this, [this, edit] {
            edit->setFocus();
            stepTime(edit, -1);
        });
    }
}

void CertificateDateFields::pickDate(QLineEdit* edit) {
    edit->setFocus();
    if (!context_)
        return;
    session_.CalendarCaller.clear();
    // An empty result leaves the field and its modified flag as they were.
    const QString day = context_->host.dialogs(session_).fKalendar().run();
    if (!day.isEmpty()) {
        edit->setText(day);
        edit->setModified(true);
    }
}

void CertificateDateFields::stepDate(QLineEdit* edit, int days) {
    edit->setText(StepDateText(MaskedEditText(edit), days, session_.clock.today()));
    edit->setModified(true);
}

void CertificateDateFields::stepTime(QLineEdit* edit, int direction) {
    // Hours while the caret stands in them, minutes further right.
    const int caret = edit->cursorPosition();
    // The caret and selection are read before setText, which drops the selection and moves the
    // caret to the end.
    const int selectionStart = edit->selectionStart();
    const int selectionLength = edit->selectionLength();
    // With 14:30, a step up gives 15:30 while the caret is at 0 or 1, and 14:31 from position 2
    // on.
    edit->setText(
        StepTimeText(MaskedEditText(edit), caret < 2 ? 0 : 3, direction, session_.clock.now().time())
            .left(5));
    edit->setModified(true);
    if (selectionLength > 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(caret);
}

bool CertificateDateFields::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A step consumes the key by returning true; with a modifier held, the key goes on to the
        // field.
        if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            const int direction = key->key() == Qt::Key_Up ? 1 : -1;
            auto* edit = qobject_cast<QLineEdit*>(watched);
            if (times_.contains(edit)) {
                stepTime(edit, direction);
                return true;
            }
            if (dates_.contains(edit)) {
                stepDate(edit, direction);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace karmo
