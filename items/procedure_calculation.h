#pragma once

#include <QSqlRecord>
#include <QString>
#include <array>
#include <optional>

#include "items/windows.h"

namespace karmo {

class Database;
class Session;

// A row of `cis_ukony`: up to ten services, ten drugs (cards of the store table `store`) and ten
// materials, each from the material price list or from a card of that store. Slot ids of 0 are
// empty; no quantities and no prices are kept.
struct ProcedureCalculation {
    int id = 0;
    QString name{};         // nazev, at most 35 characters
    QString description{};  // popis, at most 100 characters
    std::array<int, 10> serviceIds{};
    std::array<int, 10> drugIds{};
    std::array<int, 10> materialIds{};
    std::array<bool, 10> materialFromPriceList{};  // c0..c9: 1 = cis_pzt, 0 = a stock card
    QString store = QStringLiteral("sklad");

    bool operator==(const ProcedureCalculation&) const = default;
};

ProcedureCalculation CalculationFromRecord(const QSqlRecord& row);
// nullopt when not found or the read failed (reported).
std::optional<ProcedureCalculation> LoadProcedureCalculation(Database& db, int id);
// The calculation `id`, nothing inside when it is not found; nullopt when the read failed
// (reported).
std::optional<std::optional<ProcedureCalculation>> ReadProcedureCalculation(Database& db, int id);

// Whether every item of the calculation can be booked now from `storeTable`: each drug and each
// stock material has a card there with stock above zero, each service is still in the price list.
// Price-list materials are not tested. A failed statement counts as available.
bool CalculationAvailable(Database& db, const ProcedureCalculation& c, const QString& storeTable);

// The kinds the calculation holds: 1 drugs, 2 services, 4 materials.
quint8 CalculationParts(const ProcedureCalculation& c);

// Why the calculation cannot be saved (no name after removing leading blanks, or no filled slot);
// empty when it can. The name is checked as `name`, the slots by their shown names.
QString CalculationSaveRefusal(const QString& name, bool anySlotNamed);

// Inserts the calculation (id 0) or rewrites it, always into the store `storeTable`; the id, or
// nullopt when the statement failed (reported).
std::optional<int> SaveProcedureCalculation(Session& session, const ProcedureCalculation& c,
                                            const QString& storeTable);

}  // namespace karmo
