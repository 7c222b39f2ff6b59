#pragma once

#include <QString>

#include "lab/requests.h"

class QAbstractButton;
class QComboBox;
class QDateTime;
class QLineEdit;
class QWidget;

// What the request dialogs of the laboratory share: the number, date and time fields, the checks
// of a save, what a save came to and the separate result written from a request.
namespace karmo {

class Session;

// The number field takes up to `digits` digits.
void SetUpRequestNumber(QLineEdit* number, int digits = 8);
// The date field: its mask, the step buttons and the check on leaving it.
void SetUpRequestDate(Session& session, QLineEdit* date, QAbstractButton* up, QAbstractButton* down);
// The time field (hours and minutes): its mask, the step buttons where it has them and the check
// on leaving it.
void SetUpRequestTime(Session& session, QLineEdit* time, QAbstractButton* up = nullptr,
                      QAbstractButton* down = nullptr);
// A form taller or wider than the screen is cut to it; the sheet scrolls.
void FitRequestFormToScreen(QWidget* form);
// The present date and time into the date and time fields.
void ShowRequestNow(const Session& session, QLineEdit* date, QLineEdit* time);

// The checks before a save: false after the message, the focus on the field. A laboratory must be
// chosen (`message` says so), the date and the time must be valid.
bool CheckRequestLab(Session& session, QComboBox* labs, const QString& message);
bool CheckRequestDate(Session& session, QLineEdit* date);
bool CheckRequestTime(Session& session, QLineEdit* time);

// What a save came to, said: true when saved; a number another request has is said with the focus
// on the number field, a request deleted meanwhile is said, a failed statement was reported.
bool RequestSaved(Session& session, const RequestSaveResult& saved, QLineEdit* number);

// The separate result of the visit, new, proposed at that time.
void WriteRequestResult(Session& session, QWidget* parent, const QDateTime& at);

}  // namespace karmo
