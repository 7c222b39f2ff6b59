// The accounting menu's item that opens the book of received invoices: the book is the stock's,
// the item the accounting menu's.
#include "core/plugin/openers.h"
#include "stock/received_invoices/received_invoices_list.h"

namespace karmo {

KARMO_REGISTER_OPENERS(Subsystem::Takings, {
                                               {"PrijateFaktury",
                                                "TfPFaktury",
                                                Opener::Life::PerUse,
                                                {},
                                                [](CommandContext& c) {
                                                    TfPFaktury list(c.session, c.parent);
                                                    list.FormShow();
                                                    ShowCentredModal(c, list);
                                                    return false;
                                                },
                                                {}},
                                           });

}  // namespace karmo
