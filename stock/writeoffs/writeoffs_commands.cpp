// The stock menu's list of write-offs.
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "stock/writeoffs/writeoffs_list.h"

namespace karmo {

// Puts the list of write-offs behind an entry of the stock subsystem. Each use builds its own
// window on the stack, loads it with FormShow and then runs it modally over the caller's parent,
// so the window ends with the call, while the host it is given outlives it.
KARMO_REGISTER_OPENERS(Subsystem::Stock, {
                                             {"Odpisy",
                                              "TfOdpisy",
                                              Opener::Life::PerUse,
                                              {},
                                              [](CommandContext& c) {
                                                  TfOdpisy list(c.session, &c.host, c.parent);
                                                  list.FormShow();
                                                  ShowCentredModal(c, list);
                                                  return false;
                                              },
                                              {}},
                                         });

}  // namespace karmo
