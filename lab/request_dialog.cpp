/*
 * Common steps of the request forms: preparing the fields, filling in the current time, checking
 * the input, reporting how a save ended and opening the result form. The functions keep no state
 * and work on the widgets and session passed in. The checks return false after putting the focus
 * on the field concerned, so a caller can stop at the first false and leave the user there.
 */
#include "lab/request_dialog.h"

#include <algorithm>

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScreen>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/routines/routines.h"
#include "lab/laboratories_list.h"
#include "lab/result_dialog.h"

namespace karmo {

// With `digits` 6 the pattern accepts zero to six digits, so an empty number passes too. The
// validator belongs to the field and is deleted with it; it limits typing, not setText().
void SetUpRequestNumber(QLineEdit* number, int digits) {
    number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), number));
}

void SetUpRequestDate(Session& session, QLineEdit* date, QAbstractButton* up, QAbstractButton* down) {
    ConfigureDateEdit(date);
    AttachDateSteps(date, up, down, session.clock);
    AttachExitValidation(date, session.ui, ValidateDateText);
}

void SetUpRequestTime(Session& session, QLineEdit* time, QAbstractButton* up, QAbstractButton* down) {
    ConfigureTimeEdit(time, false);
    // The step buttons are optional, but only as a pair: with either one null the field works
    // without steps.
    if (up && down)
        AttachTimeSteps(time, up, down, session.clock);
    AttachExitValidation(time, session.ui, ValidateTimeText);
}

// Each direction is limited separately: a form wanting 900 x 1100 on a screen with 1920 x 1040
// available becomes 900 x 1040. Without a screen the size is left alone.
void FitRequestFormToScreen(QWidget* form) {
    if (const QScreen* screen = form->screen()) {
        const QSize available = screen->availableSize();
        const QSize wanted = form->sizeHint();
        form->resize(std::min(wanted.width(), available.width()),
                     std::min(wanted.height(), available.height()));
    }
}

void ShowRequestNow(const Session& session, QLineEdit* date, QLineEdit* time) {
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const QDateTime now = session.clock.now();
    date->setText(now.date().toString(QStringLiteral("dd.MM.yyyy")));
    time->setText(now.time().toString(QStringLiteral("hh:mm")));
}

bool CheckRequestLab(Session& session, QComboBox* labs, const QString& message) {
    if (ChosenLabId(labs))
        return true;
    session.ui.message(Severity::Error, message);
    labs->setFocus();
    return false;
}

// The answer rests on DateFromText alone; ValidateDateText runs only for a text that did not give
// a valid date and cannot change the result.
bool CheckRequestDate(Session& session, QLineEdit* date) {
    if (DateFromText(date->text()).isValid())
        return true;
    ValidateDateText(session.ui, MaskedEditText(date));
    date->setFocus();
    return false;
}

bool CheckRequestTime(Session& session, QLineEdit* time) {
    if (TimeFromText(time->text()).isValid())
        return true;
    ValidateTimeText(session.ui, MaskedEditText(time));
    time->setFocus();
    return false;
}

// Returns true only for Saved. A used number puts the focus back on the number so it can be
// changed; Failed returns without a message from here.
bool RequestSaved(Session& session, const RequestSaveResult& saved, QLineEdit* number) {
    switch (saved.outcome) {
        case RequestSave::Saved:
            return true;
        case RequestSave::NumberUsed:
            session.ui.message(Severity::Error, RequestNumberUsedText());
            number->setFocus();
            return false;
        case RequestSave::Missing:
            session.ui.message(Severity::Error, RecordGoneText());
            return false;
        case RequestSave::Failed:
            return false;
    }
    // Reached only by a value outside the listed outcomes, which then counts as not saved.
    return false;
}

// Both fields are set before run() so that the form starts with them; it exists only for the
// length of this call.
void WriteRequestResult(Session& session, QWidget* parent, const QDateTime& at) {
    TfVysledek result(session, parent);
    result.IsNew = true;
    result.ProposedAt = at;
    result.run();
}

}  // namespace karmo
