/*
 * Holds the check and the statements for the breed table `plemena`: MissingBreedField() has to be
 * asked first, as SaveBreed() checks nothing itself, and each saved row carries the lower-case
 * species key that the list filters on.
 */
#include "clients/breeds.h"

#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

QString BreedListSelect() {
    return QStringLiteral("SELECT id, druh, plemeno, poznamka, sdruh FROM plemena");
}

QString BreedSpeciesKey(const QString& species) {
    return LowerCaseCzech(species);
}

// When both are missing, the species is the one reported. The name is trimmed for the test only;
// SaveBreed() stores it as typed.
BreedGap MissingBreedField(const Breed& breed) {
    if (breed.species.isEmpty())
        return BreedGap::Species;
    if (breed.name.trimmed().isEmpty())
        return BreedGap::Name;
    return BreedGap::None;
}

// The key `sdruh` is derived from the species on an update too; otherwise a breed moved to another
// species would still be listed under the old one.
std::optional<int> SaveBreed(Database& db, const Breed& breed, std::optional<int> id) {
    if (id) {
        const auto changed = db.execute(
            Sql("UPDATE plemena SET druh = :druh, plemeno = :plemeno, poznamka = :poznamka, sdruh = :sdruh "
                "WHERE id = :id")
                .bind("druh", breed.species)
                .bind("plemeno", breed.name)
                .bind("poznamka", breed.note)
                .bind("sdruh", BreedSpeciesKey(breed.species))
                .bind("id", *id));
        if (!changed)
            return std::nullopt;
        return *id;
    }
    const auto newId = db.insertReturningId(Sql("INSERT INTO plemena (druh, plemeno, poznamka, sdruh) VALUES "
                                                "(:druh, :plemeno, :poznamka, :sdruh) "
                                                "RETURNING id")
                                                .bind("druh", breed.species)
                                                .bind("plemeno", breed.name)
                                                .bind("poznamka", breed.note)
                                                .bind("sdruh", BreedSpeciesKey(breed.species)));
    if (!newId)
        return std::nullopt;
    return static_cast<int>(*newId);
}

}  // namespace karmo
