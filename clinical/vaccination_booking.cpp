/*
 * Books a vaccination or deworming package on the current visit in two stages. The first checks
 * the form's texts, the store and the package's stock with no transaction open yet, and can stop
 * with a field to return to. The second runs one transaction through a helper object whose steps
 * form a chain, so the first step that fails skips the rest and undoes the earlier ones. The stock
 * test may change the package in memory, and the second stage works from that changed package. Two
 * flags on the helper carry out what the transaction's yes or no cannot tell.
 */
#include "clinical/vaccination_booking.h"

#include <QCoreApplication>

#include "casecard/api.h"
#include "clinical/vaccination_packages.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/line_stock.h"
#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"
#include "items/api.h"

namespace karmo {

namespace {

// Only the space character is skipped, and only in front: "  12 " becomes "12 ", and a text of
// nothing but spaces becomes empty.
QString tagWithoutLeadingBlanks(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text[n] == QLatin1Char(' '))
        ++n;
    return text.mid(n);
}

QString bookingText(const char* text) {
    return QCoreApplication::translate("karmo::TfOckovani", text);
}

const QString kCrLf = QStringLiteral("\r\n");

// The line the booking adds to the visit's record. The record keeps the Czech words in every
// language.
QString recordLine(const VaccinationBooking& b, const QString& packageName) {
    // A deworming line names the package without its count, even when several units are given.
    if (b.deworming)
        return QStringLiteral("odčervení: ") + packageName;
    // The number is taken from the form's text, so it reads as the user typed it: a count of 2
    // shown as "2" ends the line in "2x". For a count of 1 the line ends after the name and its
    // blank.
    const QString count = b.count == 1 ? QString() : b.countText + QLatin1Char('x');
    return QStringLiteral("vakcinace: ") + packageName + QLatin1Char(' ') + count;
}

// One booking inside its unit of work; false rolls it back.
class UnitOfBooking {
  public:
    // The arguments are kept by reference, not copied, so each must outlive this object.
    UnitOfBooking(Session& session, const VaccinationBooking& booking, const ProcedurePackage& package,
                  const QString& table, const BookingVisit& visit)
        : s_(session), b_(booking), p_(package), table_(table), visit_(visit) {}

    bool shortage = false;  // a card no longer holds its slot's quantity under TrackStock
    bool tagStored = false;

    // Both flags are cleared first, so they describe this run only.
    bool run(const QString& record, const QString& tag) {
        shortage = false;
        tagStored = false;
        // The order matters. The acts, drugs and consumables must be in place before the totals
        // are computed from the visit's lines, and the drug slots are repointed last, when the
        // cards already show the reduced stock.
        return insertRecordRow() && bookActs() && bookDrugs() && bookConsumables() &&
               s_.db
                   .execute(Sql("UPDATE navsteva SET zaznam = :zaznam WHERE id = :id")
                                .bind("zaznam", record)
                                .bind("id", visit_.visitId))
                   .has_value() &&
               StoreVisitTotals(s_, visit_.visitId).has_value() && storeTag(tag) &&
               RepointToEarliestStock(s_.db, table_, p_, true);
    }

  private:
    bool insertRecordRow() {
        if (b_.deworming)
            return s_.db
                .execute(Sql("INSERT INTO odcerveni (pripad, navsteva, pacient, datum, popis) "
                             "VALUES (:pripad, :navsteva, :pacient, :datum, :popis)")
                             .bind("pripad", visit_.caseId)
                             .bind("navsteva", visit_.visitId)
                             .bind("pacient", visit_.patientId)
                             .bind("datum", visit_.at)
                             .bind("popis", p_.name))
                .has_value();
        // A text without a date gives an invalid QDate, which is bound below as a null of
        // date-time type, so exp stays NULL. A valid date is stored at midnight.
        const QDate due = DateFromText(b_.revaccinationText);
        return s_.db
            .execute(
                Sql("INSERT INTO ockovani (pripad, navsteva, pacient, datum, exp, popis, pozvat, katpozv) "
                    "VALUES (:pripad, :navsteva, :pacient, :datum, :exp, :popis, :pozvat, :katpozv)")
                    .bind("pripad", visit_.caseId)
                    .bind("navsteva", visit_.visitId)
                    .bind("pacient", visit_.patientId)
                    .bind("datum", visit_.at)
                    .bind("exp", due.isValid() ? QVariant(QDateTime(due, QTime(0, 0)))
                                               : QVariant(QMetaType(QMetaType::QDateTime)))
                    .bind("popis", p_.name)
                    .bind("pozvat", b_.invite ? 1 : 0)
                    .bind("katpozv", p_.invitationCategory))
            .has_value();
    }

