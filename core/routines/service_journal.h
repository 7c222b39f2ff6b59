#pragma once

#include <QDateTime>
#include <QString>

namespace karmo {
class Session;
}

// The journal of service lines removed from or corrected on visits (`vykonydel`).
namespace karmo {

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

}  // namespace karmo
