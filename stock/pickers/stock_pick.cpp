/*
 * Turns a row of the stock list into a picked card and books such a card into a form's next free
 * line. The booking depends on the session for settings, user and case, and reaches the form
 * through its abstract interface, so drug and material forms share it. The form is untouched until
 * the count and the stock checks have passed.
 */
#include "stock/pickers/stock_pick.h"

#include <cmath>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/dialogs/count_dialog.h"
#include "core/routines/routines.h"

namespace karmo {

// Missing or NULL columns become 0 or an empty text through QVariant. The store comes from the
// caller, not from the row.
PickedStockCard PickedStockCardFromRecord(const QSqlRecord& r, const QString& storeTable) {
    PickedStockCard c;
    c.storeTable = storeTable;
    c.id = r.value(QStringLiteral("ID")).toInt();
    c.name = r.value(QStringLiteral("Nazev")).toString();
    c.package = r.value(QStringLiteral("Baleni")).toString();
    c.batch = r.value(QStringLiteral("Sarze")).toString();
    c.salePrice = r.value(QStringLiteral("Prodej")).toDouble();
    c.purchasePrice = r.value(QStringLiteral("Cena")).toDouble();
    c.vat = r.value(QStringLiteral("DPH")).toDouble();
    c.stock = r.value(QStringLiteral("Stav")).toDouble();
    // Just the value 1 allows a negative level; NULL reads as 0 and forbids it.
    c.mayGoNegative = r.value(QStringLiteral("MINUSODPIS")).toInt() == 1;
    c.group = r.value(QStringLiteral("Skupina")).toInt();
    c.withdrawal = r.value(QStringLiteral("Ochrana")).toDouble();
    c.classId = r.value(QStringLiteral("KLASID")).toInt();
    return c;
}

BulkFillResult BulkFillBookingLine(Session& session, StockBookingForm& target, bool drugForm,
                                   const PickedStockCard& card, int* line) {
    // Set first, so that every early return leaves 0.
    if (line)
        *line = 0;
    const double vat = session.CurrentUser.PracticeVatPayer ? card.vat : 0;
    int free = 0;
    for (int n = 1; n <= target.lineCount() && free == 0; ++n) {
        if (target.lineIsFree(n))
            free = n;
    }
    // Checked before the count is asked, so the user is not questioned in vain.
    if (free == 0)
        return BulkFillResult::NoFreeLine;

    const double count = AskCount(session, 3, 1);
    if (count == 0)
        return BulkFillResult::Cancelled;
    // Taking exactly what is there passes: 5 of 5 raises no question.
    if (card.stock < count) {
        // A card that may go negative, or untracked stock, is not refused but still leads to the
        // question below unless warnings are off.
        if (session.Settings.TrackStock && !card.mayGoNegative) {
            session.ui.message(Severity::Warning,
                               tr("V režimu sledování stavu množství na skladových kartách") +
                                   QStringLiteral("\r\n") +
                                   tr("nelze vyskladnit větší množství než je na skladové kartě!"));
            return BulkFillResult::Refused;
        }
        if (!session.Settings.NoStockWarnings) {
            const QString question = tr("Vyskladňujete větší množství než je na skladové kartě.") +
                                     QStringLiteral("\r\n") + tr("Na skladové kartě je ") +
                                     FloatToSqlText(card.stock) + tr(" jednotek.") + QStringLiteral("\r\n") +
                                     tr("Mám pokračovat?");
            if (session.ui.ask(question, {Answer::Yes, Answer::No}) != Answer::Yes)
                return BulkFillResult::Cancelled;
        }
    }

    StockBookingLine l;
    l.count = count;
    l.vat = vat;
    l.writeOff = true;
    l.storeTable = card.storeTable.left(7);
    l.cardId = card.id;
    l.purchasePrice = card.purchasePrice;
    l.classId = card.classId;
    if (drugForm && session.CurrentCase.Kind == QStringLiteral("S")) {
        // A state order is priced at the purchase price and names the batch.
        l.name = card.name + QStringLiteral(" č.š.:") + card.batch;
        l.price = card.purchasePrice;
    } else {
        l.name = card.name;
        l.price = card.salePrice;
    }
    if (drugForm) {
        l.batch = card.batch;
        l.prescribed = false;
        l.drugGroup = card.group;
        l.package = card.package.left(10);
        // So 2.5 days become 2 and 3.5 become 4.
        l.withdrawalDays = int(std::nearbyint(card.withdrawal));  // halves to the even neighbour
    }
    // Uses the price chosen above; the VAT rate is handed over separately and not applied here.
    l.total = l.price * count;
    // The line must be filled before the form is told to show its lines again.
    target.fillLine(free, l);
    target.linesChanged();
    if (line)
        *line = free;
    return free == target.lineCount() ? BulkFillResult::FilledLast : BulkFillResult::Filled;
}

}  // namespace karmo
