#pragma once

// The windows of this part of the program that other parts open, with what each takes and gives
// back. No widget header here: a caller compiles against these types before the window exists,
// and its button stays disabled while nobody registered the window.

#include <QDate>
#include <QString>

#include "core/plugin/windows.h"

namespace karmo::clients {

// ---- The owner and animal windows other windows open ----

// The owner card: a new owner (ownerId 0) or the owner `ownerId`. Gives the saved owner's id;
// nothing when it was closed without saving.
struct OwnerCardRequest {
    int ownerId = 0;
};
inline constexpr WindowId<OwnerCardRequest, int> OwnerCard{"TfMajitel"};

// An owner picked from the owner register: his id and his name and address on one line.
struct PickedOwner {
    int ownerId = 0;
    QString text;
};
inline constexpr WindowId<Nothing, PickedOwner> OwnerRegister{"TfMajitele"};

// An animal picked from the list of owners and their animals. `text` is the pick in its packed
// form of 140 characters: the owner's id (1-10) and the animal's id (11-20) right-aligned, the
// owner's name and address (21-80) and the animal's description (81-140), each filled with blanks.
// `owner` and `animal` are those two parts without their trailing blanks.
struct PickedPatient {
    int ownerId = 0;
    int patientId = 0;
    QString owner;
    QString animal;
    QString text;
};
inline constexpr WindowId<Nothing, PickedPatient> PatientPicker{"TfPacienti"};

// The patient card of the animal `patientId` of the owner `ownerId`. Gives true when it saved a
// change (or turned a herd into one animal), false when it was closed without one.
struct PatientCardRequest {
    int ownerId = 0;
    int patientId = 0;
};
inline constexpr WindowId<PatientCardRequest, bool> PatientCard{"TfKartaPac"};

// The new-patient card for the owner `ownerId` (0: none chosen yet), whose name and first name
// it shows. Gives the new patient's id; nothing when it was closed without saving.
struct NewPatientRequest {
    int ownerId = 0;
    QString ownerName;
};
inline constexpr WindowId<NewPatientRequest, int> NewPatientCard{"TfNovyPac"};

// The merges of two owners, two animals of the selected owner and two cases of the selected
// animal. Each gives true when it merged (the card index then reads its lists again).
inline constexpr WindowId<Nothing, bool> OwnerMerge{"TfSlouceniM"};
inline constexpr WindowId<Nothing, bool> PatientMerge{"TfSlouceniZ"};
inline constexpr WindowId<Nothing, bool> CaseMerge{"TfSlouceniP"};

// The description of the animals of the current patient's herd. Picking, it gives the picked
// animal's text (number 10, identification 20, description 20 characters); nothing when closed
// without a pick. Not picking, it gives an empty text once shown.
struct HerdDescriptionRequest {
    bool pick = false;
};
inline constexpr WindowId<HerdDescriptionRequest, QString> HerdDescription{"TfPopisChovu"};

// The medical documentation of the current patient, previewed: of every case of the patient or of
// the current case only.
enum class DocumentationScope { WholePatient, CurrentCase };
struct DocumentationRequest {
    DocumentationScope scope = DocumentationScope::CurrentCase;
};
inline constexpr WindowId<DocumentationRequest, Nothing> Documentation{"TfrepDokumentace"};

// A breed picked from the breeds of `species` (all breeds when empty): its name.
struct BreedPickRequest {
    QString species;
};
inline constexpr WindowId<BreedPickRequest, QString> BreedList{"TfPlemena"};

// A postcode picked from the postcode list: the postcode as "ddd dd" and the place.
struct PickedPostcode {
    QString postcode;
    QString place;
};
inline constexpr WindowId<Nothing, PickedPostcode> PostcodeList{"TfCisPSC"};

// A cadastral area picked from their list, which opens on the area `code` and `name`; nothing when
// nothing or that same area was picked.
struct CadastralPickRequest {
    QString code;
    QString name;
};
struct PickedCadastralArea {
    QString code;
    QString name;
    QString region;
};
inline constexpr WindowId<CadastralPickRequest, PickedCadastralArea> CadastralList{"TfCisKatastru"};

// ---- Opened from the case card ----

}  // namespace karmo::clients
