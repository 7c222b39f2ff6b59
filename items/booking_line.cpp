/*
 * Judges the filled-in lines of a visit and writes them to the database, taking material off its
 * stock cards where a line asks for it. The VAT, zero-count and stock checks stand apart from the
 * booking: BookMaterialLines and BookServiceLines call none of them, so a caller that wants the
 * questions asked has to ask them first. FindVatQuestions and DecideStockCount decide without any
 * dialog, and the Confirm functions turn their results into messages. Each booking runs in one
 * transaction, passes over lines that isBooked rejects and gives up at the first failure.
 */
#include "items/booking_line.h"

#include <QLocale>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/line_stock.h"
#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"

namespace karmo {

// Only the visit's six values are bound on return, so the caller chains the binds of the line's
// own columns before it executes the statement.
Sql BookingVisit::lineSql(const QString& statement) const {
    Sql sql(statement);
    sql.bind("pripad", caseId)
        .bind("navsteva", visitId)
        .bind("majitel", ownerId)
        .bind("pacient", patientId)
        .bind("datum", at)
        .bind("userID", userId);
    return sql;
}

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The comparison has no tolerance: 21.01 against a setting of 21 is another rate.
bool sameRate(double rate, double setting) {
    return rate == setting;
}

}  // namespace

bool BookingLine::isBooked() const {
    // One character other than a space is enough. An empty name never enters the loop and so is
    // not booked.
    for (const QChar c : name) {
        if (c != QLatin1Char(' '))
            return true;
    }
    return false;
}

// Name, count, price, VAT rate and total stay, so the line can still be booked. The tick has to go
// together with the card, because writeOffLine writes a journal row for a ticked line even when it
// has no card.
void BookingLine::clearCard() {
    writeOff = false;
    storeTable.clear();
    cardId = 0;
    purchasePrice = 0;
    classId = 0;
}

// The product is not rounded here, unlike in ApplyTypedTotal: 3 times 0.335 gives 1.005.
double LineTotal(double count, double price) {
    return count * price;
}

void ApplyTypedTotal(BookingLine& line, double typedTotal) {
    if (line.count == 0) {
        // No price follows from a total without a count.
        line.total = 0;
        return;
    }
    // The total is worked out again from the rounded price so that count times price agrees with
    // it. A typed 100 on a count of 3 gives the price 33.33 and the total 99.99.
    line.price = RoundToHundredth(typedTotal / line.count);
    line.total = RoundToHundredth(line.price * line.count);
}

VatQuestions FindVatQuestions(const Session& session, const QList<BookingLine>& lines) {
    VatQuestions q;
    if (!session.CurrentUser.PracticeVatPayer)
        return q;
    for (const BookingLine& line : lines) {
        if (!line.isBooked())
            continue;
        // A rate of 0 raises its question whatever MonitorVat says and does not count as another
        // rate too. With 21 monitored, lines at 0, 21 and 15 set both flags, the last one through
        // 15. A negative rate sets neither.
        if (line.vat == 0)
            q.zeroRate = true;
        else if (session.Settings.MonitorVat && line.vat > 0 &&
                 !sameRate(line.vat, session.VatSettings.MonitoredRate))
            q.otherRate = true;
    }
    return q;
}

bool ConfirmVatRates(Session& session, const QList<BookingLine>& lines, const VatQuestionTexts& texts) {
    const VatQuestions q = FindVatQuestions(session, lines);
    if (q.zeroRate &&
        session.ui.ask(texts.zeroRate + kCrLf + texts.bookAnyway, {Answer::Yes, Answer::No}) != Answer::Yes)
        return false;
    if (q.otherRate) {
        // This format drops trailing zeros, so a rate of 21.0 reads 21 in the question.
        const QString rate = QLocale().toString(double(session.VatSettings.MonitoredRate), 'g', 6);
        if (session.ui.ask(texts.otherRate + rate + QStringLiteral("%.") + kCrLf + texts.bookAnyway,
                           {Answer::Yes, Answer::No}) != Answer::Yes)
            return false;
    }
    return true;
}

