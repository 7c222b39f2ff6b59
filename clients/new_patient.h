#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

#include "clients/api.h"

namespace karmo {

class Session;

// What the new patient card holds when it is saved: a single animal, or a herd when the species
// is "chov" (then the herd fields count and the animal fields are left out).
struct NewPatientInput {
    QString ownerIdText;  // majitel.id as text; empty when no owner was chosen
    QString species;
    double distance = 0;
    QString warning;  // anamneza

    // A single animal.
    QString breed;
    QString colour;
    QString name;
    QString sex;
    QString passport;
    QString passportDate;  // "dd.mm.yyyy" or empty (also the blank mask)
    QString location;
    QString studBook;
    QString studBookEntry;
    QString lifeNumber;
    bool insured = false;
    QString birthDate;
    QString chip;
    QString chipDate;
    QString rabiesTag;
    QString tattoo;
    QString station;

    // A herd.
    QString farm;
    QString registration;  // stored as the herd patient's rfid
    QString region;
    QString stableCode;
    QString stableName;
    QString postcode;
    QString cadastralCode;
    QString cadastralName;
    std::array<QString, 4> kinds;
    std::array<int, 4> counts{};
    QString note;
};

// Where the card puts the focus after a save that did not go through.
enum class NewPatientFocus { None, Cancel, Species, BirthDate, PassportDate, ChipDate };

struct NewPatientResult {
    int patientId = 0;  // > 0 when saved
    NewPatientFocus focus = NewPatientFocus::None;
};

// The species and the sexes in their list order, as the cards offer them.
QStringList SpeciesNames(Session& session);
QStringList SexNames(Session& session);

// The name a herd patient is stored under: the stable name, with " (code)" when a stable code is
// given, cut to the width of pacient.jmeno.
QString HerdPatientName(const QString& stableName, const QString& stableCode);

// Checks the card's values in the order the user is told about them, lower-cases the species and
// the breed (in `input`, so that the card shows them so), refuses a chip number another patient
// already has, and writes the animal, or the herd patient with its herd record, in one unit of
// work: a failure writes nothing, so saving again never leaves a second animal behind.
NewPatientResult SaveNewPatient(Session& session, NewPatientInput& input);

// The place name of a postcode list's pick (psc 5 + nazev 45 + ...): the postcode "ddd dd" and
// the place, each right-trimmed.
struct PostcodePick {
    QString postcode;
    QString place;
};
PostcodePick PostcodeFromPick(const QString& pickText);

// The cadastral list's pick (kod 10 + nazev 40 + kraj 20): code, name and region, right-trimmed.
struct CadastralPick {
    QString code;
    QString name;
    QString region;
};
CadastralPick CadastralFromPick(const QString& pickText);
// What the cadastral list is opened with: the current code and name in the pick's layout.
QString CadastralPreset(const QString& code, const QString& name);

// The first line of a herd note (what the card copies into the warning).
QString FirstNoteLine(const QString& note);

}  // namespace karmo
