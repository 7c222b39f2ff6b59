// The stock menu's list of suppliers.
#include "core/plugin/openers.h"
#include "stock/deliveries/suppliers_list.h"

namespace karmo {

// The list is a local of the handler, so each use of the command builds a new one and destroys it
// on return. FormShow() is called here because ShowCentredModal() stands in for
// TfDodavatele::run(), which would otherwise make that call before showing the window.
KARMO_REGISTER_OPENERS(Subsystem::Stock, {
                                             {"Dodavatele",
                                              "TfDodavatele",
                                              Opener::Life::PerUse,
                                              {},
                                              [](CommandContext& c) {
                                                  TfDodavatele list(c.session, c.parent);
                                                  list.PickMode = false;
                                                  list.FormShow();
                                                  ShowCentredModal(c, list);
                                                  return false;
                                              },
                                              {}},
                                         });

}  // namespace karmo
