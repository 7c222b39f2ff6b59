#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "lab/passport_registry.h"

// What the pet-passport registration form decides: its settings, its presets, the checks before
// the password is asked, the prefix search of its pick lists and the printed application.
namespace karmo {

class Paths;
class Session;
struct tmajitel;

// The registry's address and the user name of this workstation, Karmo.ini [settings]
// "PetpasServer" and "PetpasLogin".
struct PetpasSettings {
    QString server;
    QString login;
};
// nullopt without Karmo.ini: the fields are then neither preset nor saved.
std::optional<PetpasSettings> ReadPetpasSettings(const Paths& paths);
// Writes both at once, only when Karmo.ini exists.
void SavePetpasSettings(const Paths& paths, const PetpasSettings& settings);

// The owner's fields preset from the current owner: title, first name, surname, street and
// house number, postcode, town.
PassportRequestFields PassportOwnerPreset(const tmajitel& owner);

// The entry of the form's species list the card's species chooses: only "pes", "kočka" and
// "fretka" are taken over; -1 chooses none.
int PassportSpeciesOfCard(const QString& species);
// The entry of the sex list whose text equals the card's sex; -1 none.
int PassportSexOfCard(const QString& sex);

// What stops a registration before the password is asked, in the order checked.
enum class PassportCheck { Ok, NoSex, NoIdentification, NoServer };
PassportCheck CheckPassportRegistration(const PassportRequestFields& fields, const QString& server);
QString PassportCheckMessage(PassportCheck check);

// The first of `values` that begins with `prefix`, letter case ignored (Czech upper case); -1 none.
int PassportListPosition(const QStringList& values, const QString& prefix);
// Whether the typed search still fits the value the list stands on; otherwise it is cleared.
bool PassportSearchFits(const QString& value, const QString& search);

// "Žádost": the passport application from Sablony/ZadostPasu.rtf, its free text the chip
// position and the chipping date. The owner, animal and practice come from the session.
bool PrintPassportApplication(Session& session, const QString& chipPosition, const QString& chipDate);

}  // namespace karmo
