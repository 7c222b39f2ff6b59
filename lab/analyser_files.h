#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/database.h"
#include "lab/local_table.h"

// The result files two in-clinic analysers leave: the laboratory station's results text file
// (fixed columns, read by the case card's file parser) and the haematology analyser's exported
// workbook. Each is read whole into a list of results; the results of the last file read are kept
// in the workstation's table VetLab or Exigo until the next reading replaces them.
namespace karmo {

class Session;

// One result as the lists show and store it.
struct AnalyserFileResult {
    QString reqId;    // the analyser's request or sample number
    QString patient;  // the patient's name as the analyser knows it
    QDateTime at;     // invalid when the file gives no date
    QString type;
    QString text;  // lines ended by CR LF
    int id = 0;    // 1, 2, 3 ... in reading order

    friend bool operator==(const AnalyserFileResult&, const AnalyserFileResult&) = default;
};

// ---- The laboratory station's results file ----------------------------------------------------

// The name of a result type letter as these lists give it; "neznámý výsledek" for any other.
QString VetLabTypeName(QChar letter);
// A detail line of a record as text (without its CR LF): "Associated result: " and the type name,
// or name and value, the unit ("?" read as "u") and, unless the range reads "(00000-00000)", the
// range with the flags.
QString VetLabLineText(const QString& line);

struct VetLabReading {
    QList<AnalyserFileResult> results;
    QString error;  // why the file cannot be used; nothing of it is then stored
};
// Every record of the file but the notes, numbered without gaps; a calibration record ("CalRod")
// with an empty text.
VetLabReading ReadVetLabResults(const QByteArray& bytes);

// ---- The haematology analyser's workbook ------------------------------------------------------

// The unit of a parameter by its name; empty for a name not in the table.
QString ExigoUnit(const QString& parameter);

struct ExigoReading {
    QList<AnalyserFileResult> results;
    bool wrongFormat = false;  // no column titled "RCED": nothing may be stored
};
// The rows of the first sheet as cell texts (row 0 the titles; a number in its shortest decimal
// form, a date and time "yyyy-mm-dd hh:mm:ss"), and whether units are written.
ExigoReading ReadExigoSheet(const QList<QStringList>& cells, bool units);
// The first sheet of the workbook as cell texts; nullopt with `error` set when the file cannot be
// read.
std::optional<QList<QStringList>> ReadExigoWorkbook(const QString& path, QString* error);

// ---- The pick and the stored lists -------------------------------------------------------------

// The packed pick the case card stores: the date "dd.mm.yyyy hh:mm:ss", the type cut or padded to
// 35 characters, then the text.
QString AnalyserPickText(const QDateTime& at, const QString& type, const QString& text);

enum class AnalyserKind { VetLab, Exigo };

// The workstation's table of one analyser kind, reached through a connection of its own. A
// failing statement is reported with its text.
class AnalyserResultsTable {
  public:
    AnalyserResultsTable(Session& session, AnalyserKind kind);
    AnalyserResultsTable(const AnalyserResultsTable&) = delete;
    AnalyserResultsTable& operator=(const AnalyserResultsTable&) = delete;

    // Every result ordered by these fields (of ReqID, Pacient, Datum, Typ, Id; others are
    // ignored), then by Id; nullopt on failure.
    std::optional<QList<AnalyserFileResult>> list(const QStringList& orderFields = {});
    // Replaces the results by these in one transaction; on failure the previous ones stay.
    bool replace(const QList<AnalyserFileResult>& results);

  private:
    Session& session_;
    QString table_;
    LocalTableConnection local_;
};

// Reads the station's file named in Karmo.ini [VetTest] resfile into the table. Not set: the
// message asking to set it; a missing or unusable file: said, the previous results stay. True
// when the table was replaced.
bool ReadVetLabFile(Session& session);
// Reads the workbook into the table; a missing file, one that cannot be read or has the wrong
// format is said and the previous results stay. True when the table was replaced.
bool ReadExigoFile(Session& session, const QString& path, bool units);

}  // namespace karmo
