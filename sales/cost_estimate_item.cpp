/*
 * Works out the amounts of a hand-typed estimate item and turns the item into a fixed-position
 * text and back. A typed amount goes through EstimateItemFieldChanged, which derives the others
 * from it; leaving a field repeats that derivation once a zero count has been replaced. The text
 * writer and reader share the two width constants, so a changed width applies to both.
 */
#include "sales/cost_estimate_item.h"

#include "core/routines/routines.h"
#include "sales/report_texts.h"

namespace karmo {

namespace {

constexpr int kItemNameWidth = 55;
constexpr int kItemNumberWidth = 10;

// Needs price, vat and count settled first. The unit price is rounded before it is multiplied:
// 10.55 at 21 % becomes 12.77, so 3 pieces cost 38.31, not 38.30.
void estimateItemWithVatFromPrice(EstimateItemValues& v) {
    v.priceWithVat = RoundToHundredth(v.price * (1 + v.vat / 100));
    v.totalWithVat = RoundToHundredth(v.priceWithVat * v.count);
}

}  // namespace

void EstimateItemFieldChanged(EstimateItemValues& v, EstimateItemField typed) {
    switch (typed) {
        case EstimateItemField::Count:
        case EstimateItemField::Price:
            v.total = v.count * v.price;
            estimateItemWithVatFromPrice(v);
            break;
        case EstimateItemField::Total:
            if (v.count == 0)
                v.count = 1;
            v.price = RoundToHundredth(v.total / v.count);
            estimateItemWithVatFromPrice(v);
            break;
        case EstimateItemField::Vat:
            estimateItemWithVatFromPrice(v);
            break;
        case EstimateItemField::PriceWithVat:
            v.price = RoundToHundredth(v.priceWithVat / (1 + v.vat / 100));
            v.totalWithVat = RoundToHundredth(v.priceWithVat * v.count);
            v.total = v.count * v.price;
            break;
        case EstimateItemField::TotalWithVat:
            if (v.count == 0)
                v.count = 1;
            // The typed total stays as it is even if the rounded unit price no longer multiplies
            // up to it: 100 for 3 pieces at 21 % gives 33.33 with VAT, total 82.64 and price
            // 27.55.
            v.priceWithVat = RoundToHundredth(v.totalWithVat / v.count);
            v.total = RoundToHundredth(v.totalWithVat / (1 + v.vat / 100));
            v.price = RoundToHundredth(v.total / v.count);
            break;
    }
}

void EstimateItemFieldLeft(EstimateItemValues& v, EstimateItemField left) {
    // Typing tolerates a count of 0, since the Count case divides by nothing; it is replaced only
    // on leaving.
    if (left == EstimateItemField::Count && v.count == 0)
        v.count = 1;
    EstimateItemFieldChanged(v, left);
}

QString EstimateItemText(const EstimateItem& item) {
    QString text = PadRight(WithoutLeadingBlanks(item.name), kItemNameWidth, u' ');
    for (const QString* number :
         {&item.count, &item.price, &item.total, &item.vat, &item.priceWithVat, &item.totalWithVat})
        text += PadLeft(*number, kItemNumberWidth, u' ');
    return text;
}

EstimateItem ReadEstimateItemText(const QString& text) {
    // QString::mid gives what lies inside the text, so a short text never reads past its end.
    auto number = [&text](int k) {
        // Offsets count from 0: number 0 starts at 55, number 5 at 105.
        return text.mid(kItemNameWidth + k * kItemNumberWidth, kItemNumberWidth).trimmed();
    };
    EstimateItem item;
    QString name = text.left(kItemNameWidth);
    while (name.endsWith(u' '))
        name.chop(1);
    item.name = name;
    // The order must match EstimateItemText, where the total precedes the rate; the grid's cells
    // have them the other way round.
    item.count = number(0);
    item.price = number(1);
    item.total = number(2);
    item.vat = number(3);
    item.priceWithVat = number(4);
    item.totalWithVat = number(5);
    return item;
}

}  // namespace karmo
