/*
 * Moves the listed lines of a delivery onto the stock cards of a store and logs them. PostDelivery
 * runs postDeliveryLine for the lines with something to load, each in its own transaction: it
 * locks the cards of the line's code and supplier, picks or creates one, writes the stock
 * movement, then the card's prices, the log row and the links from packages to the card. A failure
 * at any step fails that line alone, and the others go on. The stock flags of the whole table are
 * refreshed once at the end. The log rows are also what FindLoadedDelivery searches to recognise a
 * delivery loaded before. CorrectDeliveryPrices is a separate path that changes prices without
 * moving stock.
 */
#include "stock/deliveries/delivery_posting.h"

#include <algorithm>
#include <cmath>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "core/routines/store_tables.h"
#include "stock/options.h"

namespace karmo {

namespace {

using DeliveryColumnValues = QList<QPair<QString, QVariant>>;

// A card of a line's code and supplier, read and locked by the line's unit of work.
struct PostingCard {
    // Filled by position in postingCard from the first eight of kPostingCardColumns, so the order
    // of fields, columns and indexes must stay the same.
    int id = 0;
    QString name;
    // The level when the row was read, in units; the averaging uses the level reported by the
    // movement instead.
    double level = 0;
    double price = 0;   // cena, per unit
    double rebate = 0;  // rabat
    double sale = 0;    // prodej
    bool fixedPrice = false;
    QString batch;
};

// Values are read by index from 0: `sarze` is 7, `kateg` 8, `pocjedn` 14, `davkovani` 19. Add new
// columns at the end, or the copy of a card for a new batch takes values from the wrong columns.
constexpr char kPostingCardColumns[] =
    "id, nazev, stav, cena, rabat, prodej, FixniCena, sarze, kateg, baleni, DruhLeku, skupina, dph, minstav,"
    " pocjedn, minobjed, MinusOdpis, klasid, navyk, davkovani";

PostingCard postingCard(const Row& r) {
    return {r.value(0).toInt(),    r.value(1).toString(), r.value(2).toDouble(),   r.value(3).toDouble(),
            r.value(4).toDouble(), r.value(5).toDouble(), r.value(6).toInt() == 1, r.value(7).toString()};
}

// The column names go into the SQL text and also serve as parameter names; the values are bound.
// Names must therefore be fixed identifiers from the code, each given once.
std::optional<int> insertDeliveryCard(Session& session, const QString& table,
                                      const DeliveryColumnValues& values) {
    QStringList names;
    QStringList placeholders;
    for (const auto& [name, value] : values) {
        names.append(name);
        placeholders.append(u':' + name);
    }
    Sql sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                .arg(table, names.join(u','), placeholders.join(u',')));
    for (const auto& [name, value] : values)
        sql.bind(name, value);
    const auto id = session.db.insertReturningId(sql);
    return id ? std::optional<int>(int(*id)) : std::nullopt;
}

// Success means exactly one row changed, so a card that has disappeared counts as a failure and
// not as a silent no-op. The values must not contain a column named `id`, since that parameter
// selects the card.
bool updateDeliveryCard(Session& session, const QString& table, int cardId,
                        const DeliveryColumnValues& values) {
    QStringList sets;
    for (const auto& [name, value] : values)
        sets.append(name + QStringLiteral(" = :") + name);
    Sql sql(QStringLiteral("UPDATE %1 SET %2 WHERE id = :id").arg(table, sets.join(QStringLiteral(", "))));
    for (const auto& [name, value] : values)
        sql.bind(name, value);
    const auto updated = session.db.execute(sql.bind("id", cardId));
    return updated && *updated == 1;
}

// The rebate of a sale price over a purchase price; nullopt when it cannot be formed.
std::optional<double> deliveryRebate(double sale, double price) {
    // In percent: a sale price of 130 over a purchase price of 100 gives 30. A purchase price of 0
    // gives infinity or NaN, which becomes nullopt, and the callers then fail the line.
    const double rebate = RoundToDecimals(2, (sale / price - 1) * 100);
    return std::isfinite(rebate) ? std::optional<double>(rebate) : std::nullopt;
}

// Posts one line in the caller's unit of work; the card posted to, nullopt when the line failed.
// `failedName` follows the card being worked on, for the message when it fails.
std::optional<int> postDeliveryLine(Session& session, const DeliveryTarget& target, const QString& table,
                                    int storeNumber, const QDateTime& moment, bool batches,
                                    const DeliveryLine& line, QString* failedName) {
    *failedName = line.name;
    // WITH LOCK holds the rows until the line's transaction ends, so no other workstation can
    // change price or level between this reading and the update below. It needs an open
    // transaction, which PostDelivery provides.
    const auto rows = session.db.select(
        Sql(QStringLiteral(
                "SELECT %1 FROM %2 WHERE koddod = CAST(:code AS VARCHAR(255)) AND dodavatel = :supplier"
                " ORDER BY id WITH LOCK")
                .arg(QLatin1String(kPostingCardColumns), table))
            .bind("code", line.supplierCode)
            .bind("supplier", target.supplier));
    if (!rows)
        return std::nullopt;
    const bool vatPayer = session.CurrentUser.PracticeVatPayer;
    const QString bonus = line.bonus.toLower();
    // Stock levels count units while lines count packages: 3 packages of 10 units are 30.
    const double units = double(line.unitsPerPackage) * line.toLoad;

    // The first card by id wins when several have the batch. A line without a batch matches a card
    // whose batch is empty.
    const Row* ofBatch = nullptr;
    for (const Row& r : *rows)
        if (!ofBatch && r.value(7).toString() == line.batch)
            ofBatch = &r;

    int cardId = 0;
    QString cardName;
    // Three cases follow: no card for the code, a batch not yet held while batches are tracked,
    // and an existing card. Each sets cardId and cardName for the steps after them.
    if (rows->isEmpty()) {
        // A new card of the delivered item.
        const double price = RoundToHundredth(line.unitPrice);
        // There is no card to take a rebate from, so the general setting applies. With 30 % and a
        // unit price of 20.00 the new card sells at 26.00.
        const double rebate = session.Settings.DrugRebate;
        const auto id =
            insertDeliveryCard(session, table,
                               {{"kateg", QString("")},
                                {"nazev", line.name},
                                {"baleni", line.package},
                                {"DruhLeku", line.drugKind.isEmpty() ? QStringLiteral("?") : line.drugKind},
                                {"skupina", 0},
                                {"dodavatel", target.supplier},
                                {"exp", line.expiry},
                                {"ean", line.ean},
                                {"pocjedn", line.unitsPerPackage},
                                {"stav", 0},
                                {"cena", price},
                                {"dph", vatPayer ? line.vat : 0.0},
                                {"rabat", rebate},
                                {"prodej", RoundToHundredth(price * (rebate / 100 + 1))},
                                {"minstav", 0},
                                {"ochrana", line.withdrawal},
                                {"koddod", line.supplierCode},
                                {"sarze", line.batch},
                                {"minobjed", 1},
                                {"FixniCena", 0},
                                {"MinusOdpis", 0},
                                {"klasid", 0},
                                {"IsStav", 0}});
        if (!id)
            return std::nullopt;
        cardId = *id;
        cardName = line.name;
        // The card was inserted with level 0; the movement brings in the delivered units, so stock
        // is not added without a matching movement.
        if (!WriteDeliveryMovement(session, moment, cardId, line, storeNumber, target.supplierName))
            return std::nullopt;
    } else if (batches && !ofBatch) {
        // A new batch: onto an exhausted card of the code, else onto a copy of the last card.
        const Row* exhausted = nullptr;
        // An exhausted card can take the new batch because no units of its old batch are left; a
        // level below zero counts as exhausted too. The lowest id wins.
        for (const Row& r : *rows)
            if (!exhausted && r.value(2).toDouble() <= 0)
                exhausted = &r;
        const Row& base = exhausted ? *exhausted : rows->last();
        // A copy, not a reference, because its id is replaced below when a new card is inserted
        // while price, rebate and name stay those of the base card.
        PostingCard card = postingCard(base);
        *failedName = card.name;
        // The copy starts with level 0, no batch and no expiry. Those and the prices are set by
        // the movement and the update below, which serve the reused and the copied card alike.
        if (!exhausted) {
            const auto id = insertDeliveryCard(session, table,
                                               {{"kateg", base.value(8)},
                                                {"nazev", base.value(1)},
                                                {"baleni", base.value(9)},
                                                {"DruhLeku", base.value(10)},
                                                {"skupina", base.value(11)},
                                                {"dodavatel", target.supplier},
                                                {"exp", QDate(1900, 1, 1)},
                                                {"ean", line.ean},
                                                {"pocjedn", base.value(14)},
                                                {"stav", 0},
                                                {"cena", base.value(3)},
                                                {"dph", base.value(12)},
                                                {"rabat", base.value(4)},
                                                {"prodej", base.value(5)},
                                                {"minstav", base.value(13)},
                                                {"ochrana", 0},
                                                {"koddod", line.supplierCode},
                                                {"sarze", QString("")},
                                                {"minobjed", base.value(15)},
                                                {"FixniCena", base.value(6)},
                                                {"MinusOdpis", base.value(16)},
                                                {"klasid", base.value(17)},
                                                {"navyk", base.value(18)},
                                                {"davkovani", base.value(19)},
                                                {"IsStav", 0}});
            if (!id)
                return std::nullopt;
            card.id = *id;
        }
        cardId = card.id;
        cardName = card.name;
        if (!WriteDeliveryMovement(session, moment, cardId, line, storeNumber, target.supplierName))
            return std::nullopt;
        // The price is not averaged here: the card held no units of another batch, so either the
        // delivery's price or, with "a", the card's former price applies whole.
        const double price = bonus == QLatin1String("n")
                                 ? RoundToHundredth(line.packagePrice / line.unitsPerPackage)
                                 : card.price;
        // A card with a fixed price keeps its sale price and only its rebate moves: sold at 30 and
        // bought at 20, it gets 50 %. Otherwise the rebate leads, and 20 with 25 % gives 25.
        const double sale = card.fixedPrice ? card.sale : RoundToHundredth(price * (card.rebate / 100 + 1));
        // Formed again from the rounded sale price so that the three stored values agree: 0.33
        // with 25 % sells at 0.41, which is a rebate of 24.24 %.
        const auto rebate = deliveryRebate(sale, price);
        if (!rebate)
            return std::nullopt;
        DeliveryColumnValues values = {{"exp", line.expiry},
                                       {"ochrana", line.withdrawal},
                                       {"sarze", line.batch},
                                       {"ean", line.ean},
                                       {"pocjedn", line.unitsPerPackage},
                                       {"cena", price},
                                       {"prodej", sale},
                                       {"rabat", *rebate}};
        // A practice that does not pay VAT stores 0, since its price already includes the tax. For
        // a VAT payer the card's own rate stays as it is.
        if (!vatPayer)
            values.append({"dph", 0.0});
        if (!updateDeliveryCard(session, table, cardId, values))
            return std::nullopt;
    } else {
        // The card of the line's batch, or the first card: its price averaged over the level the
        // posting found and the delivered units.
        const PostingCard card = postingCard(batches ? *ofBatch : rows->first());
        *failedName = card.name;
        cardId = card.id;
        cardName = card.name;
        // Must come before the average, because it returns the level the units were really added
        // to. The update further down leaves `stav` out, so it cannot overwrite the level that the
        // movement set.
        const auto posting =
            WriteDeliveryMovement(session, moment, cardId, line, storeNumber, target.supplierName);
        if (!posting)
            return std::nullopt;
        // A level below zero weighs by its size. With the sign kept, a level of -20 and 20
        // delivered units would make the divisor zero.
        const double held = std::fabs(posting->previousLevel);
        const double delivered = bonus == QLatin1String("a") ? card.price : line.unitPrice;
        // Weighted by units: 30 held at 10 and 10 delivered at 14 give (300 + 140) / 40 = 11. With
        // bonus "a" both prices are the card's, so the price stays.
        const double price = RoundToHundredth((held * card.price + units * delivered) / (held + units));
        const double sale = card.fixedPrice ? card.sale : RoundToHundredth(price * (card.rebate / 100 + 1));
        const auto rebate = deliveryRebate(sale, price);
        if (!std::isfinite(price) || !rebate)
            return std::nullopt;
        // The batch and expiry become those of this delivery. Without batch tracking the card thus
        // shows the data of the latest posting, whatever older units it still holds.
        if (!updateDeliveryCard(session, table, cardId,
                                {{"exp", line.expiry},
                                 {"sarze", line.batch},
                                 {"ean", line.ean},
                                 {"cena", price},
                                 {"pocjedn", line.unitsPerPackage},
                                 {"prodej", sale},
                                 {"rabat", *rebate}}))
            return std::nullopt;
    }
    // Written in the same transaction as the movement, so a line that fails later leaves no log
    // row behind.
    if (!InsertDeliveryLogRow(session, moment, storeNumber, target, line, cardId))
        return std::nullopt;
    // The name is that of the card posted to, not of the delivered item, because packages refer to
    // drugs by the card's name.
    if (!RelinkPackageDrugSlots(session, cardName))
        return std::nullopt;
    return cardId;
}

bool refreshStockFlags(Session& session, const QString& table) {
    // Only the cards whose flag is wrong are written, so cards other workstations are posting to
    // meanwhile are not held up.
    return session.db.transaction([&] {
        // IS DISTINCT FROM also catches a flag that is null, which a plain comparison would pass
        // over. A null level meets neither condition and leaves its flag alone. The second
        // statement runs only when the first succeeded.
        return session.db
                   .execute(Sql(
                       QStringLiteral("UPDATE %1 SET IsStav = 1 WHERE stav > 0 AND IsStav IS DISTINCT FROM 1")
                           .arg(table)))
                   .has_value() &&
               session.db
                   .execute(Sql(QStringLiteral(
                                    "UPDATE %1 SET IsStav = 0 WHERE stav <= 0 AND IsStav IS DISTINCT FROM 0")
                                    .arg(table)))
                   .has_value();
    });
}

}  // namespace

