#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/lab_results/result_files.h"

// Examination results (`vysledky`) as the result dialog writes them: a named, dated result of the
// current case and visit, kept either as a text in the database or as a reference to an outside
// file (a scanned or exported report, `typ` "E"). Texts are stored with CR LF line ends.
namespace karmo {

class Session;

struct ResultValues {
    int id = 0;  // 0: a new result of the current case, visit and patient
    QDateTime at;
    bool inFile = false;  // "ze souboru": the result is the file
    QString name;         // nazev, up to 35 characters
    QString text;         // editor lines
    QString file;         // soubor, up to 128 characters

    friend bool operator==(const ResultValues&, const ResultValues&) = default;
};

// The result of that id: an empty inner optional when there is none; nullopt when the statement
// failed (reported).
std::optional<std::optional<ResultValues>> ReadResult(Session& session, int id);

enum class ResultSave {
    Saved,
    Missing,  // the edited result was deleted meanwhile
    Failed,   // a statement failed (reported)
};
struct ResultSaveResult {
    ResultSave outcome = ResultSave::Failed;
    int id = 0;
};
// Inserts a new result with its text, or rewrites the date, location, name, text and file of an
// existing one.
ResultSaveResult SaveResult(Session& session, const ResultValues& result);

// The longest path a result keeps.
constexpr int kResultFileLength = 128;

}  // namespace karmo
