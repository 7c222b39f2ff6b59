#pragma once

#include <QByteArray>
#include <QString>

#include "core/db/database.h"
#include "lab/windows.h"

// The registration of a chipped animal through the companion registration program: the owner and
// the animal handed over in two files of its folder ("PARTNER", "PACIENT"), the program started on
// them, and the two registration cards printed from their templates.
namespace karmo {

class Paths;
class Session;
struct tmajitel;
struct tpacient;

// The owner's fields of the form.
struct RfidOwnerFields {
    QString title;      // "Titul"
    QString firstName;  // "Jméno"
    QString surname;    // "Příjmení"
    QString name;       // "Název"
    QString station;    // "Chovná stanice"
    QString street;     // "Ulice"
    QString town;       // "Obec"
    QString postCode;   // "PSČ"
};
// The owner's fields as the form presets them.
RfidOwnerFields RfidOwnerPreset(const tmajitel& owner);

// The animal's fields of the form: the request's values plus those the form alone holds.
struct RfidAnimalFields {
    lab::RfidRegistrationRequest card;
    QString chipPosition;  // "Umístění čipu"
    QString tattooDate;    // "Datum tetování"
};

// The empty text of a masked date field.
inline constexpr const char* kRfidEmptyDate = "  .  .    ";

// The two hand-off files, Windows-1250 with CR LF: a header line and a data line.
QByteArray RfidPartnerFile(int ownerId, const RfidOwnerFields& owner);
QByteArray RfidPatientFile(int patientId, int ownerId, const RfidAnimalFields& animal);

// The companion program's folder under the home folder, and the program in it.
QString RfidProgramFolder(const Paths& paths);
QString RfidProgramPath(const Paths& paths);

// Writes PARTNER and PACIENT into the program's folder (each under a temporary name renamed over
// the old one) and starts the program with the argument "karmo". FilesFailed: a file could not be
// written (said; the program is not started); StartFailed: the start failed (said by the start).
enum class RfidHandOff { Started, FilesFailed, StartFailed };
RfidHandOff RegisterWithRfidProgram(Session& session, const RfidOwnerFields& owner,
                                    const RfidAnimalFields& animal);

// The animal values the main menu's registration takes for the patient selected in the card index:
// the patient record and the card index's row of the patient (`dt_nar`, `vydan`, `cipovan`, each
// empty when it is not set or holds the empty date 30.12.1899).
lab::RfidRegistrationRequest RfidPrefill(const tpacient& patient, const Row& patientRow);
// The same for the session's patient, its row read from `pacient`; nullopt when that failed (reported).
std::optional<lab::RfidRegistrationRequest> RfidPrefillOfCurrentPatient(Session& session);

// The date of the patient's last rabies vaccination "dd.mm.yyyy"; empty without one or on failure.
QString LastRabiesVaccination(Session& session, int patientId);

// The two cards: the template filled from the form's fields, written to temp/sestava.<ext> and
// opened. False when the template is missing ("Soubor šablony nenalezen!") or could not be written.
enum class RfidCard { Kvl, CzechPetNet };
bool PrintRfidCard(Session& session, RfidCard card, const RfidOwnerFields& owner,
                   const RfidAnimalFields& animal);

}  // namespace karmo
