#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace karmo {

class Session;

// The kinds of booked visit lines the case card corrects.
enum class CorrectedLineKind { Drug, Material, Service };

// One booked line of `leky`, `pzt` or `vykony` as its correction form shows and saves it.
struct CorrectedLine {
    CorrectedLineKind kind = CorrectedLineKind::Drug;
    int cis = 0;
    QString name;
    QString code;             // services only
    QString batch;            // drugs only
    QString dosage;           // drugs only
    bool prescribed = false;  // drugs only: recept "A"
    QString herdAnimal;
    double count = 0;
    double price = 0;  // per unit, without VAT
    double vat = 0;    // percent
    double total = 0;
    // Drugs and materials: the card the line was taken from (0: none) and what the line took off it.
    int store = 0;
    int cardId = 0;
    QVariant writtenOff;  // odepsano; null on lines booked before it was kept
    // The count the line had when it was read; the stock difference is computed from it.
    double countAtOpening = 0;
    // Apply the change of count to the card (only a line with a card is ever posted).
    bool writeOff = false;

    bool hasCard() const { return kind != CorrectedLineKind::Service && cardId > 0; }
};

// The unbilled line `cis` of the kind's table; nullopt when it is not there (or the read failed).
std::optional<CorrectedLine> ReadCorrectedLine(Session& session, CorrectedLineKind kind, int cis);

// The values a save writes: a prescribed drug has no price and no VAT rate, and the total follows
// the count and the unit price.
void RecomputeCorrectedLine(CorrectedLine& line);

// The name of the travel-cost service, as the visit's travel booking stores it.
QString TravelServiceName();
// A service line of travel cost that a logbook trip points to.
bool HasTripOfLine(Session& session, const CorrectedLine& line);

// The questions before a save: the VAT questions (not for a prescribed drug) and, for a line
// whose count grows on a card, the stock check of the increase. False when the save must not go on.
bool ConfirmCorrection(Session& session, const CorrectedLine& line);

// Saves the recomputed line in one unit of work: the UPDATE of the still unbilled line; for a
// line with a card and the write-off set whose count changed, the difference posted to the card
// with its journal row and the line's written-off amount following what the card really changed;
// for a service the service journal row (corrected) and, with `correctTrip`, the business
// kilometres of the trip pointing to the line. False (reported, nothing written) on a failure.
bool SaveCorrectedLine(Session& session, const CorrectedLine& line, bool correctTrip);

}  // namespace karmo
