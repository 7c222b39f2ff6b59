#pragma once

#include <QString>
#include <QStringList>

namespace karmo {

class Session;

// Splits an SQL script into statements: lines are taken as read, a line that is blank after
// trimming ends the statement; there is no terminator character. Lines of one statement are
// joined with CR LF.
QStringList SplitSqlScript(const QString& scriptText);

// Runs a script file as one unit of work: either every statement applies, or none does and the
// failures are listed to the user. Returns true when every statement succeeded.
bool RunSqlScript(Session& session, const QString& filePath);

// Fills `columns` with the lower-case column names of a table, in column order. Only tables of
// the system's schema are looked at; any failure leaves the list as far as it got (empty).
void ListTableColumns(Session& session, const QString& table, QStringList& columns);

// Removes temporary files of the database engine. Firebird leaves none in the program's folder,
// so there is nothing to do; kept so that closing stays one sequence.
void DeleteQueryTempFiles(Session& session);

}  // namespace karmo
