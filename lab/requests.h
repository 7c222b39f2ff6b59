#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "core/db/database.h"

// What every request form shares: the one number series of all request kinds (`zadanky.cislo`,
// the year in four digits and a four-digit serial), the refusal of a number another request has,
// the date a new request gets, and the reading of a stored request.
namespace karmo {

class Session;

// The kinds of a request (`zadanky.typ`).
enum class RequestType {
    FreeText = 0,
    HerdOrder = 1,
    LabOrder = 2,
    StateLab = 3,
    Biochemistry = 4,
    Haematology = 5,
    Imaging = 10,
};

// The number proposed after the highest number of the series (none: the table is empty): the
// highest + 1, or the year's first number (year × 10000 + 1) when that does not begin with the
// year. After the serial 9999 this is the year's first number again, which is taken: the save then
// asks for another.
int ProposedRequestNumber(std::optional<qint64> highest, int year);
// The number a new request proposes in the current year; nullopt when the series could not be read
// (reported).
std::optional<int> ProposeRequestNumber(Session& session);

// "Toto číslo žádanky již bylo použito." CR LF "Zvolte jiné (další)."
QString RequestNumberUsedText();
// "Záznam již v databázi neexistuje.": the row an edit saves was deleted meanwhile.
QString RecordGoneText();

// What saving a numbered request came to.
enum class RequestSave {
    Saved,
    NumberUsed,  // another request has the number; the form asks for another
    Missing,     // the edited request was deleted meanwhile
    Failed,      // a statement failed (reported)
};
struct RequestSaveResult {
    RequestSave outcome = RequestSave::Failed;
    int id = 0;
};
// Saves a request numbered `number` through `write`, which runs its insert or update and gives the
// saved row's id (0 when the update found no row; nullopt when it failed). The number is refused
// when another request than `ownId` (0 for a new request) has it, or when the check cannot be
// made, and when the series' unique key refuses it because another workstation saved the number
// in between.
RequestSaveResult SaveNumberedRequest(Session& session, int number, int ownId,
                                      const std::function<std::optional<int>()>& write);

// When a new request is dated: the visit's date and time when the practice dates new requests by
// the visit (config.binsets bit 0), else now.
QDateTime NewRequestDateTime(const Session& session);

// The request of that id, read by its id alone whatever its laboratory (every column of
// `zadanky`, and `lab_nazev`, the name of its laboratory, null when `lab_id` names none): an
// empty inner optional when there is no such request; nullopt when the statement failed
// (reported).
std::optional<std::optional<Row>> ReadStoredRequest(Session& session, int id);

}  // namespace karmo