    // For a practice that pays no VAT the rate on act and drug lines is 0, whatever the price list
    // or card says.
    double vatOf(const QVariant& rate) const { return s_.CurrentUser.PracticeVatPayer ? rate.toDouble() : 0; }

    // Each act as many times as there are vaccinations, once for a deworming; an act that is gone
    // or priced 0 books nothing.
    bool bookActs() {
        // The cast drops a fraction, so 2.5 books each act 2 times, while bookDrugs multiplies by
        // the full 2.5. A deworming of 3 units books each act once but takes three times the drug
        // quantity.
        const int count = b_.deworming ? 1 : static_cast<int>(b_.count);
        QList<BookingLine> lines;
        for (int id : p_.serviceIds) {
            if (id <= 0)
                continue;
            const auto row = s_.db.selectFirst(
                Sql("SELECT nazev, cena, dph FROM cis_vykonu WHERE id = :id").bind("id", id));
            // The result has two layers: an empty outer one is a failed statement and ends the
            // booking, an empty inner one means no such row and only skips this act.
            if (!row)
                return false;
            if (!*row || (*row)->value(1).toDouble() == 0)
                continue;
            BookingLine line;
            line.name = (*row)->value(0).toString();
            line.count = count;
            line.price = (*row)->value(1).toDouble();
            line.vat = vatOf((*row)->value(2));
            line.total = count * line.price;
            lines.append(line);
        }
        return BookServiceLines(s_, visit_, lines);
    }

    // Each drug slot is taken off its card with its journal row; a slot whose card is gone books
    // nothing, one whose card sells at 0 is taken off the card without a line.
    bool bookDrugs() {
        const int store = GetStoreNumber(table_);
        for (int k = 0; k < 6; ++k) {
            const int cardId = p_.drugIds[k];
            if (cardId <= 0)
                continue;
            // For example, a slot of 0.5 with a count of 4 takes 2 off the card.
            const double quantity = p_.drugQuantities[k] * b_.count;
            // Locked until the booking ends: the level tested is the level taken from.
            const auto card = s_.db.selectFirst(
                Sql(QStringLiteral("SELECT nazev, stav, prodej, cena, dph, ochrana, skupina, baleni, sarze, "
                                   "klasid, minusodpis FROM %1 WHERE id = :id WITH LOCK")
                        .arg(table_))
                    .bind("id", cardId));
            if (!card)
                return false;
            if (!*card)
                continue;
            const Row& c = **card;
            // With a level of 3 and a quantity of 4 the booking stops here, unless the card's
            // minusodpis is 1 or TrackStock is off; then the posting goes ahead.
            if (s_.Settings.TrackStock && c.value("stav").toDouble() < quantity &&
                c.value("minusodpis").toInt() != 1) {
                // The flag tells the caller this false from a failed statement. Returning false
                // also undoes the slots already taken off in this run.
                shortage = true;
                return false;
            }
            const QString name = c.value("nazev").toString();
            const double price = c.value("prodej").toDouble();
            StockMovement movement;
            movement.relatedDate = visit_.at;
            movement.itemName = name;
            movement.unitPrice = price;
            movement.kind = StockMovementKind::Vaccination;
            movement.ownerId = visit_.ownerId;
            movement.patientId = visit_.patientId;
            movement.caseId = visit_.caseId;
            movement.visitId = visit_.visitId;
            movement.note = visit_.animalNote;
            // The posting comes before the price test below, so a card selling at 0 still loses
            // its stock and gets its journal row.
            const auto posting = PostStockMovement(s_, store, cardId, name, quantity, 0, movement);
            if (!posting)
                return false;
            if (price == 0)
                continue;
            PackageCardLine line;
            line.cardId = cardId;
            line.store = store;
            line.name = name;
            line.quantity = quantity;
            line.price = price;
            line.vat = vatOf(c.value("dph"));
            line.purchase = c.value("cena").toDouble();
            line.group = c.value("skupina").toInt();
            line.unit = c.value("baleni").toString();
            line.batch = c.value("sarze").toString();
            line.withdrawal = c.value("ochrana").toInt();
            line.classId = c.value("klasid").toInt();
            // This comes from the posting's result, not from the quantity asked for, so the line
            // records what the posting reports as taken.
            line.writtenOff = WrittenOffAmount(*posting);
            line.asMaterial = p_.drugAsMaterial[k];
            if (!InsertPackageCardLine(s_, visit_, line))
                return false;
        }
        return true;
    }

