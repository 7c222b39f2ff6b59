#pragma once

#include <QString>
#include <QStringList>

// The three outputs of the cost estimate, each a file of the home folder's temp/ opened with its
// program: the practice's template "Kalkulace" filled, a fixed-width text with the client's
// acceptance line, and the contract from the template "Smlouva" filled with the estimate and then
// with the standard placeholders of the documents. Nothing is printed directly, nothing stored.
namespace karmo {

class Session;
struct CostEstimate;

// The item table of "<ukony>": the titles and every row of the grid in columns of 50 (left), 6,
// 10, 5, 10 and 11 characters (right-aligned), joined by one blank, between lines of 97 "-".
QStringList EstimateTableLines(const CostEstimate& estimate);

// Sablony/Kalkulace.<template extension> filled and written to temp/sestava.<extension>, then
// opened. A missing template only shows "Soubor šablony nenalezen!". False when nothing was opened.
bool PrintEstimateTemplate(Session& session, const CostEstimate& estimate);

// The lines of the text print, without their line ends.
QStringList EstimateTextLines(Session& session, const CostEstimate& estimate);
// The text print written to temp/sestava.txt, announced and opened.
bool PrintEstimateText(Session& session, const CostEstimate& estimate);

// Sablony/Smlouva.<template extension> filled as the template print is (an animal without its birth
// date, "<misto>" left, "<cena>" the total with VAT), then with the standard placeholders of
// the current owner, patient, case, user and practice, written to temp/sestava.<extension> and
// opened. A missing template shows "Soubor šablony <path> nenalezen!".
bool PrintEstimateContract(Session& session, const CostEstimate& estimate);

}  // namespace karmo
