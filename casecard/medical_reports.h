#pragma once

#include <QString>
#include <optional>

#include "core/db/database.h"

namespace karmo {

class Session;

// The medical reports of a case and what the tab "Zprávy" reads for its forms.

// The reports of the case, newest first (id, duvod, datum, text); nullopt when the statement
// failed (reported).
std::optional<Rows> ReadCaseReports(Session& session, int caseId);
// Removes a report; false when the statement failed (reported).
bool DeleteReport(Session& session, int id);
// The newest bite protocol of the case: an empty inner optional when it has none; nullopt when
// the statement failed (reported).
std::optional<std::optional<int>> NewestBiteProtocol(Session& session, int caseId);
// The breeding station of the animal (empty when it has none); nullopt when the statement failed
// (reported).
std::optional<QString> BreedingStation(Session& session, int patientId);

}  // namespace karmo