// The outer nullopt means the query failed, the inner empty value that nothing was loaded; callers
// must tell them apart, or a database error would pass for a new delivery. The row with the lowest
// id supplies the time and store.
std::optional<std::optional<LoadedDelivery>> FindLoadedDelivery(Database& db, int supplier,
                                                                const QString& document) {
    const auto row = db.selectFirst(Sql("SELECT FIRST 1 datum, sklad FROM dodavky WHERE dodavatel = :supplier"
                                        " AND doklad = CAST(:doklad AS VARCHAR(255)) ORDER BY id")
                                        .bind("supplier", supplier)
                                        .bind("doklad", document));
    if (!row)
        return std::nullopt;
    if (!*row)
        return std::optional<LoadedDelivery>();
    return std::optional<LoadedDelivery>(
        LoadedDelivery{(*row)->value(0).toDateTime(), (*row)->value(1).toInt()});
}

// The wording allows for a partial load because the log has one row per posted line, and a single
// one is enough to find the delivery.
QString LoadedDeliveryQuestion(const QString& document, const LoadedDelivery& loaded) {
    return QStringLiteral(
               "Dodávka %1 již byla (příp. jen částečně) načtena %2 na sklad %3\r\nChcete pokračovat?")
        .arg(document, loaded.at.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
             QString::number(loaded.store));
}

