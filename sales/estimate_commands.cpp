// The accounting menu's cost estimate of a procedure.
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "sales/cost_estimate_window.h"

namespace karmo {

// Ties the names KalkulZakroku and TfKalkul to a lambda that shows the estimate from the command's
// own context. The entry is declared PerUse, and the lambda returns false whatever happened in the
// window, so a caller learns nothing of the outcome from it.
KARMO_REGISTER_OPENERS(Subsystem::Takings, {
                                               {QStringLiteral("KalkulZakroku"),
                                                QStringLiteral("TfKalkul"),
                                                Opener::Life::PerUse,
                                                {},
                                                [](CommandContext& c) {
                                                    ShowCostEstimate(c);
                                                    return false;
                                                },
                                                {}},
                                           });

}  // namespace karmo