bool HasZeroCountLine(const QList<BookingLine>& lines) {
    for (const BookingLine& line : lines) {
        if (!line.name.isEmpty() && line.count == 0)
            return true;
    }
    return false;
}

StockCountDecision DecideStockCount(double count, double level, bool trackStock, bool cardMayGoNegative,
                                    bool noStockWarnings) {
    // Taking exactly what is left is allowed: at level 5 a count of 5 passes here, while 6 goes on
    // to the tests below.
    if (count == 0 || count <= level)
        return StockCountDecision::Allowed;
    // This has to come before the test of noStockWarnings, or switching the warnings off would
    // also lift the refusal for a tracked card.
    if (trackStock && !cardMayGoNegative)
        return StockCountDecision::Refused;
    if (noStockWarnings)
        return StockCountDecision::Allowed;
    return StockCountDecision::Ask;
}

bool ConfirmStockCount(Session& session, double count, double level, bool cardMayGoNegative) {
    switch (DecideStockCount(count, level, session.Settings.TrackStock, cardMayGoNegative,
                             session.Settings.NoStockWarnings)) {
        case StockCountDecision::Allowed:
            return true;
        case StockCountDecision::Refused:
            session.ui.message(Severity::Warning,
                               tr("V režimu sledování stavu množství na skladových kartách") + kCrLf +
                                   tr("nelze vyskladnit větší množství než je na skladové kartě!"));
            return false;
        case StockCountDecision::Ask:
            // Leaves only the switch; the answer to the question below then decides.
            break;
    }
    const QString question = tr("Vyskladňujete větší množství než je na skladové kartě.") + kCrLf +
                             tr("Na skladové kartě je ") + FloatToSqlText(level) + tr(" jednotek.") + kCrLf +
                             tr("Mám pokračovat?");
    return session.ui.ask(question, {Answer::Yes, Answer::No}) == Answer::Yes;
}

bool CheckStockForLine(Session& session, const QString& storeTable, int cardId, double count) {
    // Nothing is taken, so the card need not be read.
    if (count == 0)
        return true;
    double level = 0;
    bool mayGoNegative = false;
    const QString table = KnownStoreTable(storeTable);
    if (!table.isEmpty()) {
        // The table name comes from the fixed list of store tables.
        const auto row = session.db.selectFirst(
            Sql(QStringLiteral("SELECT stav, minusodpis FROM %1 WHERE id = :id").arg(table))
                .bind("id", cardId));
        // Both the result and the row in it must be there. Otherwise level 0 and no permission to
        // go negative remain, so a count of 2 is refused when stock is tracked.
        if (row && *row) {
            level = (*row)->value(0).toDouble();
            mayGoNegative = (*row)->value(1).toInt() == 1;
        }
    }
    return ConfirmStockCount(session, count, level, mayGoNegative);
}

// What comes back is the list's own entry and not the argument, which lets CheckStockForLine put
// it into the SQL text, where a table name cannot be bound as a value.
QString KnownStoreTable(const QString& storeTable) {
    const StoreTable* store = FindStoreTable(storeTable);
    return store ? QString::fromLatin1(store->table) : QString();
}

namespace {

// Takes the line's count off its card and journals it; the card posted, when one was.
std::optional<StockPosting> writeOffLine(Session& session, const BookingVisit& visit,
                                         const BookingLine& line) {
    const QString table = KnownStoreTable(line.storeTable);
    StockPosting posting;  // nothing posted: a line without a card
    // A line with an unknown store or no card skips the posting but is still journalled below,
    // with the empty posting.
    if (!table.isEmpty() && line.cardId > 0) {
        const auto posted = AdjustCardStockInTable(session, table, line.cardId, line.count, 0);
        if (!posted)
            return std::nullopt;
        posting = *posted;
    }
    StockMovement movement;
    movement.relatedDate = visit.at;
    movement.itemName = line.name;
    movement.storeNumber = GetStoreNumber(table);
    movement.cardId = line.cardId;
    movement.unitPrice = line.price;
    movement.kind = StockMovementKind::VisitDispensed;
    movement.ownerId = visit.ownerId;
    movement.patientId = visit.patientId;
    movement.caseId = visit.caseId;
    movement.visitId = visit.visitId;
    movement.note = visit.animalNote;
    // The count is negated because goods leave the store: a line of 3 is passed as -3. The posting
    // must exist by now, so the card is adjusted before the journal row is built.
    movement.takePosting(posting, -line.count);
    if (!WriteStockMovement(session, movement))
        return std::nullopt;
    return posting;
}

}  // namespace

