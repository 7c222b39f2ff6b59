#pragma once

#include <QDateTime>
#include <QString>

class QWidget;

// Small checks and lookups that many windows share.
namespace karmo {

class Session;

// The rights mask `rights` (users.prava) grants every bit of `mask`. The read-only account (-1)
// is granted nothing, not even the empty mask.
bool RightsGrant(int rights, int mask);
// The logged-in user holds every right of the mask.
bool HasRight(const Session& session, int mask);

// users.jmeno of the user; empty when there is none or the statement failed (reported).
QString GetUserNameById(Session& session, int userId);

// The logged-in user has an unread message dated today (older unread ones do not count). False
// after a failed statement (reported).
bool HasUnreadAlerts(Session& session);
// Shows exactly one of the main window's two message buttons: `unreadButton` while a message of
// today waits, `noneButton` otherwise.
void UpdateAlertButtons(Session& session, QWidget* unreadButton, QWidget* noneButton);

// Before a new case or visit on `day` ("dd.mm.yyyy") of the current patient: true when the patient
// has no visit that day, or when the user confirms another one after being told the time of the
// first. A day that is not a date and a failed statement (reported) give true.
bool ConfirmAnotherVisitOnDay(Session& session, const QString& day);

// The logged-in user arrived since 19:30 yesterday and has not left yet (departure still the
// empty date 30.12.1899). False after a failed statement (reported).
bool HasOpenAttendance(Session& session);

// Why a billed service line left its visit (vykonydel.pohyb).
enum class ServiceLogEvent : qint16 {
    LineDeleted = 0,    // deleted from a visit on the case card
    LineCorrected = 1,  // corrected on the case card
    VisitDeleted = 2,
    CaseDeleted = 3,
};

// One removed or corrected service line for the journal `vykonydel`.
struct DeletedService {
    QDateTime relatedAt;  // date and time of the visit the line belonged to
    QString name;
    QString code;
    int count = 0;         // the caller cuts the count to a whole number
    double unitPrice = 0;  // without VAT
    double vatRate = 0;    // percent
    double vatAmount = 0;  // 0 where the caller does not compute it
    double total = 0;
    ServiceLogEvent event = ServiceLogEvent::LineDeleted;
    int ownerId = 0;
    int patientId = 0;
    int caseId = 0;
    int visitId = 0;
    QString documentNo;  // empty when the line was not billed
    QString note;        // cut to 50 characters
};

// Journals the line with the time of now and the logged-in user. The row belongs to the caller's
// unit of work: call it inside the transaction of the deletion or correction and fail that
// transaction when this returns false (the failed statement is reported).
bool LogDeletedService(Session& session, const DeletedService& service);

// The code of the Windows version, kept for callers that branch on it. There is no Windows here,
// so it answers the code of Windows 7, with which every caller takes its current branch.
int GetWindowsVersionCode();

// True when `rate` is none of 0 and the reduced and standard rates of the session's VatSettings,
// after showing the rate followed by "% neni platná sazba daně!". The rate is compared at the
// precision the settings hold.
bool RejectInvalidVatRate(Session& session, double rate);

}  // namespace karmo
