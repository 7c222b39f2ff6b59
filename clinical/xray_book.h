#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "core/db/database.h"

namespace karmo {

class Session;

// A patient's part of the X-ray book: the records listed, deleted, and the findings of a day
// copied into the record of the visit being worked on.

// The patient's records (of the case `caseId`; 0: of all his cases), newest first, each with the
// name of the user who took the pictures as `jmeno` (empty when that user is no longer there);
// nullopt when the statement failed (reported).
std::optional<Rows> ReadPatientXrays(Session& session, int patientId, int caseId);
// Every record of the patient, oldest first, for his printed X-ray book.
std::optional<Rows> ReadXrayBook(Session& session, int patientId);

// Removes the record; false when the statement failed (reported).
bool DeleteXrayEntry(Session& session, qint64 number);

// The findings of the patient's records of that case and day in ascending picture number: for each
// "RTG snímek č: <number>, <region>", then the finding, on lines of their own (ended by "\n",
// the last without one). Empty when there is none; nullopt when the statement failed.
std::optional<QString> XrayFindingsBlock(Session& session, int patientId, int caseId, const QDate& day);

// Puts the findings block of the day into the record of the visit `visitId` where the case card
// puts an X-ray text (after the clinical examination, before the diagnosis) and stores the record
// with CR LF after every line, in one unit of work. True when the record was written; false when
// there was nothing to copy, no visit, or a statement failed (reported).
bool TransferXrayFindings(Session& session, int patientId, int caseId, const QDate& day, int visitId);

}  // namespace karmo
