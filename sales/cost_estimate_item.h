#pragma once

#include <QString>

// One item of the cost estimate typed by hand: the arithmetic of the item dialog "Definice úkonu"
// and the fixed-position text in which the dialog hands its item to the estimate.
namespace karmo {

// The amounts of the item dialog as its edits show them.
struct EstimateItemValues {
    double count = 1;
    double price = 0;  // unit price without VAT
    double total = 0;  // without VAT
    double vat = 0;    // rate, percent
    double priceWithVat = 0;
    double totalWithVat = 0;

    bool operator==(const EstimateItemValues&) const = default;
};

// The fields of the dialog whose change the others follow.
enum class EstimateItemField { Count, Price, Total, Vat, PriceWithVat, TotalWithVat };

// The fields that follow `typed` are computed again from it (R rounds to hundredths):
//   count, unit price: total = count × price; price with VAT = R(price × (1 + rate / 100));
//                      total with VAT = R(price with VAT × count);
//   total: a count of 0 becomes 1; price = R(total / count); then the two with VAT as above;
//   rate: the two with VAT as above;
//   price with VAT: price = R(price with VAT / (1 + rate / 100)); total with VAT = R(price with
//                   VAT × count); total = count × price;
//   total with VAT: a count of 0 becomes 1; price with VAT = R(total with VAT / count);
//                   total = R(total with VAT / (1 + rate / 100)); price = R(total / count).
// The field being typed into is never rewritten.
void EstimateItemFieldChanged(EstimateItemValues& values, EstimateItemField typed);

// The field was left: a count left at 0 becomes 1, and the relations of the field hold again.
void EstimateItemFieldLeft(EstimateItemValues& values, EstimateItemField left);

// An item as the dialog gives it back and the estimate's grid shows it: the name and the
// amounts as the dialog's edits show them.
struct EstimateItem {
    QString name;
    QString count;
    QString price;
    QString total;
    QString vat;
    QString priceWithVat;
    QString totalWithVat;

    bool operator==(const EstimateItem&) const = default;
};

// The item text (positions from 1): the name without leading blanks padded to 55 (1-55), then
// right-aligned in 10 each the count (56-65), the unit price (66-75), the total (76-85), the rate
// (86-95), the unit price with VAT (96-105) and the total with VAT (106-115).
QString EstimateItemText(const EstimateItem& item);

// The item of an item text: the name without trailing blanks, the amounts trimmed. Nothing is
// read past the end: a shorter text gives what it holds, the rest empty.
EstimateItem ReadEstimateItemText(const QString& text);

}  // namespace karmo
