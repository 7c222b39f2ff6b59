// The invoices of the journal printed again: put together first and previewed only when there is a
// page, so that a failed statement or a number not found never shows an empty preview.
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/plugin/windows.h"
#include "core/report/preview_form.h"
#include "invoicing/invoice_reprints.h"
#include "invoicing/windows.h"

namespace karmo {

namespace {

std::optional<Nothing> rpwInvoiceReprint(CommandContext& c, const invoicing::InvoiceReprintRequest& r) {
    const auto reprint = MakeInvoiceReprint(c.session, r);
    auto document = reprint->document();
    if (!document || document->pageCount() == 0)
        return std::nullopt;
    TPrevForm form(c.session, c.parent);
    form.setDocument(std::move(*document));
    c.session.ui.runModal(form);
    return Nothing{};
}

}  // namespace

KARMO_REGISTER_WINDOWS(Subsystem::Invoicing, [](SubsystemWindows& w) {
    w.add(invoicing::StoredInvoiceReprint, rpwInvoiceReprint);
});

}  // namespace karmo