// Changes `lines` in place: after the call they show what is still to be loaded, so the same list
// can be posted again for the rest.
DeliveryPostingResult PostDelivery(Session& session, const DeliveryTarget& target, QList<DeliveryLine>& lines,
                                   const std::function<void(int done, int count)>& progress) {
    DeliveryPostingResult result;
    const QDateTime now = session.clock.now();
    // Taken once and cut to whole seconds, so the movements and log rows of one posting carry the
    // same time.
    const QDateTime moment(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    const int storeNumber = GetStoreNumber(target.storeTable);
    // Going through the store number means that the name put into SQL comes from the fixed list
    // and not from the caller's text.
    const QString table = GetStoreTableName(storeNumber);
    const bool batches = SledovatSarze(session);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        DeliveryLine& line = lines[i];
        // A line with nothing to load, or already loaded completely, is passed over and counted
        // neither as posted nor as failed.
        if (line.toLoad > 0 && line.delivered > 0) {
            QString failedName;
            std::optional<int> cardId;
            const bool posted = session.db.transaction([&] {
                cardId =
                    postDeliveryLine(session, target, table, storeNumber, moment, batches, line, &failedName);
                return cardId.has_value();
            });
            // Both are tested because cardId is set inside the transaction and may hold a value
            // although the commit did not succeed.
            if (posted && cardId) {
                line.postedCardId = *cardId;
                // More may be loaded than was delivered: with 5 delivered and 8 loaded, nothing
                // remains and not -3, while the stock shown still grows by 8.
                line.delivered = std::max(0.0, line.delivered - line.toLoad);
                line.stockPackages += line.toLoad;
                ++result.posted;
            } else {
                // The amounts of a failed line are left as they were, so it is offered again.
                ++result.failed;
                session.ui.message(Severity::Error,
                                   QStringLiteral("Nezdařilo se načtení položky: ") + failedName);
            }
        }
        // What remains is offered to the next posting.
        line.toLoad = line.delivered;
        // Reported for skipped and failed lines too, so the count reaches the number of lines.
        if (progress)
            progress(int(i) + 1, int(lines.size()));
    }
    // Runs after the lines are committed; a failure here is reported in the result and undoes no
    // posting.
    result.stockFlagsRefreshed = refreshStockFlags(session, table);
    return result;
}

