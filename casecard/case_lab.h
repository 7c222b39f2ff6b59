#pragma once

#include <QDateTime>
#include <QStringList>
#include <optional>

#include "core/db/database.h"
#include "core/plugin/windows.h"
#include "lab/windows.h"

namespace karmo {

class Session;

// The laboratory side of the case card: the requests of the case (tab "Žádanky") and its
// examination results (under the visits). The request and result dialogs, the analyser pick lists
// and the printed request forms belong to the laboratory subsystem (lab/windows.h).

// The name of the dialog that edits a request of kind `typ`; empty for a kind that has none.
QString RequestEditWindow(int typ);
// The dialog of the kinds 1 to 5, and the form that prints a request of kind `typ`; none for a
// kind that has none.
const WindowId<lab::RequestEdit, lab::StoredRow>* RequestDialog(int typ);
const WindowId<lab::PrintRequest, Nothing>* RequestPrintWindow(int typ);

// ---- Results ------------------------------------------------------------------------------------

// A new result of the current case, visit and patient; its id, nullopt when the insert failed
// (reported).
std::optional<int> InsertResult(Session& session, const QDateTime& at, const QString& name,
                                const QString& text);
// A result picked in an analyser list: characters 1-19 its date and time "dd.mm.yyyy hh:mm:ss",
// 20-54 its name padded with blanks, from 55 on its text.
std::optional<int> InsertPickedResult(Session& session, const QString& pick);
// Rewrites the text of a result; false when the update failed (reported).
bool UpdateResultText(Session& session, int id, const QString& text);
// The results of the case, newest first (id, datum, nazev, typ, text, soubor); nullopt when the
// statement failed (reported).
std::optional<Rows> ReadCaseLabResults(Session& session, int caseId);
// Removes a result; false when the statement failed (reported).
bool DeleteResult(Session& session, int id);

// The laboratory station's results file named in Karmo.ini [VetTest] resfile: the readable
// listing to temp/vysledek.txt, or the records of one typed result or patient id stored as a new
// result or appended to the result `appendTo`. false when nothing was written.
enum class AnalyserAction { List, NewResult, AppendResult };
bool RunAnalyserAction(Session& session, AnalyserAction action, int appendTo = 0);
// The part after the file was read and the id typed: a file that cannot be parsed is reported and
// nothing is stored; no record of `typed` gives "Výsledek pacienta ... nenalezen!".
bool StoreAnalyserMatch(Session& session, AnalyserAction action, const QByteArray& bytes,
                        const QString& typed, int appendTo);

// ---- Requests -----------------------------------------------------------------------------------

// The requests of the case, the newest number first (id, kod, datum, text, typ, cislo, lab_id);
// nullopt when the statement failed (reported).
std::optional<Rows> ReadCaseLabRequests(Session& session, int caseId);
// Removes a request; false when the statement failed (reported).
bool DeleteLabRequest(Session& session, int id);
// The name of the laboratory a request goes to; an empty inner optional when it is none of the
// list (the practice's own), nullopt when it could not be read (not reported: it is only shown).
std::optional<std::optional<QString>> ReadLabName(Session& session, int labId);

}  // namespace karmo
