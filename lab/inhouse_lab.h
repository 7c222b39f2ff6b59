#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/db/database.h"
#include "lab/requests.h"

// The practice's own clinical laboratory: a request is a sheet row in JOPLAB01 (biochemistry) or
// JOPLAB02 (haematology) and its kind 4 or 5 row in `zadanky`. This program writes the request
// part of a sheet; the laboratory fills in its date-times, results and morphology, and keeps the
// units, ranges and prices of the result rows in JOPLABH.
namespace karmo {

class Session;

enum class InhouseSheet { Biochemistry, Haematology };

// The sheet of a request kind: 4 the biochemistry sheet, any other the haematology sheet.
InhouseSheet SheetOfKind(int kind);
int KindOfSheet(InhouseSheet sheet);
// "CKL BIOCHEMICKÉ VYŠETŘENÍ" / "CKL HEMATOLOGICKÉ VYŠETŘENÍ", whatever the interface language.
QString SheetRequestTitle(InhouseSheet sheet);

// The three test masks o1, o2, o3 of a sheet (zadanky.vysetreni0 .. vysetreni2).
using SheetMasks = std::array<int, 3>;

// A test box of the request tabs: B01..B39 and H01..H25, each a bit of one mask.
struct TestBox {
    QString name;
    int mask = 0;  // 0 o1, 1 o2, 2 o3
    int bit = 0;
};
const QList<TestBox>& BiochemistryBoxes();
const QList<TestBox>& HaematologyBoxes();
// The masks of the ticked boxes (named as above) of both tabs.
SheetMasks MasksOfBoxes(const QSet<QString>& ticked);
bool BoxTicked(const TestBox& box, const SheetMasks& masks);
// The boxes a group box of the haematology tab sets to its own state: H0 "Krevní obraz" H01..H08,
// H00 "Diferenciální rozpočet leukocytů" H09..H16; none for any other name.
QStringList GroupBoxMembers(const QString& groupBox);

// The date the sheets hold until the laboratory fills the date in: 30.12.1899.
QDateTime EmptySheetDate();
// Whether a sheet's date-time is set (later than the empty date).
bool SheetDateSet(const QDateTime& at);

// A request as the form edits it.
struct InhouseRequest {
    int requestId = 0;  // zadanky.id; 0 a new request
    int sheetId = 0;    // the sheet row; 0 for a new request
    InhouseSheet sheet = InhouseSheet::Biochemistry;
    int number = 0;
    int labId = 0;
    int requester = 0;  // users.id
    int sampler = 0;    // users.id
    int place = 0;      // 0 "klinika", 1 "terén"
    int purpose = 0;    // 0 "pacient", 1 "výzkum", 2 "jiný"
    int sample = 0;     // 0 "krev", 1 "sérum", 2 "plazma", 3 "moč", 4 "jiný"
    double volume = 0;  // ml
    QDateTime sampledAt;
    QString note;
    SheetMasks masks{0, 0, 0};
};

// A stored request with its sheet row as the laboratory left it.
struct StoredInhouseRequest {
    InhouseRequest request;
    bool sheetFound = false;  // the sheet row the request points to exists
    QDateTime released;       // duvolnil; invalid or the empty date while not released
    Row sheetRow;             // every column of the sheet row (empty when not found)
};
// The request of that `zadanky` id with its sheet: an empty inner optional when the request is
// gone; nullopt when a statement failed (reported).
std::optional<std::optional<StoredInhouseRequest>> ReadInhouseRequest(Session& session, int requestId);

// Whether no request but `ownId` (0 for a new one) has the number; a check that cannot be made
// (reported) lets no number through.
bool RequestNumberFree(Session& session, int number, int ownId);

// Saves the request as one unit: a new one inserts its sheet row, then its `zadanky` row pointing
// to it; a stored one updates the request's columns of its sheet and the number and masks of its
// `zadanky` row. The saved `zadanky` id; NumberUsed when another request has the number, Missing
// when the stored request or its sheet row is gone.
RequestSaveResult SaveInhouseRequest(Session& session, const InhouseRequest& request);

// Writes the note of a stored sheet alone (also after release): the rows changed, nullopt when
// the statement failed (reported).
std::optional<int> SaveSheetNote(Session& session, InhouseSheet sheet, int sheetId, const QString& note);

// The users a request names as requester and sampler: active, not archived, by name.
struct SheetUser {
    int id = 0;
    QString name;
};
std::optional<QList<SheetUser>> ReadSheetUsers(Session& session);

// ---- The result tabs ------------------------------------------------------------------------------

// "#" stands for the micro sign in the laboratory's units.
QString ExpandMicroSign(const QString& unit);

// One row of a result table. A table of the haematology sheet's differential count and further
// examinations has two values: the relative count ("%") and the absolute value ("Hodn.").
struct ResultRow {
    QString name;
    int mask = 0;
    int bit = 0;
    int column = 0;   // h01.. of the (first) value; 0 none
    int column2 = 0;  // h.. of the "Hodn." value of a two-value table; 0 none
    QString mark;     // "X" when ordered
    QString value;    // "Výsledek", or "%" in a two-value table
    QString value2;   // "Hodn."
    QString unit, min, max, price;
};
struct ResultTable {
    QString heading;
    int tabulka = 0;  // JOPLABH.tabulka
    bool twoValues = false;
    QList<ResultRow> rows;
};
struct ResultSheet {
    InhouseSheet sheet = InhouseSheet::Biochemistry;
    bool released = false;
    QList<ResultTable> tables;
    QString morphology;
    bool morphologyOrdered = false;  // o3 bit 15 enables the morphology text
    double total = 0;
};

// The tables of a sheet with their row names and marks, nothing else filled.
ResultSheet EmptyResultSheet(InhouseSheet sheet, const SheetMasks& masks);
// The result sheet of a sheet row: marks from its masks, values and morphology once released,
// units, ranges and prices from JOPLABH, and the total; nullopt when JOPLABH could not be read
// (reported).
std::optional<ResultSheet> ReadResultSheet(Session& session, InhouseSheet sheet, const Row& sheetRow);
// The total price of the ordered rows that have a result (a value neither empty nor "0"); a price
// that is not a number counts 0.
double ResultTotal(const ResultSheet& sheet);
// "%8.2f" with the workstation's decimal separator.
QString ResultTotalText(double total);

// ---- The printed sheets -----------------------------------------------------------------------------

// What a printed sheet shows: the head and the value fields (H01..H41 or H01..H33) with their
// final texts.
struct SheetPrintValues {
    InhouseSheet sheet = InhouseSheet::Biochemistry;
    QString caseIdent;  // L00
    QString number;     // Lcislo
    QString patient;    // Lpacient
    QString owner;      // Lmajitel
    QString place, sampledAt, sampler, purpose, sample, volume, released, requester, note;  // L01..L09
    QStringList values;  // H01..
    QString morphology;  // Lmorfologie
};
int SheetValueCount(InhouseSheet sheet);  // 41 or 33

QString SheetPlaceText(int place);
QString SheetPurposeText(int purpose);
QString SheetSampleText(int sample);
QString SheetOwnerText(const QString& title, const QString& firstName, const QString& surname,
                       const QString& street, const QString& houseNo, const QString& postCode,
                       const QString& town);
// The patient line: a herd "Farma: <breed>  Stáj: <name>"; any other animal species, breed, name,
// sex (each when not empty), then ", nar. " and the birth date when there is one.
QString SheetPatientText(const QString& species, const QString& breed, const QString& name,
                         const QString& sex, const QString& birthDate);

// The sheet of a stored request as the case card prints it: the owner and the patient of those
// ids, the sheet row of that id (its values after release by the masks, with their units); rows
// that are missing leave their fields empty. Nullopt when a statement failed (reported).
std::optional<SheetPrintValues> StoredSheetPrint(Session& session, InhouseSheet sheet, int sheetId,
                                                 int ownerId, int patientId, const QString& caseIdent,
                                                 const QString& number);
// The sheet of the request `zadanky` id (kind 4 or 5) for the case card's current owner and
// patient; nullopt when it could not be read (reported) or is gone (said).
std::optional<SheetPrintValues> StoredRequestSheetPrint(Session& session, int requestId);

// The head of a request as the form shows it.
struct SheetHeadTexts {
    QString number, place, sampledAt, sampler, purpose, sample, volume, released, requester, note;
};
// The sheet as the request form shows it, saved or not: the current owner, patient and case, the
// head as typed and, once released, the results of the result tab of ordered rows with units.
SheetPrintValues FormSheetPrint(const Session& session, const SheetHeadTexts& head, const ResultSheet& results);

}  // namespace karmo
