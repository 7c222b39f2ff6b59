/*
 * Holds the arithmetic of the ten drug rows and books them. The row methods keep price, total and
 * discount state consistent after each edit, and fill copies a stock card or code-list entry into
 * a row. SaveDrugRows first asks its questions and checks stock through CheckCardStock, then opens
 * one transaction in which each filled row may lower its card, journal the movement and insert its
 * drug line. Owner, patient, case and visit come from the session, which must already stand on the
 * right visit.
 */
#include "items/drug_rows.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/line_stock.h"
#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"
#include "stock/api.h"

namespace karmo {

namespace {

// Texts are looked up under the form's class name, so the same name has to stand in each
// QT_TRANSLATE_NOOP below.
QString drugText(const char* text) {
    return QCoreApplication::translate("karmo::TfLeky", text);
}

const QString kDrugLineBreak = QStringLiteral("\r\n");

// A number as the questions show it: the shortest text, with the decimal point.
QString drugNumberText(double value) {
    return FloatToSqlText(value);
}

bool drugAsk(Session& session, const QString& text) {
    return session.ui.ask(text, {Answer::Yes, Answer::No}, Severity::Question) == Answer::Yes;
}

// The visit's date and time as the drug lines and the journal carry them.
QDateTime drugVisitDateTime(const Session& session) {
    const QDate date = QDate::fromString(session.CurrentVisitDate, QStringLiteral("dd.MM.yyyy"));
    QTime time = QTime::fromString(session.CurrentVisitTime, QStringLiteral("hh:mm:ss"));
    // The visit time may come with or without seconds: "14:05" fails the first format and is read
    // by the second. If neither fits, the line is dated at midnight.
    if (!time.isValid())
        time = QTime::fromString(session.CurrentVisitTime, QStringLiteral("hh:mm"));
    return QDateTime(date, time.isValid() ? time : QTime(0, 0));
}

// `writtenOff`: what the row's write-off took off its card, 0 when none.
bool insertDrugLine(Session& session, const DrugRow& row, const QDateTime& when, double writtenOff) {
    const bool fromStock = row.fromStock();
    const auto inserted = session.db.execute(
        Sql(QStringLiteral(
                "INSERT INTO leky (pripad, navsteva, majitel, pacient, datum, nazev, davkovani, pocet, cena, "
                "dph,"
                " celkem, recept, userID, skupina, jednotka, sarze, doklad, nakup, ochrana, sklad, idsklad, "
                "odepsano, kus,"
                " klasid) VALUES (:pripad, :navsteva, :majitel, :pacient, :datum, :nazev, :davkovani, :pocet,"
                " :cena, :dph, :celkem, :recept, :userID, :skupina, :jednotka, :sarze, :doklad, :nakup,"
                " :ochrana, :sklad, :idsklad, :odepsano, :kus, :klasid)"))
            .bind("pripad", session.CurrentCase.Id)
            .bind("navsteva", session.CurrentVisitId)
            .bind("majitel", session.CurrentOwner.Id)
            .bind("pacient", session.CurrentPatient.Id)
            .bind("datum", when)
            .bind("nazev", row.name)
            .bind("davkovani", row.dosage)
            .bind("pocet", row.count)
            .bind("cena", row.price)
            .bind("dph", row.vat)
            .bind("celkem", row.total)
            .bind("recept", row.prescribed ? QStringLiteral("A") : QStringLiteral("N"))
            .bind("userID", session.CurrentUser.UserId)
            .bind("skupina", row.group)
            .bind("jednotka", row.unit)
            .bind("sarze", row.batch)
            .bind("doklad", QStringLiteral(""))
            .bind("nakup", row.purchasePrice)
            .bind("ochrana", double(row.withdrawalDays))
            .bind("sklad", fromStock ? GetStoreNumber(row.storeTable) : 0)
            .bind("idsklad", row.cardId)
            .bind("odepsano", writtenOff)
            .bind("kus", row.herdAnimal)
            .bind("klasid", fromStock ? row.classId : 0));
    return inserted.has_value();
}

// Lowers the row's card by its count and journals the movement, in the caller's unit of work; what
// the card really lost, nullopt on failure.
std::optional<double> writeOffDrugRow(Session& session, const DrugRow& row, const QDateTime& when) {
    const auto posting = AdjustCardStockInTable(session, row.storeTable, row.cardId, row.count, 0);
    if (!posting)
        return std::nullopt;
    StockMovement movement;
    movement.relatedDate = when;
    movement.itemName = row.name;
    movement.storeNumber = GetStoreNumber(row.storeTable);
    movement.cardId = row.cardId;
    movement.unitPrice = row.price;
    movement.kind = StockMovementKind::VisitDispensed;
    movement.ownerId = session.CurrentOwner.Id;
    movement.patientId = session.CurrentPatient.Id;
    movement.caseId = session.CurrentCase.Id;
    movement.visitId = session.CurrentVisitId;
    movement.note = session.CurrentOwner.Surname + u' ' + session.CurrentOwner.FirstName +
                    QStringLiteral(": ") + session.CurrentPatient.Species + u' ' +
                    session.CurrentPatient.Breed + u' ' + session.CurrentPatient.Name;
    // The journal takes a signed change: dispensing 3 units is passed as -3, although
    // AdjustCardStockInTable got a plain 3.
    movement.takePosting(*posting, -row.count);
    if (!WriteStockMovement(session, movement))
        return std::nullopt;
    return WrittenOffAmount(*posting);
}

}  // namespace

void DrugRows::clear(double vatRate) {
    for (DrugRow& r : rows_) {
        r = DrugRow{};
        r.vat = RoundToHundredth(vatRate);
    }
}

// Leaves the discount state alone, since a new count doesn't alter the price the discount started
// from.
void DrugRows::countLeft(int n) {
    DrugRow& r = row(n);
    r.total = RoundToHundredth(r.count * r.price);
}

// A typed price becomes the new base: with the flag cleared, the next applyDiscount starts from it
// and not from the older undiscounted price.
void DrugRows::priceLeft(int n) {
    DrugRow& r = row(n);
    r.discounted = false;
    r.total = RoundToHundredth(r.count * r.price);
}

void DrugRows::totalChanged(int n) {
    DrugRow& r = row(n);
    // The price is rounded first and the total then follows from it, so a typed total can shift:
    // count 3 and total 10 give price 3.33 and total 9.99. The test also prevents a division by
    // zero.
    if (r.count != 0) {
        r.price = RoundToHundredth(r.total / r.count);
        r.discounted = false;
    }
    r.total = RoundToHundredth(r.price * r.count);
}

void DrugRows::setPrescribed(int n, bool prescribed) {
    DrugRow& r = row(n);
    r.prescribed = prescribed;
    if (!prescribed)
        return;
    r.price = 0;
    r.vat = 0;
    r.total = 0;
    // If the flag stayed set, the next applyDiscount would bring back a price from
    // undiscountedPrice on a row that was just zeroed.
    r.discounted = false;
    r.writeOff = false;
}

void DrugRows::setWriteOff(int n, bool writeOff) {
    row(n).writeOff = writeOff;
    // Goes over all rows, not just row n. Unticking a write-off doesn't tick Rp again.
    for (DrugRow& r : rows_) {
        if (r.writeOff)
            r.prescribed = false;
    }
}

void DrugRows::applyDiscount(double percent) {
    // A percentage of -10 gives 0.9. A price of 200 becomes 180, a second press with -10 gives 180
    // again, and -20 then gives 160, because each press multiplies the stored undiscounted price.
    // A percentage of 0 restores that price.
    const double factor = percent / 100 + 1;
    for (DrugRow& r : rows_) {
        if (!r.discounted) {
            r.undiscountedPrice = r.price;
            r.discounted = true;
        }
        r.price = RoundToHundredth(r.undiscountedPrice * factor);
        r.total = RoundToHundredth(r.price * r.count);
    }
}

int DrugRows::firstFreeRow(bool blanksAreFree) const {
    for (int n = 1; n <= kCount; ++n) {
        const QString& name = row(n).name;
        if (blanksAreFree ? name.trimmed().isEmpty() : name.isEmpty())
            return n;
    }
    return 0;
}

void DrugRows::fill(int n, const StockBookingLine& line) {
    DrugRow& r = row(n);
    r.name = line.name;
    // An entry without a card leaves the row's batch as it was.
    if (line.cardId > 0)
        r.batch = line.batch;
    r.count = RoundToDecimals(3, line.count);
    r.price = RoundToHundredth(line.price);
    r.vat = RoundToHundredth(line.vat);
    r.total = RoundToHundredth(r.price * r.count);
    r.prescribed = false;
    // A write-off needs a card to lower, so a code-list entry can't tick it.
    r.writeOff = line.cardId > 0 && line.writeOff;
    r.discounted = false;
    r.group = line.drugGroup;
    r.unit = line.package.left(10);
    r.storeTable = line.cardId > 0 ? line.storeTable.left(7) : QString();
    r.cardId = qMax(line.cardId, 0);
    r.purchasePrice = line.cardId > 0 ? RoundToHundredth(line.purchasePrice) : 0;
    r.withdrawalDays = line.cardId > 0 ? line.withdrawalDays : 0;
    r.classId = line.cardId > 0 ? line.classId : 0;
}

// Reads the card's current level and only compares; nothing is reserved or lowered here. With a
// level of 5, a count of 5 passes at once and a count of 8 goes on to the settings and the
// question.
bool CheckCardStock(Session& session, const QString& storeTable, int cardId, double count) {
    if (count == 0)
        return true;
    double level = 0;
    bool mayGoNegative = false;
    if (const StoreTable* store = FindStoreTable(storeTable)) {
        // A table name can't be bound as a parameter, so it is put into the text from the store
        // entry found, not from the argument.
        const auto card =
            session.db.selectFirst(Sql(QStringLiteral("SELECT stav, MinusOdpis FROM %1 WHERE id = :id")
                                           .arg(QLatin1String(store->table)))
                                       .bind("id", cardId));
        // The result has two layers: an empty outer value means the read failed, an empty inner
        // one means no such card, which keeps level 0 and no permission to go negative.
        if (!card)
            return false;
        if (*card) {
            level = (*card)->value(0).toDouble();
            mayGoNegative = (*card)->value(1).toInt() == 1;
        }
    }
    if (count <= level)
        return true;
    // Tested before NoStockWarnings, so turning the warnings off doesn't lift this refusal.
    if (session.Settings.TrackStock && !mayGoNegative) {
        session.ui.message(
            Severity::Warning,
            drugText(QT_TRANSLATE_NOOP("karmo::TfLeky",
                                       "V režimu sledování stavu množství na skladových kartách")) +
                kDrugLineBreak +
                drugText(QT_TRANSLATE_NOOP("karmo::TfLeky",
                                           "nelze vyskladnit větší množství než je na skladové kartě!")));
        return false;
    }
    if (session.Settings.NoStockWarnings)
        return true;
    return drugAsk(
        session, drugText(QT_TRANSLATE_NOOP("karmo::TfLeky",
                                            "Vyskladňujete větší množství než je na skladové kartě.")) +
                     kDrugLineBreak + drugText(QT_TRANSLATE_NOOP("karmo::TfLeky", "Na skladové kartě je ")) +
                     drugNumberText(level) + drugText(QT_TRANSLATE_NOOP("karmo::TfLeky", " jednotek.")) +
                     kDrugLineBreak + drugText(QT_TRANSLATE_NOOP("karmo::TfLeky", "Mám pokračovat?")));
}

// The order matters: the questions and stock checks here all finish before the transaction starts,
// so it isn't held open while the user decides, and an early return has booked nothing.
DrugSaveOutcome SaveDrugRows(Session& session, DrugRows& rows) {
    const bool vatPayer = session.CurrentUser.PracticeVatPayer;
    if (vatPayer) {
        for (int n = 1; n <= DrugRows::kCount; ++n) {
            const DrugRow& r = rows.row(n);
            if (r.filled() && r.vat == 0 && !r.prescribed) {
                if (!drugAsk(session,
                             drugText(QT_TRANSLATE_NOOP("karmo::TfLeky",
                                                        "Vykázána položka s nulovou sazbou DPH.")) +
                                 kDrugLineBreak +
                                 drugText(QT_TRANSLATE_NOOP("karmo::TfLeky", "Chcete jí zaúčtovat?"))))
                    return {DrugSaveResult::Declined};
                // One Yes covers all rows, so the search stops at the first match; the two checks
                // below do the same.
                break;
            }
        }
    }
    if (vatPayer && session.Settings.MonitorVat) {
        const double monitored = session.VatSettings.MonitoredRate;
        for (int n = 1; n <= DrugRows::kCount; ++n) {
            const DrugRow& r = rows.row(n);
            // Zero rates are left to the question above. Both sides are rounded, so a difference
            // below a hundredth doesn't raise the question.
            if (r.filled() && r.vat > 0 && RoundToHundredth(r.vat) != RoundToHundredth(monitored) &&
                !r.prescribed) {
                if (!drugAsk(session,
                             drugText(QT_TRANSLATE_NOOP("karmo::TfLeky",
                                                        "Vykázána položka s jinou sazbou DPH než ")) +
                                 drugNumberText(monitored) + QStringLiteral("%.") + kDrugLineBreak +
                                 drugText(QT_TRANSLATE_NOOP("karmo::TfLeky", "Chcete jí zaúčtovat?"))))
                    return {DrugSaveResult::Declined};
                break;
            }
        }
    }
    for (int n = 1; n <= DrugRows::kCount; ++n) {
        const DrugRow& r = rows.row(n);
        if (!r.name.isEmpty() && r.count == 0) {
            if (!drugAsk(
                    session,
                    drugText(QT_TRANSLATE_NOOP("karmo::TfLeky", "Vykázána položka(y) v nulovém počtu.")) +
                        kDrugLineBreak +
                        drugText(QT_TRANSLATE_NOOP("karmo::TfLeky", "Chcete jí(e) zaúčtovat?"))))
                return {DrugSaveResult::Declined};
            break;
        }
    }
    for (int n = 1; n <= DrugRows::kCount; ++n) {
        DrugRow& r = rows.row(n);
        // Applies to each row tied to a card, whether or not its write-off box is ticked. The row
        // number goes back so that the caller can point to the refused row.
        if (r.fromStock() && !CheckCardStock(session, r.storeTable, r.cardId, r.count))
            return {DrugSaveResult::StockRefused, n};
        // Recomputed so that the booked total matches the booked price and count, whatever the row
        // held before.
        r.total = RoundToHundredth(r.price * r.count);
        if (!r.fromStock())
            r.classId = 0;
    }

    // Taken once, so all lines and journal entries of this booking carry the same time.
    const QDateTime when = drugVisitDateTime(session);
    const bool saved = session.db.transaction([&] {
        for (int n = 1; n <= DrugRows::kCount; ++n) {
            const DrugRow& r = rows.row(n);
            if (!r.filled())
                continue;
            // Only a row tied to a card has stock to lower; the line keeps what its card lost.
            std::optional<double> writtenOff = 0.0;
            // The write-off comes before the insert because the line stores the amount it returns.
            // The starting 0.0 matters: an empty value means failure, while a row without a
            // write-off must still be inserted.
            if (r.writeOff && r.fromStock())
                writtenOff = writeOffDrugRow(session, r, when);
            // Returning false undoes the lines and stock changes of the earlier rows as well.
            if (!writtenOff || !insertDrugLine(session, r, when, *writtenOff))
                return false;
        }
        return true;
    });
    return {saved ? DrugSaveResult::Saved : DrugSaveResult::Failed};
}

// The comma and the code are separate arguments: a code of "123" gives the two items "," and
// "123", not ",123".
QStringList DrugDatabaseArguments(const QString& registrationCode) {
    QStringList arguments{QStringLiteral(",")};
    if (!registrationCode.isEmpty())
        arguments.append(registrationCode);
    return arguments;
}

}  // namespace karmo
