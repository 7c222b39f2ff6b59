#pragma once

#include <QString>

namespace karmo {

class Session;

// The one report of a failed SQL statement: an error box with the statement and the engine's
// message, and a row in ERRLOGS. Only the statement text is shown and stored, never its bound
// values. Never raises; a failure to write the log row is swallowed.
void ReportSqlError(Session& session, const QString& sql, const QString& message);

// Makes every failing statement of the session's database end in ReportSqlError.
void InstallSqlErrorReporting(Session& session);

}  // namespace karmo
