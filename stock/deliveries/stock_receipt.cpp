/*
 * Books goods received onto a stock card, or sent back from it, and works out the card's new
 * prices. Posting runs as one transaction: read and lock the card, refuse a return it cannot
 * cover, compute the prices, post the movement, update the card, refresh the stock flags and log
 * the delivery. The order matters, because the prices are averaged over the level as it was before
 * the movement. Loading a card for display uses the same reading code without the lock. Quantities
 * arrive in packages and are converted to units with the card's own package size.
 */
#include "stock/deliveries/stock_receipt.h"

#include <cmath>

#include "core/base/clock.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"
#include "stock/cards/stock_cards.h"

namespace karmo {

namespace {

// Units that cancel each other leave at most this much of a rounding residue.
constexpr double kReceiptNoUnits = 1e-6;

// A null QString is turned into an empty one, so that an unset batch, code or note is bound as
// empty text and not as a missing value.
QVariant receiptText(const QString& text) {
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// Only the end is cut, unlike QString::trimmed(), so leading spaces survive.
QString receiptTrimmedRight(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// The store of a table name, or a reported failure for any other name.
const StoreTable* receiptStore(Session& session, const QString& storeTable) {
    // A table name cannot be bound as a parameter and is pasted into the SQL text. The statements
    // therefore use the name from the StoreTable found here, not the caller's string.
    const StoreTable* store = FindStoreTable(storeTable);
    if (!store)
        session.db.reportFailure(QStringLiteral("SELECT FROM ") + storeTable,
                                 QStringLiteral("Not a store table: ") + storeTable);
    return store;
}

// The card as a receipt reads it, locked for the unit of work with `lock`. nullopt when the
// statement failed (reported); an empty inner optional when there is no such card.
std::optional<std::optional<ReceiptCard>> readReceiptCard(Session& session, const StoreTable& store,
                                                          int cardId, bool lock) {
    // A locking read names one table, so the supplier's name is read by itself.
    const auto row = session.db.selectFirst(
        Sql(QStringLiteral("SELECT id, nazev, stav, pocjedn, cena, rabat, prodej, FixniCena, MinusOdpis, dph,"
                           " baleni, dodavatel, koddod, sarze, exp FROM %1 WHERE id = :id%2")
                .arg(QLatin1String(store.table), lock ? QStringLiteral(" WITH LOCK") : QString()))
            .bind("id", cardId));
    if (!row)
        return std::nullopt;
    if (!*row)
        return std::optional<ReceiptCard>();
    // The fields are read by position, so the numbers below must follow the order of the columns
    // in the SELECT.
    const Row& r = **row;
    ReceiptCard card;
    card.id = r.value(0).toInt();
    card.name = r.value(1).toString();
    card.level = r.value(2).toDouble();
    card.unitsPerPackage = r.value(3).toInt();
    card.price = r.value(4).toDouble();
    card.rebate = r.value(5).toDouble();
    card.salePrice = r.value(6).toDouble();
    card.fixedPrice = r.value(7).toInt() == 1;
    card.mayGoNegative = r.value(8).toInt() == 1;
    card.vat = r.value(9).toDouble();
    card.package = r.value(10).toString();
    card.supplier = r.value(11).toInt();
    card.supplierCode = r.value(12).toString();
    card.batch = r.value(13).toString();
    // The table marks a missing expiry with NoExpiryDate(); in the card it becomes an invalid
    // date. PostStockReceipt translates it back when writing.
    const QDate expiry = r.value(14).toDate();
    if (expiry.isValid() && expiry != NoExpiryDate())
        card.expiry = expiry;
    const auto supplier =
        session.db.selectFirst(Sql("SELECT nazev FROM dodavatele WHERE ID = :id").bind("id", card.supplier));
    // A failed statement fails the whole read, but a supplier that is not found only leaves the
    // name empty.
    if (!supplier)
        return std::nullopt;
    if (*supplier)
        card.supplierName = (*supplier)->value(0).toString();
    return std::optional<ReceiptCard>(card);
}

}  // namespace

// With 20 units held at 5.00 and 3 packages of 10 at 80.00, the purchase price is (20 * 5 + 80 *
// 3) / 50 = 6.80. A rebate of 25 makes the sale price 8.50.
ReceiptPrices ReceiptCardPrices(const ReceiptCard& card, double packages, double packagePrice) {
    const double held = std::abs(card.level);
    const double units = packages * card.unitsPerPackage + held;
    // Sending back 2 packages of 10 from a card holding 20 units leaves 0 to divide by. The
    // comparison uses a tolerance because the level is a double.
    if (std::abs(units) < kReceiptNoUnits)
        return {card.price, card.salePrice, card.rebate};
    ReceiptPrices p;
    p.purchase = RoundToHundredth((held * card.price + packagePrice * packages) / units);
    p.sale = card.fixedPrice ? card.salePrice : RoundToHundredth((card.rebate / 100 + 1) * p.purchase);
    // The rebate is recomputed from the rounded prices, so it can drift from the card's: 10
    // percent on 0.33 gives a sale price of 0.36 and a rebate of 9.09. For a fixed sale price this
    // is where the changed purchase price shows.
    p.rebate = p.purchase != 0 ? RoundToHundredth((p.sale / p.purchase - 1) * 100) : 0;
    return p;
}

// A price of 83.00 with 21 percent VAT gives 100.43, kept as 100.4.
double PackagePriceWithVat(double packagePrice, double vatPercent) {
    return RoundToTenth(packagePrice * (vatPercent / 100 + 1));
}

std::optional<ReceiptCard> LoadReceiptCard(Session& session, const QString& storeTable, int cardId) {
    const StoreTable* store = receiptStore(session, storeTable);
    if (!store)
        return std::nullopt;
    const auto card = readReceiptCard(session, *store, cardId, false);
    // "No such card" and "statement failed" both become nullopt here; a caller that must tell them
    // apart has to look at the database's last failure.
    return card ? *card : std::nullopt;
}

ReceiptResult PostStockReceipt(Session& session, const QString& storeTable, int cardId,
                               const StockReceipt& receipt) {
    ReceiptResult result;
    const StoreTable* store = receiptStore(session, storeTable);
    if (!store)
        return result;
    const QDate expiry = receipt.expiry.isValid() ? receipt.expiry : NoExpiryDate();
    const bool posted = session.db.transaction([&] {
        // The outcome defaults to Failed, so each early return below that sets no outcome reports
        // a failed statement.
        result = {};
        const auto read = readReceiptCard(session, *store, cardId, true);
        if (!read)
            return false;
        if (!*read) {
            result.outcome = ReceiptOutcome::CardGone;
            return false;
        }
        const ReceiptCard& card = **read;
        // Negative for goods sent back: -2 packages of 10 are -20 units.
        const double units = receipt.packages * card.unitsPerPackage;
        // Goods received are always received, onto a card below zero too. Goods sent back that the
        // card does not hold would be sent back only in part, the log keeping more than the card
        // lost: such a return is refused instead.
        if (units < 0 && !MayTakeFromCard(session, card.level, -units, card.mayGoNegative)) {
            result.outcome = ReceiptOutcome::NegativeLevel;
            return false;
        }
        // The card is locked until the unit ends: the posting finds the level read here, so the
        // average made from it is the average over the level the posting found.
        result.prices = ReceiptCardPrices(card, receipt.packages, receipt.packagePrice);

        StockMovement movement;
        movement.relatedDate = session.clock.now();
        movement.itemName = card.name;
        movement.unitPrice = result.prices.purchase;
        movement.kind = StockMovementKind::DeliveryFromCardList;
        // The supplier's name is cut to 50 characters to leave room for the note. Trimming the end
        // removes the joining space when the note is empty.
        movement.note = receiptTrimmedRight(card.supplierName.left(50) + u' ' + receipt.note);
        // The posting takes the issued and the received quantity separately, both not negative: 30
        // units received go in as 0 and 30, 20 sent back as 20 and 0.
        const auto posting = PostStockMovement(session, store->number, card.id, card.name,
                                               units < 0 ? -units : 0, units > 0 ? units : 0, movement);
        if (!posting)
            return false;
        result.previousLevel = posting->previousLevel;
        result.newLevel = posting->newLevel;

        // The level is missing from this statement because the posting above has already changed
        // it. The prices written are per unit.
        if (!session.db.execute(
                Sql(QStringLiteral("UPDATE %1 SET cena = :cena, rabat = :rabat, prodej = :prodej, exp = :exp,"
                                   " sarze = :sarze, koddod = :koddod WHERE id = :id")
                        .arg(QLatin1String(store->table)))
                    .bind("cena", result.prices.purchase)
                    .bind("rabat", result.prices.rebate)
                    .bind("prodej", result.prices.sale)
                    .bind("exp", expiry)
                    .bind("sarze", receiptText(receipt.batch))
                    .bind("koddod", receiptText(receipt.supplierCode))
                    .bind("id", card.id)))
            return false;
        // This has to come after the posting, since the flags are derived from the new level. It
        // opens a transaction of its own inside this one, and its failure undoes the receipt.
        if (!RefreshStockFlags(session, storeTable))
            return false;
        // The log keeps the price per package as it was entered, whereas the card holds the
        // averaged price per unit. The package size, VAT and name are copied from the card as read
        // at the start, so the row does not depend on later edits of the card.
        return session.db
            .execute(
                Sql("INSERT INTO dodavky (datum, sklad, dodavatel, koddod, nazev, exp, sarze, dodavka, cena,"
                    " cenasdph, dph, baleni, doklad, skladid, pocjedn, pozn) VALUES (:datum, :sklad,"
                    " :dodavatel, :koddod, :nazev, :exp, :sarze, :dodavka, :cena, :cenasdph, :dph, :baleni,"
                    " :doklad, :skladid, :pocjedn, :pozn)")
                    .bind("datum", QDateTime(receipt.deliveryDate, QTime(0, 0)))
                    .bind("sklad", store->number)
                    .bind("dodavatel", card.supplier)
                    .bind("koddod", receiptText(receipt.supplierCode))
                    .bind("nazev", receiptText(card.name))
                    .bind("exp", QDateTime(expiry, QTime(0, 0)))
                    .bind("sarze", receiptText(receipt.batch))
                    .bind("dodavka", receipt.packages)
                    .bind("cena", receipt.packagePrice)
                    .bind("cenasdph", PackagePriceWithVat(receipt.packagePrice, card.vat))
                    .bind("dph", card.vat)
                    .bind("baleni", receiptText(card.package))
                    .bind("doklad", receiptText(receipt.document))
                    .bind("skladid", card.id)
                    .bind("pocjedn", card.unitsPerPackage)
                    .bind("pozn", receiptText(receipt.note)))
            .has_value();
    });
    // Posted is set only once the transaction as a whole has succeeded, so a failure at its very
    // end is still reported as Failed.
    if (posted)
        result.outcome = ReceiptOutcome::Posted;
    return result;
}

bool RefreshStockFlags(Session& session, const QString& storeTable) {
    const StoreTable* store = receiptStore(session, storeTable);
    if (!store)
        return false;
    const QString table = QLatin1String(store->table);
    return session.db.transaction([&] {
        // A NULL flag needs its own test because NULL <> 1 is not true in SQL. The two updates
        // cover separate levels, so the second cannot undo the first; a NULL level matches
        // neither.
        return session.db
                   .execute(Sql(QStringLiteral("UPDATE %1 SET IsStav = 1 WHERE stav > 0"
                                               " AND (IsStav IS NULL OR IsStav <> 1)")
                                    .arg(table)))
                   .has_value() &&
               session.db
                   .execute(Sql(QStringLiteral("UPDATE %1 SET IsStav = 0 WHERE stav <= 0"
                                               " AND (IsStav IS NULL OR IsStav <> 0)")
                                    .arg(table)))
                   .has_value();
    });
}

}  // namespace karmo
