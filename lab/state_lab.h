#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/report/report_model.h"
#include "lab/requests.h"

// What the two requests to a state veterinary laboratory share: the request "Žádanka o
// veterinární laboratorní vyšetření" (kind 3) and the herd examination order (kind 1). Both keep
// in their `zadanky` row who pays (`plati`) and how the laboratory bills (`zpplatby`), each a
// choice index with -1 for none, the cost, place and date, the samples and the anamnesis; both
// print the laboratory's address and testing-laboratory number, the sending vet's registration
// number, the owner and the herd's stable and cadastral codes in the boxes of the official sheet.
namespace karmo {

class Session;
struct tmajitel;

enum class StateLabKind {
    HerdOrder = 1,  // "OBJEDNÁVKA LABORATORNÍHO VYŠETŘENÍ"
    Request = 3,    // "ŽÁDANKA O VETERINÁRNÍ LABORATORNÍ VYŠETŘENÍ"
};

// The title stored in `kod`, whatever the interface language.
QString StateLabTitle(StateLabKind kind);

// A request row of either kind as its form edits it. Where the columns of the two kinds differ in
// meaning (kind 3 keeps its note in `jine` and its further examination in `material`), the form
// fills them by its own rule.
struct StateLabRequest {
    int id = 0;  // 0 a new request
    int number = 0;
    int labId = 0;
    std::array<int, 4> masks{0, 0, 0, 0};  // vysetreni0 .. vysetreni3
    QString jine;
    int duvod = -1;
    int plati = -1;  // payer, -1 none chosen
    QString platce;
    QString material;
    int bse = 0;
    int zpplatby = -1;  // billing, -1 none chosen
    double cena = 0;
    int poslat = 0;
    QString ovs;
    QString poslats;
    QString misto;
    QDate datum;
    QString text;      // the samples
    QString anamnesa;  // the anamnesis

    friend bool operator==(const StateLabRequest&, const StateLabRequest&) = default;
};

// The stored request of that id, read from its own row whatever its laboratory: an empty inner
// optional when it is gone; nullopt when the statement failed (reported).
std::optional<std::optional<StateLabRequest>> ReadStateLabRequest(Session& session, int id);

// The stored request of that id as a form or a print shows it: nullopt when it is gone (said) or
// could not be read (reported).
std::optional<StateLabRequest> ReadShownStateLabRequest(Session& session, int id);
// The request a form opens: for id 0 a new one numbered `number` with the preset place and date
// (the request of kind 3 proposes the first payer), else the stored one as above.
std::optional<StateLabRequest> OpenStateLabRequest(Session& session, StateLabKind kind, int id, int number);

// Saves the request in one statement: a new one for the current case and visit with every column
// (the columns the kind does not use at their defaults: -1 for `duvod`, 0 and empty texts), a
// stored one over the columns its kind's form edits, leaving the others as they are (kind 3:
// laboratory, number, title, kind, payer, `vysetreni0`, `material`, cost, billing, place, date,
// `jine`, samples and anamnesis; kind 1 also `vysetreni1` .. `vysetreni3`, `duvod`, `platce`,
// `bse`, `poslat`, `ovs` and `poslats`). The number is checked as every request's is.
RequestSaveResult SaveStateLabRequest(Session& session, StateLabKind kind, const StateLabRequest& request);

// The place of issue a new request proposes: [settings] misto of the workstation's Karmo.ini;
// empty without the file.
QString StateLabPlacePreset(const Session& session);
// The date of a new request: the visit's when the practice dates new requests by the visit, else
// today.
QDate NewStateLabDate(const Session& session);

// ---- The printed sheets ---------------------------------------------------------------------------

// The addressed laboratory as the sheets print it: its name without leading blanks and three
// address lines, and its testing-laboratory number (`cSVU`); all empty when the laboratory is not
// found (or could not be read: reported).
struct StateLabAddress {
    bool found = false;
    QStringList lines{QString(), QString(), QString(), QString()};
    int code = 0;
};
StateLabAddress ReadStateLabAddress(Session& session, int labId);

// The herd row (`chovy`) of the patient; all empty when the patient has none (or it could not be
// read: reported).
struct StateLabHerd {
    bool found = false;
    QString farm;        // farma
    QString stable;      // staj
    QString stableCode;  // kodstaj
    QString areaName;    // jmenoKU
    QString areaCode;    // kodKU
};
StateLabHerd ReadStateLabHerd(Session& session, int patientId);

// What both sheets read before their layout, the progress told first: the herd of the current
// patient and the addressed laboratory.
struct StateLabSheetParties {
    StateLabHerd herd;
    StateLabAddress lab;
};
StateLabSheetParties ReadStateLabSheetParties(Session& session, int labId, const ReportProgress& progress);

// The sending vet's registration number in four boxes: "%.4d", its first four characters; the
// number 0 leaves the boxes blank.
QStringList RegistrationNumberBoxes(int number);
// The characters 1 to `count` of the text after its leading blanks, one per box, blanks after it.
QStringList LeadingBoxes(const QString& text, int count);
// The owner's name line of the sheets: surname, first name and title joined by blanks, leading
// blanks removed.
QString StateLabOwnerName(const tmajitel& owner);

// The font of one of a choice's printed texts: the chosen one bold, the others struck out; all
// plain when nothing is chosen (-1).
ReportFont StateLabChoiceFont(const ReportFont& plain, int chosen, int index);

// The page footer of the sheets sent to a laboratory: the practice's imprint ("Tiraz").
void AddImprintFooter(Report& report, const Session& session);

// The cost as the sheet prints a stored request's: FormatRoundedTenth with a decimal comma,
// whatever the workstation's locale.
QString StateLabCostText(double cost);

}  // namespace karmo
