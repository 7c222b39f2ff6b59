#pragma once

#include <optional>

#include "items/procedure_calculation.h"

namespace karmo {

class PriceListBookingForm;
class Session;
class StockBookingForm;

// The booking forms filled from a picked calculation. Each filled slot of the form's kind takes the
// form's next free line; its quantity is the flat quantity of the session's PackageSelection when
// one was given, otherwise it is asked line by line (a line whose count is not given stays empty).
// The flat quantity used is then set back to 0. Items that no longer exist are left out. The
// number of lines filled.

// The calculation a booking form opened by name is to fill from (PackageSelection.CalculationId),
// read and cleared; none when there is none or it is gone.
std::optional<ProcedureCalculation> TakePendingCalculation(Session& session);

// Services from the service price list (flat count PackageCount).
int FillServicesFromCalculation(Session& session, PriceListBookingForm& form, const ProcedureCalculation& c);
// Materials from the material price list or from the cards of the calculation's store (flat
// quantity MaterialFee); `priceLines` and `stockLines` are the same material form.
int FillMaterialsFromCalculation(Session& session, PriceListBookingForm& priceLines,
                                 StockBookingForm& stockLines, const ProcedureCalculation& c);

}  // namespace karmo