// Logs packages and package prices, unlike the movement, which counts units and unit prices. It
// opens no transaction itself and relies on the caller's to tie the row to the movement.
bool InsertDeliveryLogRow(Session& session, const QDateTime& moment, int storeNumber,
                          const DeliveryTarget& target, const DeliveryLine& line, int cardId) {
    return session.db
        .execute(Sql("INSERT INTO dodavky (datum, sklad, dodavatel, koddod, nazev, exp, sarze, dodavka, cena,"
                     " cenasdph, dph, baleni, doklad, skladid, pocjedn) VALUES (:datum, :sklad, :dodavatel, "
                     ":koddod,"
                     " :nazev, :exp, :sarze, :dodavka, :cena, :cenasdph, :dph, :baleni, :doklad, :skladid, "
                     ":pocjedn)")
                     .bind("datum", moment)
                     .bind("sklad", storeNumber)
                     .bind("dodavatel", target.supplier)
                     .bind("koddod", line.supplierCode)
                     .bind("nazev", line.name)
                     .bind("exp", QDateTime(line.expiry, QTime(0, 0)))
                     .bind("sarze", line.batch)
                     .bind("dodavka", line.toLoad)
                     .bind("cena", line.packagePrice)
                     .bind("cenasdph", line.packagePriceWithVat)
                     .bind("dph", line.vat)
                     .bind("baleni", line.package)
                     .bind("doklad", target.document)
                     .bind("skladid", cardId)
                     .bind("pocjedn", line.unitsPerPackage))
        .has_value();
}

