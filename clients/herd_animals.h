#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/database.h"

namespace karmo {

class Session;

// One animal of a herd (a row of chovypopis). Dates are the edits' texts ("dd.mm.yyyy", empty or
// the blank mask for none).
struct HerdAnimal {
    int id = 0;
    QString number;       // cislo
    QString ident;        // ident
    QString description;  // zvire
    QString birthDate;    // dtnar
    QString sex;
    QString pregnancy;     // brezost
    QString note;          // poznamka
    bool removed = false;  // the box "vyřazeno"
    QString removedDate;   // vyrazeno
};

// The animals of the herd patient ordered by number; with `inHerdOnly` those without a removal
// date only. nullopt when the statement failed (reported).
std::optional<QList<HerdAnimal>> LoadHerdAnimals(Session& session, int patientId, bool inHerdOnly);
// The same animals as the rows of chovypopis, for a grid that shows them.
std::optional<Rows> ReadHerdAnimalRows(Session& session, int patientId, bool inHerdOnly);
// The animal of a chovypopis row.
HerdAnimal HerdAnimalOfRow(const Row& row);

// Where the herd animal card puts the focus after a save that did not go through.
enum class HerdAnimalFocus { None, Number, Ident, Description, BirthDate, RemovedDate };

struct HerdAnimalResult {
    int id = 0;  // > 0 when saved
    HerdAnimalFocus focus = HerdAnimalFocus::None;
};

// Checks the card's values (leading blanks of the texts removed, in `animal`), then inserts the
// animal into the herd (id 0) or changes the animal `animal.id`. A removal date typed while the
// box is clear is saved too.
HerdAnimalResult SaveHerdAnimal(Session& session, int patientId, HerdAnimal& animal);

// Deletes one animal; false when the statement failed (reported).
bool DeleteHerdAnimal(Session& session, int animalId);
// Deletes the animals of the herd that have a removal date; false when the statement failed.
bool DeleteRemovedHerdAnimals(Session& session, int patientId);

// What a pick of the animal returns: number 10, identification 20 and description 20 characters.
QString HerdAnimalPickText(const HerdAnimal& animal);

// The lines of the herd's printable list (practice, owner, herd, column head and one line per
// animal, ordered by identification and description); nullopt when the statement failed.
std::optional<QStringList> HerdAnimalListLines(Session& session, bool inHerdOnly);
// Writes the list of the current patient's animals to temp/sestava.txt, says so and opens it.
bool ExportHerdAnimals(Session& session, bool inHerdOnly);

// The first animal whose number starts with `text`, ignoring case; -1 when none.
int FindHerdAnimal(const QList<HerdAnimal>& animals, const QString& text);

}  // namespace karmo
