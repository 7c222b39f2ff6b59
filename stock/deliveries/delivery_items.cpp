/*
 * Keeps the rows of `dodavky` and the stock cards they were posted to in step, and supplies the
 * query parts and totals for showing one delivery. Cancelling and correcting both run through
 * changeItem: it opens the unit of work and locks the item, then the change posts the units to the
 * card and writes the item row, so a failure at either step undoes both. The item is locked before
 * its card in both changes. Renumbering is one UPDATE that touches no card.
 */
#include "stock/deliveries/delivery_items.h"

#include <QTime>
#include <functional>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"

namespace karmo {

namespace {

// What a change needs of the item, read under a lock so that no other workstation changes or
// cancels it until the unit of work ends.
struct LockedItem {
    // May hold a fraction, which is why CorrectDeliveryItem rounds it before comparing.
    double packages = 0;
    int unitsPerPackage = 0;
    int store = 0;
    // An id within the table of `store`; the two are needed together to find the card.
    int cardId = 0;
    double packagePrice = 0;
    QString noteNo;
    QString name;
};

// Two levels of nothing: the outer one means that the statement failed, the inner one that no such
// item exists. Callers test them in that order. Values are taken by position, so the column list
// and the fields of LockedItem must keep the same order.
std::optional<std::optional<LockedItem>> lockItem(Session& session, int itemId) {
    const auto row = session.db.selectFirst(Sql("SELECT dodavka, pocjedn, sklad, skladid, cena, doklad, "
                                                "nazev FROM dodavky WHERE id = :id WITH LOCK")
                                                .bind("id", itemId));
    if (!row)
        return std::nullopt;
    if (!*row)
        return std::optional<LockedItem>();
    const Row& r = **row;
    return std::optional<LockedItem>(LockedItem{r.value(0).toDouble(), r.value(1).toInt(), r.value(2).toInt(),
                                                r.value(3).toInt(), r.value(4).toDouble(),
                                                r.value(5).toString(), r.value(6).toString()});
}

struct LockedCard {
    double level = 0;
    QString name;
};

// Nothing on the outer level is a failed statement, on the inner one a missing card. Each store
// has its own table; a table name cannot be a bound value, so it goes into the text and only the
// id is bound.
std::optional<std::optional<LockedCard>> lockCard(Session& session, int store, int cardId) {
    const auto row =
        session.db.selectFirst(Sql(QStringLiteral("SELECT stav, nazev FROM %1 WHERE id = :id WITH LOCK")
                                       .arg(GetStoreTableName(store)))
                                   .bind("id", cardId));
    if (!row)
        return std::nullopt;
    if (!*row)
        return std::optional<LockedCard>();
    return std::optional<LockedCard>(LockedCard{(*row)->value(0).toDouble(), (*row)->value(1).toString()});
}

// Moves `units` onto the item's card (negative: off it) inside the caller's unit of work: the card
// locked, its level checked when goods leave it, the level and its journal row posted together.
// `outcome` says why it did not post.
bool postItemUnits(Session& session, const LockedItem& item, double units, StockMovementKind kind,
                   DeliveryItemChange& outcome, QString& cardName) {
    const auto card = lockCard(session, item.store, item.cardId);
    if (!card) {
        outcome = DeliveryItemChange::Failed;
        return false;
    }
    if (!*card) {
        outcome = DeliveryItemChange::CardMissing;
        return false;
    }
    cardName = (*card)->name;
    // Only goods leaving the card are checked. Cancelling 3 packages of 10 units gives units =
    // -30: a level of 25 is a shortage, a level of 30 passes.
    if (units < 0 && -units > (*card)->level) {
        outcome = DeliveryItemChange::Shortage;
        return false;
    }
    StockMovement m;
    m.relatedDate = session.clock.now();
    // Cuts the time to whole seconds; the date stays.
    m.relatedDate.setTime(
        QTime(m.relatedDate.time().hour(), m.relatedDate.time().minute(), m.relatedDate.time().second()));
    m.itemName = (*card)->name;
    m.unitPrice = item.packagePrice;
    m.kind = kind;
    m.note = QStringLiteral("z dokladu:") + item.noteNo;
    // The signed amount is split into goods out and goods in, neither negative: -30 becomes 30 and
    // 0, +20 becomes 0 and 20.
    const auto posting = PostStockMovement(session, item.store, item.cardId, (*card)->name,
                                           units < 0 ? -units : 0, units > 0 ? units : 0, m);
    // A posting that ended on another card counts as a failure too, so the caller rolls it back.
    if (!posting || !posting->posted || posting->cardId != item.cardId) {
        outcome = DeliveryItemChange::Failed;
        return false;
    }
    return true;
}

// Says why a change was refused, once its unit of work is over.
DeliveryItemChange told(Session& session, DeliveryItemChange outcome, const LockedItem& item) {
    // Both outcomes that get a message here arise only after the item was locked and copied, so
    // its card number and name are filled in. The others return without a message from here.
    switch (outcome) {
        case DeliveryItemChange::CardMissing:
            session.ui.message(Severity::Error, tr("Skladová karta č. ") + QString::number(item.cardId) +
                                                    tr(" pro odpis ") + item.name + tr(" neexistuje"));
            break;
        case DeliveryItemChange::Shortage:
            session.ui.message(
                Severity::Warning,
                tr("Na skladové kartě není dostatečné množství zboží pro provedení transakce.") +
                    QStringLiteral("\r\n") + tr("Pravděpodobně bylo již (částečně) vyskladněno."));
            break;
        default:
            break;
    }
    return outcome;
}

}  // namespace

// Carries no WHERE, so the list can add DeliveryItemsCondition itself. The window finds and
// changes rows by `id`, so that column must stay although it is not displayed.
QString DeliveryItemsSelect() {
    return QStringLiteral(
        "SELECT id, nazev, datum, dodavatel, koddod, exp, sarze, dodavka, pocjedn, cena, cenasdph, dph, "
        "baleni,"
        " skladid, sklad, doklad FROM dodavky");
}

QString DeliveryItemsCondition() {
    return QStringLiteral("doklad = :doklad AND datum = :datum");
}

// The names must match the placeholders in DeliveryItemsCondition; the totals and the item list
// both bind them from here.
QList<QPair<QString, QVariant>> DeliveryItemsValues(const DeliveryKey& delivery) {
    return {{QStringLiteral("doklad"), delivery.noteNo}, {QStringLiteral("datum"), delivery.receivedAt}};
}

std::optional<DeliveryTotals> ReadDeliveryTotals(Session& session, const DeliveryKey& delivery) {
    Sql sql(QStringLiteral("SELECT SUM(dodavka * cena), SUM(dodavka * cenasdph) FROM dodavky WHERE ") +
            DeliveryItemsCondition());
    for (const auto& [name, value] : DeliveryItemsValues(delivery))
        sql.bind(name, value);
    const auto row = session.db.selectFirst(sql);
    if (!row)
        return std::nullopt;
    // No row counts as totals of zero, unlike a failed statement, which gives nothing.
    if (!*row)
        return DeliveryTotals{};
    return DeliveryTotals{(*row)->value(0).toDouble(), (*row)->value(1).toDouble()};
}

QString DeliveryTotalsText(const DeliveryTotals& totals) {
    // The first amount is trimmed and then padded to 12 characters: "1234.50" gets five spaces in
    // front. A longer amount is not cut.
    return tr("Dodávka celkem: ") + FormatTwoDecimals(totals.withoutVat).trimmed().rightJustified(12, u' ') +
           QStringLiteral(" (") + FormatTwoDecimals(totals.withVat).trimmed() + tr(" s DPH)");
}

namespace {

// Changes the item `itemId` in one unit of work: the item is locked, `change` posts what it changes
// on the card and writes the item, then the outcome is told. `change` gives false to roll back and
// sets `outcome` when that is not a failure.
DeliveryItemChange changeItem(Session& session, int itemId,
                              const std::function<bool(const LockedItem&, DeliveryItemChange&)>& change) {
    auto outcome = DeliveryItemChange::Failed;
    LockedItem item;
    const bool done = session.db.transaction([&] {
        // Failed is the starting point, so a step that returns false without naming a reason is
        // reported as a failure.
        outcome = DeliveryItemChange::Failed;
        const auto locked = lockItem(session, itemId);
        if (!locked)
            return false;
        if (!*locked) {
            outcome = DeliveryItemChange::ItemGone;
            return false;
        }
        // Copied out of the transaction because the message afterwards still needs the item's name
        // and card number.
        item = **locked;
        if (!change(item, outcome))
            return false;
        // Provisional until the commit succeeds, hence the check after the transaction.
        outcome = DeliveryItemChange::Done;
        return true;
    });
    if (!done && outcome == DeliveryItemChange::Done)  // the commit failed
        return DeliveryItemChange::Failed;
    // Called after the transaction, so that the item and card are not kept locked while a message
    // is shown.
    return told(session, outcome, item);
}

}  // namespace

DeliveryItemChange CancelDeliveryItem(Session& session, int itemId) {
    if (session.ReadOnlyUser)
        return DeliveryItemChange::Refused;
    return changeItem(session, itemId, [&](const LockedItem& item, DeliveryItemChange& outcome) {
        QString cardName;
        // Packages turned into the card's units: 3 packages of 10 units are 30, posted as -30.
        const double units = item.packages * item.unitsPerPackage;
        if (!postItemUnits(session, item, -units, StockMovementKind::DeliveryCancelled, outcome, cardName))
            return false;
        // Exactly one row must go. Any other result returns false, which takes back the card
        // posting made just before.
        const auto deleted = session.db.execute(Sql("DELETE FROM dodavky WHERE id = :id").bind("id", itemId));
        if (!deleted || *deleted != 1) {
            outcome = DeliveryItemChange::Failed;
            return false;
        }
        return true;
    });
}

DeliveryItemChange CorrectDeliveryItem(Session& session, int itemId, int packages) {
    if (session.ReadOnlyUser)
        return DeliveryItemChange::Refused;
    // Zero or less never reaches the database; removing an item entirely is left to
    // CancelDeliveryItem.
    if (packages <= 0)
        return DeliveryItemChange::Unchanged;
    return changeItem(session, itemId, [&](const LockedItem& item, DeliveryItemChange& outcome) {
        // A whole number as the program rounds: halves to the even neighbour.
        if (packages == RoundToDecimals(0, item.packages)) {
            // The false only ends the unit of work, with nothing posted yet. For an item of 2.5
            // packages, which rounds to 2, entering 2 stops here, while entering 3 posts the
            // missing half package.
            outcome = DeliveryItemChange::Unchanged;
            return false;
        }
        QString cardName;
        // The difference, not the new total, goes to the card: from 5 to 3 packages of 10 units
        // gives -20, which needs that many on the card; from 3 to 5 gives +20.
        const double units = (packages - item.packages) * item.unitsPerPackage;
        if (!postItemUnits(session, item, units, StockMovementKind::DeliveryCorrected, outcome, cardName))
            return false;
        const auto updated = session.db.execute(Sql("UPDATE dodavky SET dodavka = :dodavka WHERE id = :id")
                                                    .bind("dodavka", packages)
                                                    .bind("id", itemId));
        if (!updated || *updated != 1) {
            outcome = DeliveryItemChange::Failed;
            return false;
        }
        return true;
    });
}

// Once this has succeeded, the caller's old key no longer selects these rows, so it must go on
// with the new number.
std::optional<bool> ChangeDeliveryNoteNo(Session& session, const DeliveryKey& delivery,
                                         const QString& newNo) {
    if (session.ReadOnlyUser)
        return std::nullopt;
    if (newNo.trimmed().isEmpty() || newNo == delivery.noteNo)
        return false;
    const auto changed =
        session.db.execute(Sql("UPDATE dodavky SET doklad = :nove WHERE doklad = :doklad AND datum = :datum")
                               .bind("nove", newNo)
                               .bind("doklad", delivery.noteNo)
                               .bind("datum", delivery.receivedAt));
    if (!changed)
        return std::nullopt;
    return true;
}

}  // namespace karmo