std::optional<StockPosting> WriteDeliveryMovement(Session& session, const QDateTime& moment, int cardId,
                                                  const DeliveryLine& line, int storeNumber,
                                                  const QString& supplierName) {
    StockMovement movement;
    movement.relatedDate = moment;
    // The movement carries the name of the matched card; a line without one is about to become a
    // card with the delivered name.
    movement.itemName = line.cardName.isEmpty() ? line.name : line.cardName;
    movement.cardId = cardId;
    movement.unitPrice = line.unitPrice;
    movement.kind = StockMovementKind::DeliveryImported;
    movement.note = supplierName;
    const auto posting = PostStockMovement(session, storeNumber, cardId, {}, 0,
                                           double(line.unitsPerPackage) * line.toLoad, movement);
    // Onto the line's own card or not at all.
    if (!posting || !posting->posted || posting->cardId != cardId)
        return std::nullopt;
    return posting;
}

// Points packages whose drug card is out of stock to a stocked card of the same name. It covers
// the packages of the session's current store. False means a failed query; finding nothing to
// relink is a success.
bool RelinkPackageDrugSlots(Session& session, const QString& itemName) {
    const QString store = GetStoreTableName(GetStoreNumber(session.CurrentStoreTable));
    std::optional<int> stocked;  // the card with stock, looked up once it is needed
    // The slot number becomes part of the column names: for slot 3 the query compares `slek3` with
    // the name and joins the card through `lek3`.
    for (int slot = 1; slot <= 6; ++slot) {
        const auto packages = session.db.select(
            Sql(QStringLiteral(
                    "SELECT u.id FROM cis_ukonu u JOIN %1 s ON s.id = u.lek%2 WHERE u.sklad = :store"
                    " AND u.slek%2 = CAST(:name AS VARCHAR(255)) AND s.IsStav = 0")
                    .arg(store)
                    .arg(slot))
                .bind("store", store)
                .bind("name", itemName));
        if (!packages)
            return false;
        if (packages->isEmpty())
            continue;
        if (!stocked) {
            // The card that expires first comes first, so packages draw on the older stock; the id
            // settles equal expiries.
            const auto cards =
                session.db.select(Sql(QStringLiteral("SELECT id, nazev FROM %1 WHERE nazev = CAST(:name AS"
                                                     " VARCHAR(255)) AND stav > 0 ORDER BY exp, id")
                                          .arg(store))
                                      .bind("name", itemName));
            if (!cards)
                return false;
            // The name column ignores letter case; the slot names the card exactly.
            stocked = 0;
            for (const Row& card : *cards)
                if (*stocked == 0 && card.value(1).toString() == itemName)
                    stocked = card.value(0).toInt();
        }
        // The same card would serve the remaining slots as well, so without one there is nothing
        // left to do.
        if (*stocked == 0)
            return true;
        for (const Row& package : *packages) {
            if (!session.db.execute(
                    Sql(QStringLiteral("UPDATE cis_ukonu SET lek%1 = :card WHERE id = :id").arg(slot))
                        .bind("card", *stocked)
                        .bind("id", package.value(0).toInt())))
                return false;
        }
    }
    return true;
}

