#pragma once

#include <QString>
#include <optional>

namespace karmo {

class Database;

// One breed of a species. `species` is kept as typed; the list filters on its lower-case key.
struct Breed {
    QString species;
    QString name;
    QString note;
};

// The key a breed's species is filtered by: the species in Czech lower case, so that a filter
// ignores letter case.
QString BreedSpeciesKey(const QString& species);

// What the breed list reads; the list adds its condition and order.
QString BreedListSelect();

// What keeps a breed from being saved.
enum class BreedGap {
    None,
    Species,  // no species
    Name,     // a name of blanks only
};
BreedGap MissingBreedField(const Breed& breed);

// Saves a new breed (no id) or changes the breed `id`, with its species key. The breed's id;
// nullopt when the statement failed (reported).
std::optional<int> SaveBreed(Database& db, const Breed& breed, std::optional<int> id);

}  // namespace karmo
