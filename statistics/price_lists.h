#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <optional>

// The price lists for the customer desk: the drugs of the store in use and the procedures, as a
// fixed-width text file with prices including VAT, or as a spreadsheet with prices without VAT
// (and with VAT for a VAT payer). No widget here.
namespace karmo {

class Session;

enum class DeskPriceList { Drugs, Procedures };

struct PriceListTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::PriceListTexts)
};

// One priced item: its name, the price without VAT and the VAT rate in percent.
struct PricedItem {
    QString name;
    double price = 0;
    double vat = 0;
    double priceWithVat() const { return price * (1 + vat / 100); }
};

// The items of the price list in order of name (drug cards then by id); nullopt when the store in
// use is not one of the practice's stores (shown) or the statement failed (reported).
std::optional<QList<PricedItem>> ReadPriceList(Session& session, DeskPriceList kind);

// The lines of the text price list: the practice, the title, the header and separator, one line
// per item with its price including VAT rounded to tenths, and for a VAT payer the closing note.
QStringList PriceListTextLines(const Session& session, DeskPriceList kind, const QList<PricedItem>& items);

// Writes the text price list to "sestava.txt", announces and opens it; false when nothing was
// written.
bool ExportPriceListText(Session& session, DeskPriceList kind);
// Writes the spreadsheet price list to "sestava.xlsx", announces and opens it; false when nothing
// was written.
bool ExportPriceListSpreadsheet(Session& session, DeskPriceList kind);

}  // namespace karmo
