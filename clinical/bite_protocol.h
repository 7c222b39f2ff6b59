#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>

#include "core/base/session.h"

namespace karmo {

// The protocol on an animal that injured a person (table `protokoly`), as its window edits it:
// every value as the text of its entry. The injury date (`poranen`) and the examination date
// (`datum1`) are stored as dates, the other dates as the texts typed.
struct BiteProtocolValues {
    QString pokousany;   // the injured person: name and residence
    QString poranen;     // date of the injury
    QString misto;       // place of the injury
    QString katastr;     // code of its cadastral area
    QString uzavera;     // where the animal is confined
    QString OVS;         // the vet or administration told of any change
    QString prohlidka2;  // date of the second examination
    QString kde;         // place of the examination, the place of issue of each section
    QString datum1;      // date of the examination
    QString ockovano;    // date of the rabies vaccination; empty: not vaccinated
    QString datum2;      // date of section B
    QString uzaveraK;    // date the confinement ended
    QString datum3;      // date of section C

    bool operator==(const BiteProtocolValues&) const = default;
};

// The entries of the protocol, in the window's tab order.
enum class BiteProtocolField {
    InjuredPerson,
    InjuryDate,
    Place,
    Cadastre,
    Confinement,
    Authority,
    SecondExamination,
    ExaminationPlace,
    ExaminationDate,
    Vaccination,
    SectionBDate,
    ConfinementEnd,
    SectionCDate,
};

// The longest text each entry takes: the width of its column.
int BiteProtocolFieldWidth(BiteProtocolField field);
QString& BiteProtocolFieldValue(BiteProtocolValues& values, BiteProtocolField field);
// Whether the entry holds a date.
bool IsBiteProtocolDate(BiteProtocolField field);

// A new protocol: the place of confinement is the owner's address, the authority the practice, the
// place of examination the workstation's [settings] misto of Karmo.ini, the examination and the
// section B dates today.
BiteProtocolValues NewBiteProtocolValues(const Session& session);

// What follows from a changed injury date: the second examination five days later, the end of the
// confinement six days later, and section C on the day of the second examination ("dd.mm.yyyy").
// Nothing when the text is no date.
struct BiteInjuryDates {
    QString secondExamination;
    QString confinementEnd;
    QString sectionC;

    bool operator==(const BiteInjuryDates&) const = default;
};
std::optional<BiteInjuryDates> DatesAfterInjury(const QString& injuryDate);

// The message of a date entry whose text is no date.
QString BiteProtocolDateMessage(const QString& text);

// The first reason not to save the protocol, with the entry to go back to: the injured person,
// the injury date and the examination date must be given, every date given must be a date.
struct BiteProtocolGap {
    BiteProtocolField field;
    QString message;
};
std::optional<BiteProtocolGap> CheckBiteProtocol(const BiteProtocolValues& values);

// The two lines that describe the case on the protocol: the animal (species, breed, colour, sex,
// birth date and name) and its owner with the address.
QString BiteProtocolAnimalLine(const tpacient& patient);
QString BiteProtocolOwnerLine(const tmajitel& owner);

// The stored protocol `id`; nullopt when the statement failed (reported), an empty inner optional
// when there is no such protocol.
std::optional<std::optional<BiteProtocolValues>> LoadBiteProtocol(Session& session, int id);

// Saves the protocol: `id` 0 inserts it for the session's owner, patient, visit, case and user,
// any other id updates that protocol's entries (its owner, animal, visit, case and user stay).
// The protocol is checked first (CheckBiteProtocol, the message shown). Gives the protocol's id;
// nothing when it was refused or the statement failed (reported). A read-only user is refused.
std::optional<int> SaveBiteProtocol(Session& session, const BiteProtocolValues& values, int id);

// Deletes the protocol; false when refused (a read-only user) or the statement failed (reported).
bool DeleteBiteProtocol(Session& session, int id);

// The refusal a read-only user is shown.
QString ReadOnlyRefusalText();

}  // namespace karmo
