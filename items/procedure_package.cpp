/*
 * Books a stored package of services, drugs and materials onto a visit, and loads and saves the
 * package rows. A booking starts in ApplyProcedurePackage, which loads the package, lets
 * CheckPackageStock test and perhaps re-point its drug slots, and then runs bookPackage in one
 * transaction. There the drugs are first taken off their cards without a lower limit; cards left
 * below zero are raised at the end, and the written-off amounts of their lines are corrected to
 * match. Drug slots hold card ids, but a replacement card is found by its exact name. For saving,
 * both states of a package become column lists that are compared pair by pair.
 */
#include "items/procedure_package.h"

#include <QLocale>
#include <QPair>
#include <QSet>
#include <QVariant>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"
#include "items/booking_line.h"
#include "items/booking_line_grid.h"

namespace karmo {

namespace {

const QString kPackageCrLf = QStringLiteral("\r\n");

// Slot columns are numbered from 1 while the arrays start at 0, so slotColumn("lek", 3) names
// lek3, which belongs to drugIds[2].
QString slotColumn(const char* stem, int slot) {
    return QString::fromLatin1(stem) + QString::number(slot);
}

// Pads with leading zeros: 42 gives 000042 and an empty slot gives 000000. Six digits are a
// minimum, so an id of 1000000 or more comes out longer and shifts whatever follows it.
QString sixDigits(int id) {
    return QString::asprintf("%.6d", id);
}

// A quantity or count right-aligned in eight characters with two decimals, written with the
// workstation's decimal separator.
QString eightWide(double value) {
    // The width is a minimum too: 1.5 gives four blanks and 1.50, while 123456.78 takes nine
    // characters. The point is replaced after formatting, one character for one, so the width
    // stays the same.
    QString text = QString::asprintf("%8.2f", value);
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

// The cards the package issued, with their levels after the issue and what the package took off
// each.
struct IssuedCard {
    // A card has one entry here even when several slots issue from it, because the clamp in
    // bookPackage must judge the card's final level and the sum of what was taken.
    int id = 0;
    QString name;
    double unitPrice = 0;
    bool mayGoNegative = false;
    double level = 0;
    double taken = 0;
};

// A drug slot the package issued from a card, with what it took off the card so far, and the line
// it booked (none for a drug of price 0).
struct CardLine {
    QString table;  // leky or pzt; empty without a line
    qint64 cis = 0;
    int cardId = 0;
    double writtenOff = 0;
};

}  // namespace

std::optional<ProcedurePackage> LoadProcedurePackage(Database& db, int id) {
    const auto row = db.selectFirst(Sql("SELECT * FROM cis_ukonu WHERE id = :id").bind("id", id));
    // A failed read and a missing row both end as nullopt, so a caller cannot tell them apart from
    // the result.
    if (!row || !*row)
        return std::nullopt;
    const Row& r = **row;
    ProcedurePackage p;
    p.id = r.value("id").toInt();
    p.name = r.value("nazev").toString();
    p.type = r.value("typ").toString();
    p.invitationCategory = r.value("katpozv").toInt();
    p.protectionMonths = r.value("ochrana").toInt();
    for (int k = 1; k <= 3; ++k) {
        p.serviceIds[k - 1] = r.value(slotColumn("vykon", k)).toInt();
        p.serviceNames[k - 1] = r.value(slotColumn("svykon", k)).toString();
    }
    for (int k = 1; k <= 6; ++k) {
        p.drugIds[k - 1] = r.value(slotColumn("lek", k)).toInt();
        p.drugNames[k - 1] = r.value(slotColumn("slek", k)).toString();
        p.drugQuantities[k - 1] = r.value(slotColumn("pocet", k)).toDouble();
        p.drugAsMaterial[k - 1] = r.value(slotColumn("ispzt", k)).toInt() == 1;
    }
    for (int k = 1; k <= 2; ++k) {
        p.materialIds[k - 1] = r.value(slotColumn("pzt", k)).toInt();
        p.materialNames[k - 1] = r.value(slotColumn("spzt", k)).toString();
        p.materialQuantities[k - 1] = r.value(slotColumn("pocetp", k)).toDouble();
    }
    p.store = r.value("sklad").toString();
    return p;
}

// With ids of up to six digits and numbers of up to eight characters the parts take 18 + 36 + 48 +
// 12 + 16 + 24 = 154 characters, so the name starts at offset 154. Empty slots are written as
// zeros to keep the offsets, and the name comes last because its length varies.
QString PackageContentsText(const ProcedurePackage& p, const PackageCounts& counts) {
    QString text;
    for (int id : p.serviceIds)
        text += sixDigits(id);
    for (int id : p.drugIds)
        text += sixDigits(id);
    for (double q : p.drugQuantities)
        text += eightWide(q);
    for (int id : p.materialIds)
        text += sixDigits(id);
    for (double q : p.materialQuantities)
        text += eightWide(q);
    text += eightWide(counts.services) + eightWide(counts.drugs) + eightWide(counts.materials);
    return text + p.name;
}

namespace {

// The cards of the store table `table` named exactly `name` that meet `condition` (a fixed text of
// this file, with :needed when `needed` is given), the one that expires first first. The column
// compares without regard to case, so the exact name is picked out here; the name is bound as a
// longer text, so that one longer than the column just finds no card.
std::optional<QList<int>> cardsNamed(Database& db, const QString& table, const QString& name,
                                     const char* condition, std::optional<double> needed = std::nullopt) {
    // A table name cannot be a bound parameter, so it is put into the text and has to be a known
    // store table. The id in the ordering decides between cards with the same expiry, which keeps
    // the choice of the first card repeatable.
    Sql sql(QStringLiteral("SELECT id, nazev FROM %1 WHERE nazev = CAST(:nazev AS VARCHAR(255)) AND %2 "
                           "ORDER BY exp, id")
                .arg(table, QLatin1String(condition)));
    sql.bind("nazev", name);
    if (needed)
        sql.bind("needed", *needed);
    // A failed statement gives nullopt and no matching card gives an empty list; callers treat the
    // first as an error and the second as an ordinary answer.
    const auto rows = db.select(sql);
    if (!rows)
        return std::nullopt;
    QList<int> ids;
    for (const Row& row : *rows) {
        if (row.value(1).toString() == name)
            ids.append(row.value(0).toInt());
    }
    return ids;
}

// Inserts a material line; `writtenOff` is what it took off its card (0 without one). Its `cis`.
std::optional<qint64> insertMaterialLine(Session& session, const BookingVisit& visit, const QString& name,
                                         double count, double price, double vat, double purchase, int store,
                                         int cardId, int classId, double writtenOff) {
    // The visit, owner, patient, date and user placeholders are not bound here but left to
    // lineSql. The total is worked out from count and price, without VAT.
    return session.db.insertReturningId(
        visit
            .lineSql("INSERT INTO pzt (pripad, navsteva, majitel, pacient, datum, nazev, pocet, cena, dph, "
                     "celkem, doklad, userID, nakup, sklad, idsklad, odepsano, klasid) VALUES (:pripad, "
                     ":navsteva, :majitel, :pacient, :datum, :nazev, :pocet, :cena, :dph, :celkem, '', "
                     ":userID, :nakup, :sklad, :idsklad, :odepsano, :klasid) RETURNING cis")
            .bind("nazev", name)
            .bind("pocet", count)
            .bind("cena", price)
            .bind("dph", vat)
            .bind("celkem", count * price)
            .bind("nakup", purchase)
            .bind("sklad", store)
            .bind("idsklad", cardId)
            .bind("odepsano", writtenOff)
            .bind("klasid", classId));
}

}  // namespace

// Goes through the used drug slots in order and stops at the first failure or refusal.
// ApplyProcedurePackage calls it before opening the booking transaction, so a slot re-pointed here
// is not undone when a later slot is refused or the booking fails.
PackageApplyResult CheckPackageStock(Session& session, const QString& table, ProcedurePackage& package,
                                     double multiplier) {
    Database& db = session.db;
    for (int k = 1; k <= 6; ++k) {
        const int cardId = package.drugIds[k - 1];
        if (cardId <= 0)
            continue;
        // The same product that bookPackage takes off the card: a slot of 2.5 with a multiplier of
        // 2 needs 5, and a card holding exactly 5 is enough.
        const double needed = package.drugQuantities[k - 1] * multiplier;
        const auto card = db.selectFirst(
            Sql(QStringLiteral("SELECT nazev, stav FROM %1 WHERE id = :id").arg(table)).bind("id", cardId));
        if (!card)
            return PackageApplyResult::Failed;
        // A card that no longer exists counts as nameless with level 0, so the slot is short
        // unless it needs nothing.
        const QString name = *card ? (*card)->value(0).toString() : QString();
        const double level = *card ? (*card)->value(1).toDouble() : 0;
        if (level >= needed)
            continue;
        // The short card cannot be found again here, since its level has just failed the same
        // test. A replacement must cover the whole need by itself; the stock of several cards is
        // not added up.
        const auto other = cardsNamed(db, table, name, "stav >= :needed", needed);
        if (!other)
            return PackageApplyResult::Failed;
        if (!other->isEmpty()) {
            const int newId = other->first();
            // The row is written before the slot in memory, so after a failed update `package`
            // still agrees with the database. Both must change, because the booking that follows
            // issues from the ids in memory.
            if (!db.execute(
                    Sql(QStringLiteral("UPDATE cis_ukonu SET lek%1 = :lek, slek%1 = :slek WHERE id = :id")
                            .arg(k))
                        .bind("lek", newId)
                        .bind("slek", name)
                        .bind("id", package.id)))
                return PackageApplyResult::Failed;
            package.drugIds[k - 1] = newId;
            package.drugNames[k - 1] = name;
            continue;
        }
        // One card of this name with minusodpis set is enough to avoid the refusal below; the slot
        // itself keeps its own card.
        const auto negative = cardsNamed(db, table, name, "minusodpis = 1");
        if (!negative)
            return PackageApplyResult::Failed;
        // This stop comes before the NoStockWarnings test, so switching the warnings off does not
        // lift it.
        if (session.Settings.TrackStock && negative->isEmpty()) {
            session.ui.message(Severity::Warning,
                               karmo::tr("V režimu sledování stavu množství na skladových kartách") +
                                   kPackageCrLf +
                                   karmo::tr("nelze vyskladnit větší množství než je na skladové kartě!"));
            return PackageApplyResult::Refused;
        }
        // The short slot passes without a question, and the loop goes on because later slots still
        // need their own test.
        if (session.Settings.NoStockWarnings)
            continue;
        // The question comes up for each short slot that gets this far, and any answer other than
        // Yes refuses the whole package.
        if (session.ui.ask(karmo::tr("Vyskladňujete větší množství než je na skladové kartě.") +
                               kPackageCrLf + karmo::tr("Mám pokračovat?"),
                           {Answer::Yes, Answer::No}) != Answer::Yes)
            return PackageApplyResult::Refused;
    }
    return PackageApplyResult::Applied;
}

std::optional<int> EarliestCardWithStock(Database& db, const QString& table, const QString& name) {
    const auto ids = cardsNamed(db, table, name, "stav > 0");
    if (!ids)
        return std::nullopt;
    // The list is already ordered by expiry, so its first id is the answer. 0 is free to mean that
    // no card has stock, because slot ids of 0 stand for empty slots.
    return ids->isEmpty() ? 0 : ids->first();
}

bool RepointPackagesOfStore(Database& db, const QString& table, int oldCardId, int newCardId) {
    return db.transaction([&] {
        // The slot number is part of the column name, so each of the six columns needs its own
        // statement. A package that holds the old card in several slots is changed in each of
        // them, and the transaction keeps a failure from leaving only some slots moved.
        for (int m = 1; m <= 6; ++m) {
            if (!db.execute(Sql(QStringLiteral(
                                    "UPDATE cis_ukonu SET lek%1 = :new WHERE lek%1 = :old AND sklad = :sklad")
                                    .arg(m))
                                .bind("new", newCardId)
                                .bind("old", oldCardId)
                                .bind("sklad", table)))
                return false;
        }
        return true;
    });
}

// Writes only to the database: `package` is const and keeps the old ids, so a caller that goes on
// using it must not expect the new cards in it.
bool RepointToEarliestStock(Database& db, const QString& table, const ProcedurePackage& package,
                            bool everyPackage) {
    for (int k = 1; k <= 6; ++k) {
        const int cardId = package.drugIds[k - 1];
        // An empty slot stays empty, even when a card without a name has stock.
        if (cardId <= 0)
            continue;
        // Searches by the name stored in the slot, not by the name the card has now.
        const auto first = EarliestCardWithStock(db, table, package.drugNames[k - 1]);
        if (!first)
            return false;
        // With no stock under that name the slot keeps its card, so that it does not become an
        // empty slot and drop out of the package.
        if (*first == 0 || *first == cardId)
            continue;
        if (!db.execute(Sql(QStringLiteral("UPDATE cis_ukonu SET lek%1 = :lek WHERE id = :id").arg(k))
                            .bind("lek", *first)
                            .bind("id", package.id)))
            return false;
        // The package's own slot was already set by id above. This step moves the other packages
        // of the store that still hold the old card, in whichever slot they hold it.
        if (everyPackage && !RepointPackagesOfStore(db, table, cardId, *first))
            return false;
    }
    return true;
}

std::optional<qint64> InsertPackageCardLine(Session& session, const BookingVisit& visit,
                                            const PackageCardLine& line) {
    // The group, unit, batch and withdrawal values have no column in the material insert and are
    // dropped for such a line.
    if (line.asMaterial)
        return insertMaterialLine(session, visit, line.name, line.quantity, line.price, line.vat,
                                  line.purchase, line.store, line.cardId, line.classId, line.writtenOff);
    // The total is quantity times price, as for a material line, and only the first ten characters
    // of the unit are stored.
    return session.db.insertReturningId(
        visit
            .lineSql(
                "INSERT INTO leky (pripad, navsteva, majitel, pacient, datum, nazev, davkovani, pocet, "
                "cena, dph, celkem, recept, userID, skupina, jednotka, sarze, doklad, nakup, ochrana, "
                "sklad, idsklad, odepsano, klasid) VALUES (:pripad, :navsteva, :majitel, :pacient, :datum, "
                ":nazev, '', :pocet, :cena, :dph, :celkem, 'N', :userID, :skupina, :jednotka, :sarze, '', "
                ":nakup, :ochrana, :sklad, :idsklad, :odepsano, :klasid) RETURNING cis")
            .bind("nazev", line.name)
            .bind("pocet", line.quantity)
            .bind("cena", line.price)
            .bind("dph", line.vat)
            .bind("celkem", line.quantity * line.price)
            .bind("skupina", line.group)
            .bind("jednotka", line.unit.left(10))
            .bind("sarze", line.batch)
            .bind("nakup", line.purchase)
            .bind("ochrana", line.withdrawal)
            .bind("sklad", line.store)
            .bind("idsklad", line.cardId)
            .bind("odepsano", line.writtenOff)
            .bind("klasid", line.classId));
}

namespace {

// The VAT rate a line is booked with: the row's own for a VAT payer, else 0.
double lineVat(const Session& session, const QVariant& rate) {
    // This changes only the rate stored with the line. The amounts are quantity times price either
    // way: a rate of 21 is stored as 21 for a VAT payer and as 0 for others.
    return session.CurrentUser.PracticeVatPayer ? rate.toDouble() : 0;
}

// What the clamp gave back to the card `cardId` was never lost by the lines booked from it: it is
// taken off what they keep, the last line first (that one took what the card did not hold), so
// that deleting a line gives back only what the card really lost for it.
bool giveBackToLines(Database& db, QList<CardLine>& lines, int cardId, double returned) {
    // Example: a card holds 5 and two slots take 4 and 3, which leaves it at -2. When 2 are given
    // back, the last line drops from 3 to 1 and the first keeps 4, together the 5 the card really
    // held.
    for (int i = lines.size() - 1; i >= 0 && returned > 0; --i) {
        CardLine& line = lines[i];
        if (line.cardId != cardId || line.writtenOff <= 0)
            continue;
        const double part = qMin(returned, line.writtenOff);
        // Adding 0.0 turns a negative zero into a plain zero. Rounding here and below keeps tiny
        // floating-point remainders from being carried on to an earlier line.
        line.writtenOff = RoundToDecimals(3, line.writtenOff - part) + 0.0;
        returned = RoundToDecimals(3, returned - part);
        // A slot issued at price 0 has no row to update, but its share of the return must still be
        // used up, or it would be charged to an earlier line.
        if (line.cis == 0)
            continue;
        // The table name is one of the two line tables.
        if (!db.execute(
                Sql(QStringLiteral("UPDATE %1 SET odepsano = :odepsano WHERE cis = :cis").arg(line.table))
                    .bind("odepsano", line.writtenOff)
                    .bind("cis", line.cis)))
            return false;
    }
    return true;
}

// Books the lines, issues and journals the drugs and raises the visit totals; false when a
// statement failed or a slot's row could not be read.
bool bookPackage(Session& session, const QString& table, const ProcedurePackage& package,
                 const PackageCounts& counts) {
    // Must run inside a transaction, as ApplyProcedurePackage does it: a false return can come
    // after cards were reduced and lines inserted, and only the rollback undoes them.
    Database& db = session.db;
    // Built once, so all lines and journal rows of the booking carry the same visit, patient and
    // time.
    const BookingVisit visit = BookingVisit::fromSession(session);
    const int storeNumber = GetStoreNumber(table);
    double services = 0;
    double drugs = 0;
    double materials = 0;

    // The fraction is cut off, not rounded, so a count of 2.9 books 2.
    const int serviceCount = static_cast<int>(counts.services);
    for (int id : package.serviceIds) {
        if (id <= 0)
            continue;
        const auto row =
            db.selectFirst(Sql("SELECT nazev, cena, dph FROM cis_vykonu WHERE id = :id").bind("id", id));
        if (!row)
            return false;
        // A service deleted from the catalogue is skipped and the rest of the package is still
        // booked; only a failed read stops the booking.
        if (!*row)
            continue;
        const double price = (*row)->value(1).toDouble();
        // A price of 0 makes the amount 0, so leaving out the line below does not put the visit
        // total out of step with its lines.
        const double amount = serviceCount * price;
        if (price != 0 &&
            !db.execute(
                visit
                    .lineSql(
                        "INSERT INTO vykony (pripad, navsteva, majitel, pacient, datum, nazev, pocet, cena, "
                        "dph, celkem, doklad, userID) VALUES (:pripad, :navsteva, :majitel, :pacient, "
                        ":datum, :nazev, :pocet, :cena, :dph, :celkem, '', :userID)")
                    .bind("nazev", (*row)->value(0).toString())
                    .bind("pocet", serviceCount)
                    .bind("cena", price)
                    .bind("dph", lineVat(session, (*row)->value(2)))
                    .bind("celkem", amount)))
            return false;
        services += amount;
    }

    // `issued` has one entry for each card and decides the clamp. `lines` has one for each issued
    // slot, in booking order, which giveBackToLines relies on when it walks backwards.
    QList<IssuedCard> issued;
    QList<CardLine> lines;
    for (int k = 1; k <= 6; ++k) {
        const int cardId = package.drugIds[k - 1];
        if (cardId <= 0)
            continue;
        // Bound twice below, because assignments in an UPDATE read the old column values and
        // IsStav has to be worked out from the level after the issue.
        const double quantity = package.drugQuantities[k - 1] * counts.drugs;
        // One statement takes the goods off the card, with no lower bound here: the cards that
        // may not go below zero are clamped after every slot was issued.
        const auto card = db.executeReturning(
            Sql(QStringLiteral(
                    "UPDATE %1 SET stav = stav - :taken, IsStav = IIF(stav - :taken2 > 0, 1, 0) WHERE id = "
                    ":id RETURNING OLD.stav, NEW.stav, nazev, prodej, cena, dph, ochrana, skupina, baleni, "
                    "sarze, klasid, minusodpis")
                    .arg(table))
                .bind("taken", quantity)
                .bind("taken2", quantity)
                .bind("id", cardId));
        if (!card)
            return false;
        // No card with this id exists, so nothing was taken: the slot gets no journal row, no line
        // and no share in the totals.
        if (card->isEmpty())
            continue;
        const Row& c = *card;
        const QString name = c.value("nazev").toString();
        const double price = c.value("prodej").toDouble();
        const double purchase = c.value("cena").toDouble();
        const int classId = c.value("klasid").toInt();
        StockMovement movement;
        movement.relatedDate = visit.at;
        movement.itemName = name;
        movement.storeNumber = storeNumber;
        movement.cardId = cardId;
        // The old and the new level come from the same column, so they are read by position: 0 is
        // before the issue and 1 after it.
        movement.previousLevel = c.value(0).toDouble();
        movement.change = -quantity;
        movement.unitPrice = price;
        movement.kind = StockMovementKind::BulkBooking;
        movement.ownerId = visit.ownerId;
        movement.patientId = visit.patientId;
        movement.caseId = visit.caseId;
        movement.visitId = visit.visitId;
        movement.posted = true;
        movement.note = visit.animalNote;
        if (!WriteStockMovement(session, movement))
            return false;
        // When a second slot issues from the same card, the level is replaced and the quantity
        // added. From 5, slots of 4 and 3 leave a level of 1 and then -2, with 7 taken.
        bool known = false;
        for (IssuedCard& i : issued) {
            if (i.id == cardId) {
                i.level = c.value(1).toDouble();
                i.taken += quantity;
                known = true;
            }
        }
        if (!known)
            issued.append(
                {cardId, name, price, c.value("minusodpis").toInt() == 1, c.value(1).toDouble(), quantity});

        const double amount = quantity * price;
        // Taken from the two levels the database returned rather than from the quantity, so it
        // follows what the card's column actually stored.
        const double vat = lineVat(session, c.value("dph"));
        // Until the clamp below the card lost the whole quantity.
        const double writtenOff = RoundToDecimals(3, c.value(0).toDouble() - c.value(1).toDouble()) + 0.0;
        // Price and texts are copied into the line, so a later change of the card does not alter
        // what was booked.
        if (price != 0) {
            PackageCardLine line;
            line.cardId = cardId;
            line.store = storeNumber;
            line.name = name;
            line.quantity = quantity;
            line.price = price;
            line.vat = vat;
            line.purchase = purchase;
            line.group = c.value("skupina").toInt();
            line.unit = c.value("baleni").toString();
            line.batch = c.value("sarze").toString();
            line.withdrawal = c.value("ochrana").toInt();
            line.classId = classId;
            line.writtenOff = writtenOff;
            line.asMaterial = package.drugAsMaterial[k - 1];
            const auto inserted = InsertPackageCardLine(session, visit, line);
            if (!inserted)
                return false;
            lines.append({line.asMaterial ? QStringLiteral("pzt") : QStringLiteral("leky"), *inserted, cardId,
                          writtenOff});
        } else {
            // The empty table name and cis 0 mark this entry; giveBackToLines still needs its
            // amount to share out a return correctly.
            lines.append({QString(), 0, cardId, writtenOff});  // issued without a line
        }
        drugs += amount;
    }

    for (int k = 1; k <= 2; ++k) {
        const int id = package.materialIds[k - 1];
        if (id <= 0)
            continue;
        const auto row =
            db.selectFirst(Sql("SELECT nazev, cena, dph FROM cis_pzt WHERE id = :id").bind("id", id));
        if (!row)
            return false;
        if (!*row)
            continue;
        const double quantity = package.materialQuantities[k - 1] * counts.materials;
        const double price = (*row)->value(1).toDouble();
        // These materials come from the catalogue and not from a stock card, so purchase price,
        // store, card, class and written-off amount are all 0 and no stock is moved.
        if (price != 0 && !insertMaterialLine(session, visit, (*row)->value(0).toString(), quantity, price,
                                              lineVat(session, (*row)->value(2)), 0, 0, 0, 0, 0))
            return false;
        materials += quantity * price;
    }

    // The totals are raised inside the statement instead of being read, added and written back, so
    // amounts already on the visit are kept.
    if (!db.execute(
            Sql("UPDATE navsteva SET c_vykony = c_vykony + :s, c_leky = c_leky + :d, c_pzt = c_pzt + :m, "
                "c_celkem = c_celkem + :t WHERE id = :id")
                .bind("s", services)
                .bind("d", drugs)
                .bind("m", materials)
                .bind("t", services + drugs + materials)
                .bind("id", visit.visitId)))
        return false;

    // The next use takes each drug from the card of its name that still has stock and expires first.
    if (!RepointToEarliestStock(db, table, package, false))
        return false;

    // Only the cards this package issued are brought back towards zero, each with its journal row.
    if (!session.Settings.AllowNegativeStock) {
        // A card that held 5 and gave 7 stands at -2 and gets 2 back. One that stood at -3 and
        // gave 4 is at -7, gets only 4 back and ends at -3 again. No card rises above zero here,
        // so the search for cards with stock just before gives the same result as it would after
        // this loop.
        for (const IssuedCard& card : issued) {
            if (card.level >= 0 || card.mayGoNegative)
                continue;
            // What the card lacks is given back, but never more than this package took off it: a
            // card that stood below zero before stays where it stood, as any other taking leaves it.
            const double givenBack = qMin(-card.level, card.taken);
            // Happens when the slots took nothing, for instance with a drug count of 0, from a
            // card that was already below zero.
            if (givenBack <= 0)
                continue;
            const auto posting = AdjustCardStockInTable(session, table, card.id, 0, givenBack);
            if (!posting)
                return false;
            // Without a real change of the level there is nothing to journal, and the written-off
            // amounts of the lines stay as they are.
            if (!posting->posted || posting->appliedChange() == 0)
                continue;
            // The issue keeps its own journal row with the full quantity, so a clamped card ends
            // up with two rows: the issue and this return.
            StockMovement movement;
            movement.relatedDate = visit.at;
            movement.itemName = card.name;
            movement.storeNumber = storeNumber;
            movement.cardId = card.id;
            movement.unitPrice = card.unitPrice;
            movement.kind = StockMovementKind::BulkBooking;
            movement.ownerId = visit.ownerId;
            movement.patientId = visit.patientId;
            movement.caseId = visit.caseId;
            movement.visitId = visit.visitId;
            movement.note = visit.animalNote;
            movement.takePosting(*posting, 0);
            if (!WriteStockMovement(session, movement))
                return false;
            // Passes the change that was really applied, not the amount asked for, so lines,
            // journal and card agree.
            if (!giveBackToLines(db, lines, card.id, posting->appliedChange()))
                return false;
        }
    }
    return true;
}

}  // namespace

PackageApplyResult ApplyProcedurePackage(Session& session, int packageId, const PackageCounts& counts) {
    // The store is the one current in the session. Its name goes into the SQL text of the steps
    // below, so a name that is not recognised ends here, before any of them runs.
    const QString table = KnownStoreTable(session.CurrentStoreTable);
    if (table.isEmpty()) {
        session.db.reportFailure(QString(), karmo::tr("Neznámý sklad: ") + session.CurrentStoreTable);
        return PackageApplyResult::Failed;
    }
    auto package = LoadProcedurePackage(session.db, packageId);
    if (!package)
        return PackageApplyResult::Failed;
    // Gets the loaded package by reference, so slots replaced during the test are the ones booked
    // below. It is given the drug count because only drug slots are tested.
    const PackageApplyResult tested = CheckPackageStock(session, table, *package, counts.drugs);
    if (tested != PackageApplyResult::Applied)
        return tested;
    // The result of bookPackage decides the transaction. The user's questions are already answered
    // by then, so it does not wait for a dialog.
    const bool booked = session.db.transaction([&] { return bookPackage(session, table, *package, counts); });
    return booked ? PackageApplyResult::Applied : PackageApplyResult::Failed;
}

namespace {

// Builds the same names as slotColumn, so LoadProcedurePackage reads a slot back from the columns
// it was saved to.
QString packageColumn(const char* stem, int slot) {
    return QString::fromLatin1(stem) + QString::number(slot);
}

// The columns of a package row with their values, in the table's order.
QList<QPair<QString, QVariant>> packageColumns(const ProcedurePackage& p, const QString& storeTable) {
    // The order and number of entries do not depend on the values; SaveProcedurePackage relies on
    // that when it compares two lists by index. The id is left out, as it is never written.
    QList<QPair<QString, QVariant>> c = {{QStringLiteral("nazev"), p.name},
                                         {QStringLiteral("typ"), p.type},
                                         {QStringLiteral("katpozv"), p.invitationCategory},
                                         {QStringLiteral("ochrana"), p.protectionMonths}};
    for (int k = 1; k <= 3; ++k) {
        c.append({packageColumn("vykon", k), p.serviceIds[k - 1]});
        c.append({packageColumn("svykon", k), p.serviceNames[k - 1]});
    }
    for (int k = 1; k <= 6; ++k) {
        c.append({packageColumn("lek", k), p.drugIds[k - 1]});
        c.append({packageColumn("slek", k), p.drugNames[k - 1]});
        c.append({packageColumn("pocet", k), p.drugQuantities[k - 1]});
        // Stored as 1 or 0, because loading counts exactly 1 as true.
        c.append({packageColumn("ispzt", k), p.drugAsMaterial[k - 1] ? 1 : 0});
    }
    for (int k = 1; k <= 2; ++k) {
        c.append({packageColumn("pzt", k), p.materialIds[k - 1]});
        c.append({packageColumn("spzt", k), p.materialNames[k - 1]});
        c.append({packageColumn("pocetp", k), p.materialQuantities[k - 1]});
    }
    // The store comes from the argument and p.store is ignored, so a package can be saved into
    // another store than the one it was read with.
    c.append({QStringLiteral("sklad"), storeTable});
    return c;
}

}  // namespace

QString PackageSaveRefusal(const ProcedurePackage& p) {
    // Works on a copy, so the blanks are removed only for the test; PackageForSave removes them
    // from the saved name. A name made up of blanks alone ends up empty and is refused.
    QString name = p.name;
    while (!name.isEmpty() && name.front().isSpace())
        name.remove(0, 1);
    if (name.isEmpty())
        return karmo::tr("Zadejte název úkonu!");
    // Looks at names, not ids, and leaves the materials out, so a package with nothing but
    // materials is refused.
    bool any = false;
    for (const QString& n : p.serviceNames)
        any = any || !n.isEmpty();
    for (const QString& n : p.drugNames)
        any = any || !n.isEmpty();
    if (!any)
        return karmo::tr("Pokoušíte se uložit definici úkonu bez lék.zákroku a bez léků!") +
               QStringLiteral("\r\n") + karmo::tr("To nemá smysl.");
    return {};
}

ProcedurePackage PackageForSave(ProcedurePackage p) {
    // Only leading blanks go; blanks at the end of the name are kept.
    while (!p.name.isEmpty() && p.name.front().isSpace())
        p.name.remove(0, 1);
    // A slot without an id would never be booked, so a leftover name or quantity must not be
    // stored with it: id 0 with quantity 2.5 is saved with no name and quantity 0. Service slots
    // are left as they are.
    for (int k = 0; k < 6; ++k) {
        if (p.drugIds[k] != 0)
            continue;
        p.drugNames[k].clear();
        p.drugQuantities[k] = 0;
        p.drugAsMaterial[k] = false;
    }
    for (int k = 0; k < 2; ++k) {
        if (p.materialIds[k] != 0)
            continue;
        p.materialNames[k].clear();
        p.materialQuantities[k] = 0;
    }
    return p;
}

std::optional<int> SaveProcedurePackage(Session& session, const ProcedurePackage& package,
                                        const std::optional<ProcedurePackage>& original,
                                        const QString& storeTable) {
    // Built by the same function as the list for `original` below, so equal positions hold the
    // same column and the same value type.
    const auto columns = packageColumns(package, storeTable);
    if (!original) {
        QStringList names;
        QStringList places;
        // Each column name also serves as its placeholder, so names, placeholders and the binds
        // below come from one list and cannot drift apart.
        for (const auto& c : columns) {
            names << c.first;
            places << QLatin1Char(':') + c.first;
        }
        Sql sql(QStringLiteral("INSERT INTO cis_ukonu (%1) VALUES (%2) RETURNING id")
                    .arg(names.join(QStringLiteral(", ")), places.join(QStringLiteral(", "))));
        for (const auto& c : columns)
            sql.bind(c.first, c.second);
        const auto id = session.db.insertReturningId(sql);
        if (!id)
            return std::nullopt;
        return static_cast<int>(*id);
    }
    // Uses the store the row was read with, so a different storeTable shows up as a changed sklad
    // column and is written.
    const auto before = packageColumns(*original, original->store);
    QStringList sets;
    QList<QPair<QString, QVariant>> changed;
    for (int i = 0; i < columns.size(); ++i) {
        // Example: the editor read lek1 as 12 and left it alone, and a booking has since pointed
        // the slot at 15. Both lists hold 12, so the column is not written and 15 stays.
        if (columns[i].second == before[i].second)
            continue;
        sets << columns[i].first + QStringLiteral(" = :") + columns[i].first;
        changed.append(columns[i]);
    }
    // Without any difference there would be nothing to put after SET, so no statement runs and the
    // save still counts as successful.
    if (!sets.isEmpty()) {
        Sql sql(
            QStringLiteral("UPDATE cis_ukonu SET %1 WHERE id = :id").arg(sets.join(QStringLiteral(", "))));
        for (const auto& c : changed)
            sql.bind(c.first, c.second);
        // The row is found by the id of `original`; the id inside `package` plays no part in an
        // update.
        sql.bind("id", original->id);
        if (!session.db.execute(sql))
            return std::nullopt;
    }
    return original->id;
}

}  // namespace karmo
