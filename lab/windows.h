#pragma once

// The windows of this part of the program that other parts open, with what each takes and gives
// back. No widget header here: a caller compiles against these types before the window exists,
// and its button stays disabled while nobody registered the window.

#include <QDate>
#include <QString>

#include "core/plugin/windows.h"

namespace karmo::lab {

// ---- Opened from the patient card and the lists of owners and animals ----

// The pet-passport registry request of an animal, with the values of its card. `species` and `sex`
// as the card holds them (the form chooses its item for "pes", "kočka", "fretka" and for "samec",
// "samice", "samec kastrát", "samice kastrát"); dates "dd.mm.yyyy"; `passportValidUntil` is the
// passport's date plus 240 months, empty without a passport date.
struct PassportRegistrationRequest {
    QString name;
    QString species;
    QString breed;
    QString sex;
    QString birthDate;
    QString colour;
    QString passportNumber;
    QString passportValidUntil;
    QString chip;
    QString chipDate;
    QString tattoo;
};
inline constexpr WindowId<PassportRegistrationRequest, Nothing> PassportRegistration{"TfRegPasu"};

// The registration of an animal through the RFID registration program, with the values of its
// card (dates "dd.mm.yyyy"): the passport's issue date and the chipping date as registration date.
struct RfidRegistrationRequest {
    QString name;
    QString species;
    QString breed;
    QString sex;
    QString birthDate;
    QString colour;
    QString passportNumber;
    QString passportDate;
    QString chip;
    QString chipDate;
    QString tattoo;
    QString warning;
};
inline constexpr WindowId<RfidRegistrationRequest, Nothing> RfidRegistration{"TfRegRFID"};

// ---- Opened from the case card ----

}  // namespace karmo::lab
