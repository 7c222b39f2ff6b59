#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "lab/requests.h"

// The structured laboratory order (request kind 2): the veterinarian ticks tests on a fixed sheet
// of 97 tests instead of writing a text. Each test is one bit of one of the six masks
// `zadanky.vysetreni0` .. `vysetreni5`; the order form, the result template it can leave on the
// visit and the printed order sheet all read the one table of the sheet below.
namespace karmo {

class Session;
struct tmajitel;
struct tpacient;

using LabOrderMasks = std::array<int, 6>;

// One test of the sheet.
struct LabOrderTest {
    int column = 0;        // the mask: vysetreni<column>
    int bit = 0;           // bit 0 = value 1
    QString caption;       // the box's caption, also printed
    QString templateLine;  // the line of the result template ("Natrium = "); empty for the blood count
    int block = 0;         // the block of the result template and the group of the sheet

    // The check box's object name on the order form: "vys<column>_<bit>".
    QString boxName() const;
};

// The tests in the order of the result template: block by block, each block's lines in order.
const QList<LabOrderTest>& LabOrderTests();
// The headings of the 20 blocks of the result template, which are the group headings of the sheet.
const QStringList& LabOrderBlockHeadings();
// The block of the blood count ("Krevní obraz"), whose one box writes the fixed lines below.
constexpr int kBloodCountBlock = 14;
const QStringList& BloodCountLines();

// Whether the test is ordered in the masks.
bool LabOrderTestSet(const LabOrderTest& test, const LabOrderMasks& masks);
// The masks of the boxes named (boxName()); other names are not looked at.
LabOrderMasks LabOrderMasksOf(const QSet<QString>& tickedBoxes);
// The result template of the masks: for every block with a test ordered its heading line and the
// lines of its ordered tests, each line ended by CR LF; empty when nothing is ordered.
QString LabOrderTemplateText(const LabOrderMasks& masks);

// The owner line of the order form and its print: surname, first name, street and house number,
// postcode and town, then ", IČ: " and ", DIČ: " with the ids that are filled.
QString LabOrderOwnerLine(const tmajitel& owner);
// The patient line: species, breed, name, birth date and sex joined by ", ".
QString LabOrderPatientLine(const tpacient& patient);

// "Žádanka na lab. vyšetření": the order's title in `kod` and the name of its result template,
// whatever the interface language.
QString LabOrderTitle();

// An order as the form edits it.
struct LabOrder {
    int id = 0;  // zadanky.id; 0 a new order
    int number = 0;
    int labId = 0;
    QDateTime at;  // to the minute
    LabOrderMasks masks{0, 0, 0, 0, 0, 0};
};

// The stored order of that id, read from its own row whatever its laboratory: an empty inner
// optional when it is gone; nullopt when the statement failed (reported).
std::optional<std::optional<LabOrder>> ReadLabOrder(Session& session, int id);

// Saves the order as one unit: a new one is inserted for the current case and visit with the
// defaults of the other request columns; a stored one gets its laboratory, number, masks and date
// again. With `withTemplate` a result of the current case, visit and patient tied to the order
// and holding its template text is added in the same unit (on every save).
RequestSaveResult SaveLabOrder(Session& session, const LabOrder& order, bool withTemplate);

}  // namespace karmo