// Everything is one transaction: either all prices of the delivery and the sale prices that follow
// from them are corrected, or none.
bool CorrectDeliveryPrices(Session& session, const DeliveryTarget& target, const QList<DeliveryLine>& lines) {
    const QString table = GetStoreTableName(GetStoreNumber(target.storeTable));
    return session.db.transaction([&] {
        for (const DeliveryLine& line : lines) {
            // A line set to load nothing is left out of the correction, so the amount to load
            // serves as the selection here.
            if (line.toLoad <= 0)
                continue;
            // Sets the price on all cards of the code and supplier, whatever their batch. Unlike
            // updateDeliveryCard it accepts that no row matches, so a line without a card is no
            // error.
            if (!session.db.execute(
                    Sql(QStringLiteral("UPDATE %1 SET cena = :cena WHERE koddod = CAST(:code AS"
                                       " VARCHAR(255)) AND dodavatel = :supplier")
                            .arg(table))
                        .bind("cena", line.unitPrice)
                        .bind("code", line.supplierCode)
                        .bind("supplier", target.supplier)))
                return false;
        }
        struct Repriced {
            int id;
            double sale;
            double rebate;
        };
        QList<Repriced> changed;
        // Walks the whole store table, not just the cards of this delivery, and collects the
        // changes first, so that no row is updated while the reading is still going on.
        const bool read = session.db.forEachRow(
            Sql(QStringLiteral("SELECT id, cena, rabat, prodej, FixniCena FROM %1").arg(table)),
            [&](const Row& r) {
                const double price = r.value(1).toDouble();
                const double rebate = r.value(2).toDouble();
                const double sale = r.value(3).toDouble();
                // Sale prices are rounded to tenths here, while posting rounds them to hundredths:
                // 12.30 with 25 % gives 15.375, stored as 15.4. A fixed price stays.
                const double newSale =
                    r.value(4).toInt() == 1 ? sale : RoundToTenth(price * (rebate / 100 + 1));
                // Half-way rebates go to the even hundredth.
                const double newRebate =
                    price != 0 ? std::nearbyint((newSale / price - 1) * 10000) / 100 : rebate;
                // Cards whose values already agree are not written. A null rebate or sale price
                // reads as 0 and could look unchanged, so it is tested separately and replaced by
                // a number.
                if (newSale != sale || newRebate != rebate || r.value(2).isNull() || r.value(3).isNull())
                    changed.append({r.value(0).toInt(), newSale, newRebate});
                return true;
            });
        if (!read)
            return false;
        for (const Repriced& card : changed) {
            if (!session.db.execute(
                    Sql(QStringLiteral("UPDATE %1 SET prodej = :prodej, rabat = :rabat WHERE id = :id")
                            .arg(table))
                        .bind("prodej", card.sale)
                        .bind("rabat", card.rebate)
                        .bind("id", card.id)))
                return false;
        }
        return true;
    });
}

}  // namespace karmo