    // The consumables at the form's price, one line at the materials' VAT rate (for a practice
    // that is no VAT payer too).
    bool bookConsumables() {
        if (b_.materialPrice == 0)
            return true;
        BookingLine line;
        line.name = QStringLiteral("spotřební materiál");
        line.count = 1;
        line.price = b_.materialPrice;
        line.vat = s_.Settings.VatRateMaterials;
        // Only the total is rounded; the unit price keeps the form's value.
        line.total = RoundToTenth(b_.materialPrice);
        return BookMaterialLines(s_, visit_, {line});
    }

    bool storeTag(const QString& tag) {
        // Having no tag to store counts as success, otherwise the chain in run would roll back the
        // whole booking.
        if (tag.isEmpty())
            return true;
        if (!s_.db.execute(Sql("UPDATE pacient SET LYSS = :tag WHERE id = :id")
                               .bind("tag", tag)
                               .bind("id", visit_.patientId)))
            return false;
        // Set while the transaction is still open, and the repointing after it can still fail, so
        // the flag means something only once the transaction has succeeded.
        tagStored = true;
        return true;
    }

    Session& s_;
    const VaccinationBooking& b_;
    const ProcedurePackage& p_;
    const QString& table_;
    const BookingVisit& visit_;
};

}  // namespace

VaccinationBooked BookVaccinationPackage(Session& session, const VaccinationBooking& b) {
    VaccinationBooked out;
    // Refused is the starting value, so an early return that sets no outcome, such as a read-only
    // user or a vanished package, reports a refusal.
    out.outcome = BookingOutcome::Refused;
    // Filled before the first check so that every return carries it.
    out.rabiesTag = tagWithoutLeadingBlanks(b.rabiesTag);
    if (session.ReadOnlyUser || session.CurrentVisitId <= 0)
        return out;
    if (!ValidateDateText(session.ui, b.dateText)) {
        out.field = BookingField::Date;
        return out;
    }
    if (!ValidateTimeText(session.ui, b.timeText)) {
        out.field = BookingField::Time;
        return out;
    }
    // A deworming row has no revaccination date, so its text is not checked.
    if (!b.deworming && !ValidateRevaccinationText(session.ui, b.revaccinationText)) {
        out.field = BookingField::Revaccination;
        return out;
    }
    // The table name is put into the card query as text, since a table cannot be a bound value.
    // Only a name that KnownStoreTable gives back goes further.
    const QString table = KnownStoreTable(session.CurrentStoreTable);
    if (table.isEmpty()) {
        session.db.reportFailure(QString(), bookingText("Neznámý sklad: ") + session.CurrentStoreTable);
        out.outcome = BookingOutcome::Failed;
        return out;
    }
    auto package = LoadProcedurePackage(session.db, b.packageId);
    if (!package) {
        // Gone meanwhile (another workstation deleted it): the list is read again.
        out.slotReplaced = true;
        return out;
    }
    // A copy taken before the stock test, which may change the slots in place; comparing
    // afterwards shows whether it did.
    const auto before = package->drugIds;
    const PackageApplyResult tested = CheckPackageStock(session, table, *package, b.count);
    out.slotReplaced = package->drugIds != before;
    if (tested != PackageApplyResult::Applied) {
        out.outcome =
            tested == PackageApplyResult::Refused ? BookingOutcome::Refused : BookingOutcome::Failed;
        return out;
    }

    BookingVisit visit = BookingVisit::fromSession(session);
    // The form's date and time replace the visit's own; the vaccination row and the stock journal
    // both get this moment. Both texts were validated above.
    visit.at = QDateTime(DateFromText(b.dateText), TimeFromText(b.timeText));
    // The line break is added even when the record is empty, so the text then starts with it.
    const QString record = b.record + kCrLf + recordLine(b, package->name);
    // A tag left at its preset, or emptied, keeps the patient's tag; a deworming has none.
    const QString tag =
        b.deworming || out.rabiesTag == RabiesTagPreset(DateFromText(session.CurrentVisitDate))
            ? QString()
            : out.rabiesTag;
    UnitOfBooking unit(session, b, *package, table, visit);
    if (!session.db.transaction([&] { return unit.run(record, tag); })) {
        out.outcome = BookingOutcome::Failed;
        if (unit.shortage) {
            // The flag is an ordinary member, so it survives the rollback. The warning appears
            // after the transaction has ended, so no card stays locked while the user reads it.
            out.outcome = BookingOutcome::Refused;
            session.ui.message(Severity::Warning,
                               bookingText("V režimu sledování stavu množství na skladových kartách") +
                                   kCrLf +
                                   bookingText("nelze vyskladnit větší množství než je na skladové kartě!"));
        }
        return out;
    }
    out.outcome = BookingOutcome::Booked;
    // The new record text and the tag flag are handed out only here, after the transaction
    // succeeded; on the other paths they keep their defaults.
    out.record = record;
    out.tagStored = unit.tagStored;
    return out;
}

}  // namespace karmo
