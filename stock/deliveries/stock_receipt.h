#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Goods received by hand onto one stock card ("Skladová příjemka"): the card's level rises by the
// packages received, its purchase price becomes the average of the stock it held and the goods
// received, its sale price and rebate follow, and the receipt is logged in `dodavky` and
// journalled as a movement of kind 2.
namespace karmo {

class Session;

// What a receipt reads of its card.
struct ReceiptCard {
    int id = 0;
    QString name;
    double level = 0;         // stav, in units
    int unitsPerPackage = 0;  // pocjedn
    double price = 0;         // cena: purchase price of a unit
    double rebate = 0;        // rabat, percent
    double salePrice = 0;     // prodej, of a unit without VAT
    bool fixedPrice = false;
    bool mayGoNegative = false;  // MinusOdpis
    double vat = 0;              // dph, percent
    QString package;             // baleni
    int supplier = 0;            // dodavatel
    QString supplierName;        // empty when the supplier is not in the list
    QString supplierCode;        // koddod
    QString batch;               // sarze
    QDate expiry;                // invalid: none

    bool operator==(const ReceiptCard&) const = default;
};

// The prices of a card after a receipt.
struct ReceiptPrices {
    double purchase = 0;  // of a unit
    double sale = 0;
    double rebate = 0;  // percent; negative when the sale price is below the purchase price

    bool operator==(const ReceiptPrices&) const = default;
};

// The card's prices after `packages` packages (negative: goods sent back) at `packagePrice` each:
// the purchase price is the average of the |level| units held at the card's price and the goods
// received, rounded to hundredths; the sale price keeps the card's rebate, or stays when it is
// fixed; the rebate is then what the sale price adds to the purchase price (0 for a purchase
// price of 0). When the units received cancel the units held, no average exists: the card's
// prices stay as they are.
ReceiptPrices ReceiptCardPrices(const ReceiptCard& card, double packages, double packagePrice);

// The price of a package with VAT as the delivery log keeps it, rounded to tenths.
double PackagePriceWithVat(double packagePrice, double vatPercent);

// The card `cardId` of the store table; nullopt when it is not there or the statement failed
// (reported).
std::optional<ReceiptCard> LoadReceiptCard(Session& session, const QString& storeTable, int cardId);

// What the user books.
struct StockReceipt {
    double packages = 0;
    double packagePrice = 0;  // in the practice's booking terms
    QDate expiry;             // invalid: none
    QString batch;
    QString supplierCode;
    QString document;  // the supplier's delivery note
    QDate deliveryDate;
    QString note;
};

enum class ReceiptOutcome {
    Posted,
    CardGone,       // the card is no longer in the store
    NegativeLevel,  // goods sent back would take the level below zero, which neither the practice
                    // nor the card allows
    Failed,         // a statement failed (reported)
};

struct ReceiptResult {
    ReceiptOutcome outcome = ReceiptOutcome::Failed;
    ReceiptPrices prices;
    double previousLevel = 0;
    double newLevel = 0;
};

// Books the receipt onto the card in one unit of work: the card is read and locked, the level
// raised through the stock posting with its journal row (kind 2, at the new purchase price, the
// supplier's name and the note as its note), the prices averaged from the level the posting
// found, the expiry, batch and supplier code written, the stock flags of the store refreshed and
// the receipt logged in `dodavky`. Nothing is written unless all of it is.
ReceiptResult PostStockReceipt(Session& session, const QString& storeTable, int cardId,
                               const StockReceipt& receipt);

// Sets IsStav of the cards of the store table whose flag disagrees with their level: 1 above
// zero, else 0. Cards whose flag is right are not touched. False when a statement failed
// (reported).
bool RefreshStockFlags(Session& session, const QString& storeTable);

}  // namespace karmo
