/*
 * Does the arithmetic and the ordering of a composed document without touching the database or a
 * widget. Lines are summed by VAT rate into the summary, and the amounts to pay are then derived
 * from its total, so the summary must be updated first. The grid sorts compare dates or the texts
 * shown in the cells, and grouping combines both.
 */
#include "invoicing/invoice_draft.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <utility>

#include "core/base/texts.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// A real as the composer has always written it without a format: at most 15 significant digits,
// no trailing zeros, the decimal separator of the program's locale ("21", "9,5").
QString generalText(double x) {
    return FloatToSqlText(x).replace(u'.', QLocale().decimalPoint());
}

void exchange(QList<DraftItem>& items, qsizetype i, qsizetype j) {
    std::swap(items[i], items[j]);
}

}  // namespace

// Goes through the formatted text on purpose, so the number has exactly the rounding of the
// printed cell.
double ShownTwoDecimals(double amount) {
    return ParseFloatLenient(FormatTwoDecimals(amount));
}

QString ItemSourceTable(ItemSource source) {
    switch (source) {
        case ItemSource::Drugs:
            return QStringLiteral("leky");
        case ItemSource::Materials:
            return QStringLiteral("pzt");
        case ItemSource::Services:
            break;
    }
    return QStringLiteral("vykony");
}

// These texts are also the sort keys of SortItemRowsByColumn, so number columns sort as text
// there.
QString ItemColumnText(const DraftItem& item, int column) {
    switch (column) {
        case 0:
            return item.name;
        case 1:
            return FormatThreeDecimals(item.count);
        case 2:
            return FormatTwoDecimals(item.unitPrice);
        case 3:
            return generalText(item.vatRate);
        case 4:
            return FormatTwoDecimals(item.total);
        case 5:
            return item.kind.isNull() ? QString() : QString(item.kind);
        case 6:
            return item.batch;
        case 7:
            return item.patientText;
        case 8:
            return item.dateText;
        case 9:
            return item.unit;
        default:
            return {};
    }
}

void UpdateVatSummary(InvoiceDraft& draft) {
    const VatRegime& regime = draft.regime;
    double zero = 0, reduced = 0, standard = 0;
    for (DraftItem& item : draft.items) {
        // Cleared on every run, so a line whose rate or regime has since been corrected loses its
        // flag.
        item.rateOutsideRegime = false;
        if (item.prescription)
            continue;
        // Rates are compared exactly. The zero test comes first, so a payer's line at 0 goes to
        // the zero base even if a regime rate were 0 too.
        if (!regime.VatPayer || item.vatRate == 0)
            zero += item.total;
        else if (item.vatRate == regime.ReducedRate)
            reduced += item.total;
        else if (item.vatRate == regime.StandardRate)
            standard += item.total;
        else
            item.rateOutsideRegime = true;
    }
    // VAT is rounded once on the summed base, not line by line: a base of 100.30 at 21 % gives
    // 21.063, hence 21.06.
    const double reducedVat = RoundToHundredth(reduced * regime.ReducedRate / 100);
    const double standardVat = RoundToHundredth(standard * regime.StandardRate / 100);

    VatSummary& s = draft.summary;
    s.zero = {tr("nulová (0%)"), zero, 0, zero};
    s.reduced = {tr("snížená (") + generalText(regime.ReducedRate) + QStringLiteral("%)"), reduced,
                 reducedVat, reduced + reducedVat};
    s.standard = {tr("základní (") + generalText(regime.StandardRate) + QStringLiteral("%)"), standard,
                  standardVat, standard + standardVat};
    s.total = {tr("Celkem"), zero + reduced + standard, reducedVat + standardVat,
               zero + reduced + standard + reducedVat + standardVat};
}

double AmountToPay(double totalWithVat, int paymentForm, bool roundToCrowns) {
    // Rounding to crowns takes precedence over the payment form. The added 0.001 lifts an exact
    // half over the tie: 100.50 becomes 100.501 and rounds to 101, where halves to even would give
    // 100.
    if (roundToCrowns)
        return RoundToDecimals(0, totalWithVat + 0.001);
    if (paymentForm == kCashPayment)
        return RoundToHalf(totalWithVat);
    return RoundToHundredth(totalWithVat);
}

// A cash total of 99.30 gives 99.50 to pay and halire 0.20; with 50 from the advance, doplatek and
// zaplaceno are 49.50. The differences are rounded again to remove binary remainders.
void UpdateDraftAmounts(InvoiceDraft& draft) {
    const double total = ShownTwoDecimals(draft.summary.total.withVat);
    DraftAmounts& a = draft.amounts;
    a.toPay = AmountToPay(total, draft.header.paymentForm, draft.header.roundToCrowns);
    a.halire = RoundToDecimals(2, a.toPay - total);
    a.doplatek = RoundToDecimals(2, a.toPay - a.fromAdvance);
    a.zaplaceno = a.doplatek;
}

std::optional<QString> ServiceDiscountLine(double coefficient) {
    // Written as a negation so that NaN gives no line either. For 0.9 the product is slightly
    // under 10, and the 15 digits of generalText turn it into "10".
    if (!(coefficient < 1))
        return std::nullopt;
    return tr("Klientovi byla poskytnuta ") + generalText((1 - coefficient) * 100) + tr("% sleva na úkony.");
}

// Not a stable sort: rows a and b of one date followed by an earlier row c end as c, b, a.
void SortItemsByDate(QList<DraftItem>& items) {
    for (qsizetype i = 0; i + 1 < items.size(); ++i) {
        for (qsizetype j = i + 1; j < items.size(); ++j) {
            if (items.at(j).at < items.at(i).at)
                exchange(items, i, j);
        }
    }
}

void SortItemRowsByColumn(QList<DraftItem>& items, int column, int first, int last) {
    QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Both ends are inclusive and clamped to the list; an empty list gives last = -1 and no pass.
    first = std::max(first, 0);
    last = std::min<int>(last, int(items.size()) - 1);
    for (int i = first; i < last; ++i) {
        for (int j = i + 1; j <= last; ++j) {
            // Swapping when the upper row compares lower makes the order descending, which puts
            // kinds as U, M, L, H, C.
            if (collator.compare(ItemColumnText(items.at(i), column), ItemColumnText(items.at(j), column)) <
                0)
                exchange(items, i, j);
        }
    }
}

void GroupItemsByVisit(QList<DraftItem>& items) {
    SortItemsByDate(items);
    const int kindColumn = 5;
    int start = 0;
    // Runs one step past the end to close the last run; the size test comes first, so no row is
    // read there. Only neighbouring rows form a run, hence the sort by date beforehand.
    for (int row = 0; row <= items.size(); ++row) {
        if (row < items.size() && items.at(row).dateText == items.at(start).dateText &&
            items.at(row).patientText == items.at(start).patientText)
            continue;
        SortItemRowsByColumn(items, kindColumn, start, row - 1);
        start = row;
    }
}

}  // namespace karmo
