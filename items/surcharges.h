#pragma once

#include <QList>
#include <QString>
#include <QTime>
#include <array>
#include <optional>

namespace karmo {

class Session;

// One half hour of the emergency surcharge table: its start (stored on 30.12.1899), the name the
// surcharge is booked under and the amount for Monday..Sunday and a non-working day.
struct SurchargeRow {
    QTime start;
    QString name;
    std::array<double, 8> amounts{};  // po, ut, st, ct, pa, so, ne, sv

    bool operator==(const SurchargeRow&) const = default;
};

// The day columns of priplatky, in the order of SurchargeRow::amounts.
const std::array<const char*, 8>& SurchargeDayColumns();

// The rows of the table by their start; nullopt when the reading failed (reported).
std::optional<QList<SurchargeRow>> LoadSurchargeRows(Session& session);
// The 48 half hours of an empty table, named "pohotovostní příplatek" with all amounts 0, in one
// unit of work: a failure (reported) leaves the table empty.
bool SeedSurchargeRows(Session& session);
// Writes the cells of `edited` that differ from `stored`, on the row found by the stored start.
bool SaveSurchargeRow(Session& session, const SurchargeRow& stored, const SurchargeRow& edited);

// The billing mode as config.Priplatky keeps it: the billing choice (0 none, 1 on request,
// 2 always) + 4 x the target (0 materials, 1 services).
int SurchargeModeValue(int billing, int target);
int SurchargeBilling(int mode);
int SurchargeTarget(int mode);
// Saves the mode, or the price of the basic examination; the session takes the value only after
// the save succeeded (a failure is reported).
bool SaveSurchargeMode(Session& session, int mode);
bool SaveBasicExamPrice(Session& session, double price);

}  // namespace karmo
