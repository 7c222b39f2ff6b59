/*
 * Carries one sale through the sales slip's own functions in a fixed order: open the slip, set how
 * it is paid, fill its lines, post it, all on the same slip object.
 */
#include "core/tests/workstations/slip_postings.h"

#include "core/base/session.h"
#include "sales/sales_slip.h"
#include "sales/sales_slip_posting.h"
#include "stock/windows.h"

namespace karmo::workstations {

std::optional<QString> PostGeneratedSlip(Session& session, const QList<int>& cards, int freeLines,
                                         bool byCard) {
    std::optional<SalesSlip> slip = OpenSalesSlip(session);
    if (!slip)
        return std::nullopt;
    UhradaChange(session, *slip, byCard ? SlipPayment::Card : SlipPayment::Cash);
    int n = 0;
    for (const int id : cards) {
        if (++n > SalesSlip::kLines)
            break;
        stock::StockCardPick card;
        card.storeTable = QStringLiteral("sklad");
        card.id = id;
        card.name = QStringLiteral("karta %1").arg(id);
        card.salePrice = 10 + id;
        card.purchasePrice = 5;
        card.vat = 21;
        FillSlipLineFromCard(session, *slip, n, card, 1);
    }
    // Free lines continue after the cards: two cards put the first free line at 3. Too many cards
    // leave n at kLines + 1, so none is added.
    for (int i = 0; i < freeLines && n < SalesSlip::kLines; ++i)
        FillSlipLineFromCodeList(session, *slip, ++n, QStringLiteral("položka %1").arg(i + 1), 2, 12.5, 21);
    return PostSalesSlip(session, *slip);
}

}  // namespace karmo::workstations
