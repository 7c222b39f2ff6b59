#pragma once

#include <QString>

// Laboratory result lines and the outputs that compare the results of one name over time.
//
// A result (table `vysledky`) is a dated multi-line text; each line usually reports one measured
// value as "name = value (unit)". The outputs take every result of one name, of one case or of the
// whole patient, in date order: one result is one column, one line position is one row. The
// header names the session's current owner and patient, so the caller selects them first.
namespace karmo {

class Session;

// A line "name = value (unit)": the name is what stands before the first "=" (trailing blanks
// removed), the unit runs from the first "(" after that "=" to the end of the line (parentheses
// included, trimmed), the value is the trimmed text between them; a line without "(" after its "="
// has no unit. Without "=" the line is no result line: false, `line` unchanged, no value, no unit.
// Otherwise `line` becomes the name and the result is true.

// The value as a real (either decimal separator is accepted); 0 when it is not a number.
bool ParseResultLineValue(QString& line, double& value, QString& unit);
// The value as the text it is written with.
bool ParseResultLine(QString& line, QString& value, QString& unit);

// The outputs over the results named `resultName` of the case `caseId`, or of the patient
// `patientId` when `caseId` is below 1. Each writes its file to temp/ and opens it; false when the
// query or the file failed (already reported) or the file could not be opened.

// Every result in full, under its date and time.
bool WriteResultHistory(Session& session, int patientId, int caseId, const QString& resultName);
// A text table of the values.
bool WriteResultTrendTable(Session& session, int patientId, int caseId, const QString& resultName);
// A text table of the values with their units.
bool WriteResultTrendTableWithUnits(Session& session, int patientId, int caseId, const QString& resultName);
// A text table of analyser lines in fixed columns: characters 1-6 name, 7-13 value, 14-19 flag,
// 20-24 unit.
bool WriteFixedColumnResultTrend(Session& session, int patientId, int caseId, const QString& resultName);
// The table of the values as a spreadsheet, numbers as numbers.
bool ExportResultTrendToXls(Session& session, int patientId, int caseId, const QString& resultName);

}  // namespace karmo
