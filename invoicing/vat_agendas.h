#pragma once

#include <QString>
#include <optional>

#include "core/db/database.h"

namespace karmo {

class Session;

// One row of the VAT regime's history (`agendy`): from the month `fromMonth` of the tax year
// `year` on, the practice is or is not a VAT payer and charges these two rates (percent). A row
// making the practice a non-payer still carries the rates.
struct VatAgenda {
    int id = 0;  // 0: not stored yet
    int year = 0;
    int fromMonth = 1;
    bool payer = false;
    double standardRate = 0;  // dph_H
    double reducedRate = 0;   // dph_L

    bool operator==(const VatAgenda&) const = default;
};

// The bounds of a row's values, as its edits offer them.
inline constexpr int kAgendaFirstYear = 1998;
inline constexpr int kAgendaLastYear = 9999;
inline constexpr double kAgendaMaxRate = 100;

// The rows newest first (year, then month, descending), for the history list: the columns id,
// rok, od, platce, dph_H, dph_L. Nullopt when the statement failed (reported).
std::optional<Rows> ReadVatAgendaRows(Session& session);
// A row of ReadVatAgendaRows as a value.
VatAgenda VatAgendaOf(const Row& row);

// What a new row starts with: this year from January, the practice's VAT-payer state and the rates
// of the regime in force.
VatAgenda NewVatAgenda(const Session& session);

// Stores the row: a new one (id 0) is inserted, an existing one gets its month, payer flag and
// rates (its year never changes). Refused with a message when a value is outside its bounds or
// another row already starts in that year and month ("Pro tento rok a měsíc už účetní agenda
// existuje."). The stored row (a new one with its id); nullopt when refused or failed (reported).
std::optional<VatAgenda> SaveVatAgenda(Session& session, const VatAgenda& agenda);

// Deletes the row `id`, and only it. False when the statement failed (reported).
bool DeleteVatAgenda(Session& session, int id);

// "Sazby daně nesmí být shodné!" when the two rates are equal: a warning; nothing is refused.
bool WarnOfEqualRates(Session& session, double standardRate, double reducedRate);

}  // namespace karmo
