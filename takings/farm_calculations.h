#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/database.h"

// The farm calculations of the prints menu: what the practice billed on the farms' herds over a
// period, with the travel costs apart from the other services. The three text statements (an owner's
// visits, an owner's stables, the documents of herds by customer) and the data of the printed
// calculation.
namespace karmo {

class Session;

struct FarmCalculationTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::FarmCalculationTexts)
};

// The stored name of a travel-cost service. It is compared with the stored Czech name, never with
// a translated caption: the services were booked under it whatever the interface language.
inline const QString kFarmTravelName = QStringLiteral("cestovné");

struct FarmPeriod {
    QDate from, to;
};

// ---- The printed calculation ----

// A herd of the calculation with its owner and its sums of the period (null sums are no visits).
struct FarmCalculationHerd {
    int owner = 0;
    int patient = 0;
    QString ownerHeader;  // surname, first name and title, street and house number, postcode and town
    QString farm, stable, stableCode, areaCode, areaName;
    QString species[4];
    int counts[4] = {0, 0, 0, 0};
    std::optional<double> drugs, services, materials, total;  // the visits' sums; services with travel
    double travel = 0;  // services whose name contains the travel word
};

// The herds of the owner `ownerId`, or of every owner when it is nullopt, by the owner's surname and
// first name.
Sql FarmHerdsStatement(std::optional<int> ownerId);
// A herd's visit sums of the period, and its travel lines (every service whose name contains the
// travel word).
Sql FarmHerdSumsStatement(int owner, int patient, const FarmPeriod& period);
Sql FarmHerdTravelStatement(int owner, int patient, const FarmPeriod& period);
// The herds with their sums; nullopt when a statement failed (reported): a calculation with a
// herd's sums missing would give wrong owner totals.
std::optional<QList<FarmCalculationHerd>> ReadFarmCalculation(Session& session, std::optional<int> ownerId,
                                                              const FarmPeriod& period);

// ---- The text statements ----

// "Výkaz návštěv majitele": the owner's visits of the period, each with its drugs, services without
// travel, travel, other items, total, VAT and total with VAT, headed by its patient.
Sql OwnerVisitsStatement(int owner, const FarmPeriod& period);
std::optional<QStringList> OwnerVisitLines(Session& session, const FarmPeriod& period);
// "Výkaz stájí majitele": the owner's herds with their items of the period (by the items' dates).
Sql OwnerStablesStatement(int owner, const FarmPeriod& period);
std::optional<QStringList> OwnerStableLines(Session& session, const FarmPeriod& period);
// "Faktury dle odběratelů": the documents of the period issued for herds, by customer, with a
// subtotal after each customer.
Sql HerdDocumentsStatement(const FarmPeriod& period);
std::optional<QStringList> HerdDocumentLines(Session& session, const FarmPeriod& period);

// Writes the lines to temp/sestava.txt, says where it is and opens it.
bool WriteFarmStatement(Session& session, const QStringList& lines);

}  // namespace karmo
