// The change calculator, as the composer and the sales slip open it.
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/plugin/windows.h"
#include "invoicing/payment_calculator_dialog.h"
#include "invoicing/windows.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Invoicing, [](SubsystemWindows& w) {
    w.add(invoicing::PaymentCalculator,
          [](CommandContext& c, const invoicing::PaymentCalculatorRequest& r) -> std::optional<Nothing> {
              TfPlatba::run(c.session, c.parent, r);
              return Nothing{};
          });
});

}  // namespace karmo
