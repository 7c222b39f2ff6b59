// The stock menu's item that opens the purchase order.
#include "core/plugin/openers.h"
#include "stock/orders/purchase_order_window.h"

namespace karmo {

// The lambda builds a new window on each call, so no window state carries over from one opening to
// the next.
KARMO_REGISTER_OPENERS(Subsystem::Stock, {
                                             {"Objednavka",
                                              "TfObjednavka",
                                              Opener::Life::PerUse,
                                              {},
                                              [](CommandContext& c) {
                                                  // The window is a local, destroyed when the lambda
                                                  // returns, so it has to be shown modally and be
                                                  // finished with before that.
                                                  TfObjednavka window(c.session, c.parent, &c);
                                                  window.FormShow();
                                                  ShowCentredModal(c, window);
                                                  return false;
                                              },
                                              {}},
                                         });

}  // namespace karmo
