#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "lab/imaging_worklist.h"

// An X-ray examination of the current patient put into the imaging system's worklist: who
// performs it, the study number from the practice's counter (`config.studie`), date and time.
namespace karmo {

class Session;

// The names of the users, as the performer list offers them; nullopt when the statement failed
// (reported).
std::optional<QStringList> ReadWorklistPerformers(Session& session);
// The number the form proposes: the last study number + 1; nullopt on failure (reported).
std::optional<int> ProposeStudyNumber(Session& session);

// The entry of the session's owner and patient; nullopt when the patient's birth date or the form's
// date is not a date (then `error` holds the date message).
std::optional<WorklistEntry> WorklistEntryOfCurrentPatient(const Session& session, const QString& performer,
                                                           int number, const QString& date,
                                                           const QString& time, QString* error);

enum class WorklistSend { Sent, Refused, CounterFailed };
// Writes the entry into the workstation's worklist and raises the practice's study counter to the
// number (never lowers it). Refused: the entry was not written (said). CounterFailed: the entry is
// in the worklist but the counter could not be written (reported).
WorklistSend SendWorklistOrder(Session& session, const QString& performer, int number, const QString& date,
                               const QString& time);

}  // namespace karmo
