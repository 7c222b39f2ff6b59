// The stock menu's item that opens the delivery window.
#include "core/plugin/openers.h"
#include "stock/deliveries/delivery_window.h"

namespace karmo {

KARMO_REGISTER_OPENERS(Subsystem::Stock, {
                                             {"Dodavka",
                                              "TfDodavka",
                                              Opener::Life::PerUse,
                                              {},
                                              [](CommandContext& c) {
                                                  TfDodavka window(c.session, c.parent, &c);
                                                  window.FormShow();
                                                  ShowCentredModal(c, window);
                                                  return false;
                                              },
                                              {}},
                                         });

}  // namespace karmo
