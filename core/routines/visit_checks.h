#pragma once

#include <QString>

namespace karmo {
class Session;
}

// Checks before a new case or visit is started.
namespace karmo {

// Before a new case or visit on `day` ("dd.mm.yyyy") of the current patient: true when the patient
// has no visit that day, or when the user confirms another one after being told the time of the
// first. A day that is not a date and a failed statement (reported) give true.
bool ConfirmAnotherVisitOnDay(Session& session, const QString& day);

}  // namespace karmo
