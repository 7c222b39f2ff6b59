#pragma once

// The windows of this part of the program that other parts open, with what each takes and gives
// back. No widget header here: a caller compiles against these types before the window exists,
// and its button stays disabled while nobody registered the window.

#include <QDate>
#include <QDateTime>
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

// The row a dialog stored.
struct StoredRow {
    int id = 0;
};

// The text of a medical report or of a free-text request (kind 0) of the current case and visit:
// id 0 writes a new one, any other edits that one.
enum class TextKind { Report, Request };  // "Zprava", "Zadanka"
struct TextRecordRequest {
    TextKind kind = TextKind::Report;
    int id = 0;
};
inline constexpr WindowId<TextRecordRequest, StoredRow> TextRecord{"TfTextZpravy"};

// The dialogs of the other request kinds: id 0 writes a new request, any other edits that one.
struct RequestEdit {
    int id = 0;
};
inline constexpr WindowId<RequestEdit, StoredRow> VetLabOrder{"TfObjVetVys"};    // kind 1
inline constexpr WindowId<RequestEdit, StoredRow> LabOrder{"TfLaborator"};       // kind 2
inline constexpr WindowId<RequestEdit, StoredRow> VetLabRequest{"TfVetLabVys"};  // kind 3
inline constexpr WindowId<RequestEdit, StoredRow> JoplaboRequest{"TfJoplabo"};   // kinds 4 and 5

// A DICOM imaging order (request kind 10) carrying the case's identifier as the card shows it.
struct ImagingOrderRequest {
    int id = 0;
    QString caseIdent;
};
inline constexpr WindowId<ImagingOrderRequest, StoredRow> ImagingOrder{"TfJivex"};
// A worklist entry of the current patient for the Agfa system.
inline constexpr WindowId<Nothing, Nothing> AgfaWorklist{"TfAgfa"};

// The printed forms of a report (TfTiskZpravy) and of the request kinds 0 to 5.
struct PrintRequest {
    int id = 0;
    bool stamp = false;
};
inline constexpr WindowId<PrintRequest, Nothing> ReportPrint{"TfTiskZpravy"};
inline constexpr WindowId<PrintRequest, Nothing> TextRequestPrint{"TfTiskZadanky"};     // kind 0
inline constexpr WindowId<PrintRequest, Nothing> VetLabOrderPrint{"TfrepObjVetVys"};    // kind 1
inline constexpr WindowId<PrintRequest, Nothing> LabOrderPrint{"TfLabFormular"};        // kind 2
inline constexpr WindowId<PrintRequest, Nothing> VetLabRequestPrint{"TfrepLabVetVys"};  // kind 3
inline constexpr WindowId<PrintRequest, Nothing> CklbPrint{"TfrepCKLB"};                // kind 4
inline constexpr WindowId<PrintRequest, Nothing> CklhPrint{"TfrepCKLH"};                // kind 5

// A result of the current case: id 0 writes a new one dated `at`, any other edits that one.
struct ResultRequest {
    int id = 0;
    QDateTime at;
};
inline constexpr WindowId<ResultRequest, StoredRow> ResultRecord{"TfVysledek"};

// A result picked in an analyser's list, packed as the analysers give it: characters 1-19 its
// date and time "dd.mm.yyyy hh:mm:ss", 20-54 its name padded with blanks, from 55 on its text.
struct AnalyserPick {
    QString packed;
};
inline constexpr WindowId<Nothing, AnalyserPick> VetTestResults{"TfVetLab"};
inline constexpr WindowId<Nothing, AnalyserPick> ExigoResults{"TfExigo"};

// The printed microbiology request of the current case.
inline constexpr WindowId<Nothing, Nothing> MicrobiologyRequest{"TfrepMikroBio"};

}  // namespace karmo::lab
