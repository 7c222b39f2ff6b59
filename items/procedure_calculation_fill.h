#pragma once

#include <optional>

#include "items/procedure_calculation.h"
#include "items/windows.h"

namespace karmo {

class PriceListBookingForm;
class Session;
class StockBookingForm;

// The booking forms filled from a picked calculation. Each filled slot of the form's kind takes the
// form's next free line; its quantity is the pick's flat quantity of that kind when one was given,
// otherwise it is asked line by line (a line whose count is not given stays empty). Items that no
// longer exist are left out. The number of lines filled.

// The calculation a booking form was opened to fill from; none when the request names none or it
// is gone (reported).
std::optional<ProcedureCalculation> RequestedCalculation(Session& session,
                                                         const items::BookingRequest& request);

// Services from the service price list (flat count packageCount).
int FillServicesFromCalculation(Session& session, PriceListBookingForm& form, const ProcedureCalculation& c,
                                const items::CalculationPick& pick);
// Drugs from the cards of the calculation's store: slot k keeps row k + 1 (empty slots leave their
// rows empty), with the card's current name, batch, price and VAT; the count is the flat
// drugMultiplier or asked drug by drug with the stock shown. A count the kept stock levels do not
// cover is warned about and becomes 0. A missing card (or a store that is none of ours) is
// reported and its row left empty; a failed statement ends the fill.
int FillDrugsFromCalculation(Session& session, StockBookingForm& form, const ProcedureCalculation& c,
                             const items::CalculationPick& pick);

// Materials from the material price list or from the cards of the calculation's store (flat
// quantity materialFee); `priceLines` and `stockLines` are the same material form.
int FillMaterialsFromCalculation(Session& session, PriceListBookingForm& priceLines,
                                 StockBookingForm& stockLines, const ProcedureCalculation& c,
                                 const items::CalculationPick& pick);

}  // namespace karmo
