#pragma once

namespace karmo {

class PriceListBookingForm;
class Session;
class StockBookingForm;
struct ProcedureCalculation;

// The booking forms filled from a picked calculation. Each filled slot of the form's kind takes the
// form's next free line; its quantity is the flat quantity of the session's PackageSelection when
// one was given, otherwise it is asked line by line (a line whose count is not given stays empty).
// The flat quantity used is then set back to 0. Items that no longer exist are left out. The
// number of lines filled.

// Services from the service price list (flat count PackageCount).
int FillServicesFromCalculation(Session& session, PriceListBookingForm& form, const ProcedureCalculation& c);
// Materials from the material price list or from the cards of the calculation's store (flat
// quantity MaterialFee); `priceLines` and `stockLines` are the same material form.
int FillMaterialsFromCalculation(Session& session, PriceListBookingForm& priceLines,
                                 StockBookingForm& stockLines, const ProcedureCalculation& c);

}  // namespace karmo
