#pragma once

#include <QString>

namespace karmo {

class Session;

// The one report of a failed SQL statement: an error box with the statement and the engine's
// message, and a row in ERRLOGS. Only the statement text is shown and stored, never its bound
// values. Never raises; a failure to write the log row is swallowed.
void ReportSqlError(Session& session, const QString& sql, const QString& message);

// Tells the user, once, that the connection to the database is gone, with the engine's message:
// the program attaches again by itself, what was being saved was not; or "Změna databáze" or the
// end of the program.
void ReportLostConnection(Session& session, const QString& message);
// Tells the user, once, that the connection is back.
void ReportRestoredConnection(Session& session);

// Makes every failing statement of the session's database end in ReportSqlError, a lost
// connection in ReportLostConnection and its return in ReportRestoredConnection.
void InstallSqlErrorReporting(Session& session);

}  // namespace karmo
