#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

#include "core/routines/service_journal.h"

namespace karmo {

class Session;

// The drug, material and service lines of the visit the case card shows, their totals, the fees
// booked from the card and the automatic basic-examination fee and emergency surcharge. Every
// function works on the program's current visit (CurrentVisitId, CurrentVisitDate and
// CurrentVisitTime, CurrentCase, CurrentOwner, CurrentPatient) unless it names a visit.

enum class ItemKind { Drug, Material, Service };

// One booked line as the item grids show it.
struct ItemLine {
    ItemKind kind = ItemKind::Service;
    int cis = 0;
    QDateTime at;
    QString name;
    QString code;        // services only
    QString herdAnimal;  // kus
    QString dosage;      // drugs only
    QString unit;        // drugs only
    bool prescribed = false;
    double count = 0, price = 0, vat = 0, vatAmount = 0, total = 0;
    QString document;          // empty until billed
    int store = 0;             // drugs and materials: the store of the card
    int card = 0;              // drugs and materials: the stock card, 0 = not from stock
    double stockToReturn = 0;  // drugs and materials: what deleting the line gives back to the card

    bool billed() const { return !document.trimmed().isEmpty(); }
};

// The lines of one kind of the visit in the order they were booked; nullopt on failure (reported).
std::optional<QList<ItemLine>> ReadItemLines(Session& session, ItemKind kind, int visitId);
// The journal row of a service line of `visitId` removed by `event`, for the current case.
DeletedService DeletedServiceOf(const Session& session, const ItemLine& line, int visitId,
                                ServiceLogEvent event);
// Whether the visit has any line at all; nullopt on failure.
std::optional<bool> VisitHasLines(Session& session, int visitId);

// The sums of a visit's stored lines.
struct VisitTotals {
    double services = 0, drugs = 0, materials = 0;
    double withVat = 0;  // every line's total with its VAT added; not stored
    double total() const { return services + drugs + materials; }
};
std::optional<VisitTotals> ReadVisitTotals(Session& session, int visitId);
// Recomputes the visit's stored totals (C_vykony, C_leky, C_PZT, C_celkem) from its stored lines
// in one statement, whatever booked them; the totals written, nullopt on failure (reported).
std::optional<VisitTotals> StoreVisitTotals(Session& session, int visitId);

// The date and time of the current visit as the lines booked on it carry them.
QDateTime CurrentVisitAt(const Session& session);

// Whether the current visit may take new lines: a visit is selected and it is not billed. Shows
// the refusal of a billed visit itself.
bool MayBookOnVisit(Session& session, const QString& visitDocument);

// The VAT rate of a new service line: the practice's rate for services for a VAT payer, else 0.
double ServiceVatRate(const Session& session);
double MaterialVatRate(const Session& session);

// --- Automatic fees ------------------------------------------------------------------------------

// The column of `priplatky` that holds the surcharges of a day: "sv" on a day off of the practice,
// else "po" .. "ne"; nullopt when the days off could not be read.
std::optional<QString> SurchargeDayColumn(Session& session, const QDate& day);
// The half hour of `time` whose row holds its surcharge.
QTime SurchargeSlot(const QTime& time);

// The fees booked automatically with the first booking into an empty visit, as the practice's
// billing choice decides and the user answered.
struct AutomaticFees {
    double basic = 0;  // 0: none
    double surcharge = 0;
    QString surchargeName;
    bool surchargeToServices = false;
    bool any() const { return basic > 0 || surcharge > 0; }
    // What they add to the visit's total with VAT.
    double withVat(const Session& session) const;
};
// Decides the automatic fees for a booking into a visit that was `visitWasEmpty` before it:
// reads the surcharge of the visit's half hour and asks the questions of the optional choice.
// nullopt when a statement failed (reported); then nothing may be booked.
std::optional<AutomaticFees> PlanAutomaticFees(Session& session, bool visitWasEmpty);
// Books the decided fees on the current visit, in the caller's unit of work.
bool BookPlannedFees(Session& session, const AutomaticFees& fees);
// Decides and books the automatic fees and rewrites the visit's totals, as one unit of work.
bool BookAutomaticFees(Session& session, bool visitWasEmpty);

// --- Fees typed on the card ----------------------------------------------------------------------

inline const QString kFlatFeeName = QStringLiteral("veterinární úkony");
inline const QString kContributionName = QStringLiteral("příspěvek dle §67-70 zák.č.166/1999 Sb.");

// Inserts a service line of count 1 on the current visit, in the caller's unit of work.
bool InsertServiceLine(Session& session, const QString& name, double price, double vat);

// "P": the flat fee `amount` (> 0) with the automatic fees of an empty visit, then the totals; one
// unit of work.
bool BookFlatFee(Session& session, double amount);

// "C": the fee that brings the visit's total with VAT, automatic fees included, up to `wanted`.
enum class FeeUpToTotalResult { Booked, TooLow, Declined, Failed };
struct FeeUpToTotal {
    FeeUpToTotalResult result = FeeUpToTotalResult::Failed;
    double fee = 0;
    double totalBefore = 0;  // the total with VAT the fee was computed from
};
// Asks the automatic fees' questions and, for a VAT payer, whether to book the fee; books all of
// it and the totals in one unit of work, or nothing.
FeeUpToTotal BookFeeUpToTotal(Session& session, double wanted);

// "SP": the state-order contribution `amount` (> 0), a negative line without VAT, then the totals.
bool BookContribution(Session& session, double amount);

// --- Deleting a line and the item journal --------------------------------------------------------

// The kinds of polozkydel.typ.
QString ItemLogKind(ItemKind kind);
enum class ItemLogEvent : qint16 { LineCorrected = 2, LineDeleted = 3 };

// Appends one row to the item journal `polozkydel`, written now by the logged-in user, in the
// caller's unit of work; false when the insert failed (reported). Callers journal only while the
// practice journals item changes (ConfigBits bit 6).
bool LogItemChange(Session& session, const QDateTime& relatedAt, ItemKind kind, ItemLogEvent event,
                   const QString& name, double oldCount, double newCount, double oldPrice, double newPrice,
                   double vat, double vatAmount, double total, int ownerId, int patientId, int caseId,
                   int visitId, const QString& document, const QString& note);

// The note of a stock movement of the current visit: owner, then the animal.
QString VisitMovementNote(const Session& session);

// Whether the travel logbook holds a trip of the service line (a travel-cost line); nullopt on
// failure.
std::optional<bool> LineHasTrip(Session& session, const ItemLine& line);

// Deletes the line with what goes with it, in one unit of work: stock returned to its card and
// journalled, a service journalled as removed, the item journal written when the practice keeps
// it, and the line's trip deleted when `deleteTrip`. A line that is no longer there (or a failed
// statement) changes nothing and gives false.
bool DeleteItemLine(Session& session, const ItemLine& line, bool deleteTrip);

}  // namespace karmo