bool BookMaterialLines(Session& session, const BookingVisit& visit, const QList<BookingLine>& lines) {
    // Returning false from the function fails the whole transaction, including lines already
    // handled in earlier passes of the loop.
    return session.db.transaction([&] {
        for (const BookingLine& line : lines) {
            if (!line.isBooked())
                continue;
            int store = 0;
            int card = 0;
            double writtenOff = 0;
            if (line.writeOff) {
                const auto posting = writeOffLine(session, visit, line);
                if (!posting)
                    return false;
                // An empty optional was a failure and has ended the booking above. A posting that
                // is present but not posted is no error: the row is still inserted, with store,
                // card and written-off amount left at 0.
                if (posting->posted) {
                    store = GetStoreNumber(line.storeTable);
                    card = posting->cardId;
                    writtenOff = WrittenOffAmount(*posting);
                }
            }
            // The insert follows the write-off because it stores the card and the amount that the
            // posting reported.
            const auto inserted = session.db.execute(
                visit
                    .lineSql("INSERT INTO pzt (pripad, navsteva, majitel, pacient, datum, nazev, pocet, "
                             "cena, dph, celkem, doklad, userID, nakup, sklad, idsklad, odepsano, kus, "
                             "klasid) VALUES (:pripad, :navsteva, :majitel, :pacient, :datum, :nazev, "
                             ":pocet, :cena, :dph, :celkem, '', :userID, :nakup, :sklad, :idsklad, "
                             ":odepsano, :kus, :klasid)")
                    .bind("nazev", line.name)
                    .bind("pocet", line.count)
                    .bind("cena", line.price)
                    .bind("dph", line.vat)
                    .bind("celkem", line.total)
                    .bind("nakup", line.purchasePrice)
                    .bind("sklad", store)
                    .bind("idsklad", card)
                    .bind("odepsano", writtenOff)
                    .bind("kus", line.herdAnimal)
                    .bind("klasid", line.hasCard() ? line.classId : 0));
            if (!inserted)
                return false;
        }
        return true;
    });
}

bool BookServiceLines(Session& session, const BookingVisit& visit, const QList<BookingLine>& lines) {
    return session.db.transaction([&] {
        for (const BookingLine& line : lines) {
            if (!line.isBooked())
                continue;
            // The count is stored as a whole number, so 2.6 becomes 3, while price and total are
            // bound as they stand in the line.
            const auto inserted = session.db.execute(
                visit
                    .lineSql(
                        "INSERT INTO vykony (pripad, navsteva, majitel, pacient, datum, nazev, pocet, cena, "
                        "dph, celkem, kod, doklad, userID, kus) VALUES (:pripad, :navsteva, :majitel, "
                        ":pacient, :datum, :nazev, :pocet, :cena, :dph, :celkem, :kod, '', :userID, :kus)")
                    .bind("nazev", line.name)
                    .bind("pocet", qRound(line.count))
                    .bind("cena", line.price)
                    .bind("dph", line.vat)
                    .bind("celkem", line.total)
                    .bind("kod", line.code)
                    .bind("kus", line.herdAnimal));
            if (!inserted)
                return false;
        }
        return true;
    });
}

// Built without tr(), unlike the stock questions above.
QString ContributionLineName() {
    return QStringLiteral("příspěvek dle §67-70 zák.č.166/1999 Sb.");
}

}  // namespace karmo
