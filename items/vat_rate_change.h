#pragma once

#include <QString>
#include <optional>

namespace karmo {

class Session;

// Whether `table` is one whose VAT rates may be replaced: the two price lists and the store tables.
bool IsVatRateTable(const QString& table);

// Gives every row of `table` whose rate is exactly `oldRate` the rate `newRate`, in one statement;
// the number of rows changed, none when refused or failed (reported).
std::optional<int> ReplaceVatRate(Session& session, const QString& table, double oldRate, double newRate);

}  // namespace karmo
