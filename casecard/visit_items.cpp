/*
 * Reads, prices, books and deletes the drug, material and service lines of a visit and keeps the
 * sums stored with the visit in step. A flat fee is booked in three stages: find out whether the
 * visit already has lines, let PlanAutomaticFees read and ask what else is due, then write the
 * lines and the totals in one transaction. New lines take their visit, case, owner and patient
 * from the session, so these must belong together. In a deletion the line, its stock, its
 * journals, its trip and the totals change together or not at all.
 */
#include "casecard/visit_items.h"

#include "casecard/case_card.h"
#include "casecard/case_card_reads.h"
#include "casecard/travel.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/count_dialog.h"
#include "core/routines/line_stock.h"
#include "core/routines/routines.h"
#include "core/routines/service_journal.h"
#include "core/routines/stock_movements.h"

namespace karmo {

namespace {

constexpr int kItemLogNoteLength = 50;

// Table names come from this fixed list only.
QString itemTable(ItemKind kind) {
    switch (kind) {
        case ItemKind::Drug:
            return QStringLiteral("leky");
        case ItemKind::Material:
            return QStringLiteral("pzt");
        case ItemKind::Service:
            break;
    }
    return QStringLiteral("vykony");
}

const char* itemLinesSql(ItemKind kind) {
    switch (kind) {
        case ItemKind::Drug:
            return casecard::kVisitDrugLinesSql;
        case ItemKind::Material:
            return casecard::kVisitMaterialLinesSql;
        case ItemKind::Service:
            break;
    }
    return casecard::kVisitServiceLinesSql;
}

// Writes one fee as a line of count 1, so the total equals the price. The price is without VAT and
// the rate is stored beside it. A negative price passes through, which BookContribution relies on.
bool insertLine(Session& s, const QString& table, const QString& name, double price, double vat) {
    // Only the tables of services and materials take fees; neither comes from stock.
    const bool material = table == QStringLiteral("pzt");
    Sql insert(material
                   ? QStringLiteral("INSERT INTO pzt (pripad, navsteva, majitel, pacient, datum, nazev, "
                                    "pocet, cena, dph, celkem, doklad, userID, nakup, sklad, idsklad, "
                                    "klasid) VALUES (:pripad, :navsteva, :majitel, :pacient, :datum, "
                                    ":nazev, 1, :cena, :dph, :celkem, '', :userid, 0, 0, 0, 0)")
                   : QStringLiteral("INSERT INTO vykony (pripad, navsteva, majitel, pacient, datum, nazev, "
                                    "kod, pocet, cena, dph, celkem, doklad, userID) VALUES (:pripad, "
                                    ":navsteva, :majitel, :pacient, :datum, :nazev, '', 1, :cena, :dph, "
                                    ":celkem, '', :userid)"));
    insert.bind("pripad", s.CurrentCase.Id)
        .bind("navsteva", s.CurrentVisitId)
        .bind("majitel", s.CurrentOwner.Id)
        .bind("pacient", s.CurrentPatient.Id)
        .bind("datum", CurrentVisitAt(s))
        .bind("nazev", name)
        .bind("cena", price)
        .bind("dph", vat)
        .bind("celkem", price)
        .bind("userid", s.CurrentUser.UserId);
    const auto inserted = s.db.execute(insert);
    return inserted && *inserted == 1;
}

}  // namespace

// Builds the record from the line as read earlier, so it works even after the row was deleted,
// which is how DeleteItemLine uses it. The visit comes as a parameter, while owner, patient and
// case come from the session.
DeletedService DeletedServiceOf(const Session& s, const ItemLine& line, int visitId, ServiceLogEvent event) {
    DeletedService d;
    d.relatedAt = CurrentVisitAt(s);
    d.name = line.name;
    d.code = line.code;
    d.count = int(line.count);
    d.unitPrice = line.price;
    d.vatRate = line.vat;
    d.vatAmount = line.vatAmount;
    d.total = line.total;
    d.event = event;
    d.ownerId = s.CurrentOwner.Id;
    d.patientId = s.CurrentPatient.Id;
    d.caseId = s.CurrentCase.Id;
    d.visitId = visitId;
    d.documentNo = line.document;
    d.note = s.CurrentCase.Name;
    return d;
}

// The three statements share their basic columns; the rest is read by kind below. nullopt means
// the statement failed, an empty list a visit without lines of this kind.
std::optional<QList<ItemLine>> ReadItemLines(Session& session, ItemKind kind, int visitId) {
    const auto rows = session.db.select(Sql(QString::fromLatin1(itemLinesSql(kind))).bind("id", visitId));
    if (!rows)
        return std::nullopt;
    QList<ItemLine> lines;
    for (const Row& r : *rows) {
        ItemLine l;
        l.kind = kind;
        l.cis = r.value("cis").toInt();
        l.at = r.value("datum").toDateTime();
        l.name = r.value("nazev").toString();
        l.herdAnimal = r.value("kus").toString();
        l.count = r.value("pocet").toDouble();
        l.price = r.value("cena").toDouble();
        l.vat = r.value("dph").toDouble();
        l.vatAmount = r.value("cdph").toDouble();
        l.total = r.value("celkem").toDouble();
        l.document = r.value("doklad").toString();
        if (kind == ItemKind::Service) {
            l.code = r.value("kod").toString();
        } else {
            l.store = r.value("sklad").toInt();
            l.card = r.value("idsklad").toInt();
            // Worked out while reading, because DeleteItemLine takes it from the line: for a drug
            // or a material, a value other than 0 makes it post a stock movement.
            l.stockToReturn = StockToReturn(l.card, r.value("odepsano"), l.count);
        }
        if (kind == ItemKind::Drug) {
            l.dosage = r.value("davkovani").toString();
            l.unit = r.value("jednotka").toString();
            l.prescribed = r.value("recept").toString() == QStringLiteral("A");
        }
        lines.append(l);
    }
    return lines;
}

// The answer decides about the automatic fees, so a failed count must not pass for an empty visit:
// it gives nullopt, and callers stop.
std::optional<bool> VisitHasLines(Session& session, int visitId) {
    const auto row = session.db.selectFirst(Sql(casecard::kVisitLineCountSql).bind("id", visitId));
    if (!row || !row->has_value())
        return std::nullopt;
    return (*row)->value("n").toInt() > 0;
}

// The sums come by kind; those with VAT are added into one figure, the one BookFeeUpToTotal works
// against.
std::optional<VisitTotals> ReadVisitTotals(Session& session, int visitId) {
    const auto row = session.db.selectFirst(Sql(casecard::kVisitTotalsSql).bind("id", visitId));
    if (!row || !row->has_value())
        return std::nullopt;
    const Row& r = **row;
    VisitTotals t;
    t.services = r.value("sv").toDouble();
    t.drugs = r.value("sl").toDouble();
    t.materials = r.value("sp").toDouble();
    t.withVat = r.value("vv").toDouble() + r.value("vl").toDouble() + r.value("vp").toDouble();
    return t;
}

// Reads the sums afresh rather than adding a difference, so it must run after the last change to
// the lines. Reading and updating share a transaction, and callers that run it inside their own
// treat its failure as theirs, so that lines and sums do not drift apart.
std::optional<VisitTotals> StoreVisitTotals(Session& session, int visitId) {
    std::optional<VisitTotals> totals;
    const bool done = session.db.transaction([&] {
        totals = ReadVisitTotals(session, visitId);
        if (!totals)
            return false;
        return session.db
            .execute(Sql("UPDATE navsteva SET C_vykony = :sv, C_leky = :sl, C_PZT = :sp, C_celkem = :sc "
                         "WHERE id = :id")
                         .bind("sv", totals->services)
                         .bind("sl", totals->drugs)
                         .bind("sp", totals->materials)
                         .bind("sc", totals->total())
                         .bind("id", visitId))
            .has_value();
    });
    if (!done)
        return std::nullopt;
    return totals;
}

// Tries the time with seconds first: 14:30:00 fits at once, while 14:30 fails there and fits the
// second format. An unreadable time becomes midnight and keeps the day usable; an unreadable day
// leaves the result invalid.
QDateTime CurrentVisitAt(const Session& session) {
    const QDate day = QDate::fromString(session.CurrentVisitDate, QStringLiteral("dd.MM.yyyy"));
    QTime time = QTime::fromString(session.CurrentVisitTime, QStringLiteral("hh:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(session.CurrentVisitTime, QStringLiteral("hh:mm"));
    return QDateTime(day, time.isValid() ? time : QTime(0, 0));
}

bool MayBookOnVisit(Session& session, const QString& visitDocument) {
    if (session.CurrentVisitId <= 0)
        return false;
    if (!visitDocument.trimmed().isEmpty()) {
        session.ui.message(Severity::Warning, karmo::tr("Návštěva již byla vyúčtována.") +
                                                  QStringLiteral("\r\n") + karmo::tr("Záznam nelze přidat!"));
        return false;
    }
    return true;
}

double ServiceVatRate(const Session& session) {
    return session.CurrentUser.PracticeVatPayer ? session.Settings.VatRateServices : 0;
}

double MaterialVatRate(const Session& session) {
    return session.CurrentUser.PracticeVatPayer ? session.Settings.VatRateMaterials : 0;
}

// --- Automatic fees --------------------------------------------------------------------------------

std::optional<QString> SurchargeDayColumn(Session& session, const QDate& day) {
    // The day off is asked first because it outranks the weekday: a holiday on a Wednesday gives
    // sv, not st.
    const auto off = IsDayOff(session, day);
    if (!off)
        return std::nullopt;
    if (*off)
        return QStringLiteral("sv");
    // dayOfWeek counts from 1 for Monday, so Thursday is 4 and picks index 3, ct. The day has to
    // be valid, since an invalid one gives 0.
    static const char* const kDays[] = {"po", "ut", "st", "ct", "pa", "so", "ne"};
    return QString::fromLatin1(kDays[day.dayOfWeek() - 1]);
}

// Rounds down to the half hour: 14:29 gives 14:00 and 14:47 gives 14:30. Seconds are dropped too,
// because the slot is compared with doba for equality.
QTime SurchargeSlot(const QTime& time) {
    return QTime(time.hour(), time.minute() >= 30 ? 30 : 0);
}

// The surcharge takes the rate of the table it will be booked in. With 21 for services and 12 for
// materials, a basic fee of 300 and a material surcharge of 200 give 363 and 224, together 587.
double AutomaticFees::withVat(const Session& session) const {
    const double surchargeRate = surchargeToServices ? ServiceVatRate(session) : MaterialVatRate(session);
    return basic * (ServiceVatRate(session) / 100 + 1) + surcharge * (surchargeRate / 100 + 1);
}

// Reads and asks but writes nothing; BookPlannedFees does the writing. Fees of 0 mean that nothing
// is due or the user declined, while nullopt means a failed read, and callers then book no fee.
std::optional<AutomaticFees> PlanAutomaticFees(Session& session, bool visitWasEmpty) {
    AutomaticFees fees;
    const int mode = session.Settings.SurchargeMode;
    // The setting packs two things: the remainder by 4 says whether to ask (1) or to book unasked
    // (2), and the bit of value 4 sends the surcharge to services. Mode 6 leaves 2 and has the bit
    // set, so it books unasked and as a service.
    const int choice = mode % 4;
    if (!visitWasEmpty || (choice != 1 && choice != 2))
        return fees;
    const bool optional = choice == 1;
    const double basicPrice = session.Settings.BasicExamPrice;
    if (basicPrice > 0) {
        const double amount = optional
                                  ? AskNumber(session, karmo::tr("Příplatek"),
                                              karmo::tr("Zaúčtovat základní vyšetření (Kč)?"), 2, basicPrice)
                                  : basicPrice;
        if (amount > 0)
            fees.basic = amount;
    }
    // The visit's own time, not the clock, picks the price: a working Tuesday at 18:40 looks in
    // column ut of the 18:30 row.
    const QDateTime at = CurrentVisitAt(session);
    const auto column = SurchargeDayColumn(session, at.date());
    if (!column)
        return std::nullopt;
    // The column comes from the fixed list of SurchargeDayColumn.
    const auto row =
        session.db.selectFirst(Sql(QStringLiteral("SELECT nazev, ") + *column +
                                   QStringLiteral(" AS castka FROM priplatky WHERE doba = :doba"))
                                   .bind("doba", QDateTime(QDate(1899, 12, 30), SurchargeSlot(at.time()))));
    // A slot without a row is a normal case and keeps the basic fee already planned; a failed
    // statement gives up the whole plan.
    if (!row)
        return std::nullopt;
    if (!row->has_value())
        return fees;
    const double surcharge = (*row)->value("castka").toDouble();
    if (surcharge == 0)
        return fees;
    const double amount = optional
                              ? AskNumber(session, karmo::tr("Příplatek"),
                                          karmo::tr("Zaúčtovat pohotovostní příplatek (Kč)?"), 2, surcharge)
                              : surcharge;
    if (amount > 0) {
        fees.surcharge = amount;
        fees.surchargeName = (*row)->value("nazev").toString();
        fees.surchargeToServices = (mode & 4) != 0;
    }
    return fees;
}

// Opens no transaction itself: it may stop after the first of two lines, so callers wrap it and
// let its false undo the whole booking.
bool BookPlannedFees(Session& session, const AutomaticFees& fees) {
    if (fees.basic > 0 && !insertLine(session, QStringLiteral("vykony"), QStringLiteral("základní vyšetření"),
                                      fees.basic, ServiceVatRate(session)))
        return false;
    if (fees.surcharge > 0) {
        if (fees.surchargeToServices)
            return insertLine(session, QStringLiteral("vykony"), fees.surchargeName, fees.surcharge,
                              ServiceVatRate(session));
        return insertLine(session, QStringLiteral("pzt"), fees.surchargeName, fees.surcharge,
                          MaterialVatRate(session));
    }
    return true;
}

// An empty plan is a success too: no line is inserted, the totals are still stored and the result
// is true. false therefore tells the caller that the totals were not rewritten here.
bool BookAutomaticFees(Session& session, bool visitWasEmpty) {
    const auto fees = PlanAutomaticFees(session, visitWasEmpty);
    if (!fees)
        return false;
    return session.db.transaction([&] {
        return BookPlannedFees(session, *fees) &&
               StoreVisitTotals(session, session.CurrentVisitId).has_value();
    });
}

// --- Fees typed on the card -------------------------------------------------------------------------

bool InsertServiceLine(Session& session, const QString& name, double price, double vat) {
    return insertLine(session, QStringLiteral("vykony"), name, price, vat);
}

bool BookFlatFee(Session& session, double amount) {
    if (session.CurrentVisitId <= 0 || amount <= 0)
        return false;
    // Has to come before the insert, as the fee's own line would make the visit count as filled.
    const auto hadLines = VisitHasLines(session, session.CurrentVisitId);
    if (!hadLines)
        return false;
    const auto fees = PlanAutomaticFees(session, !*hadLines);
    if (!fees)
        return false;
    return session.db.transaction([&] {
        return InsertServiceLine(session, kFlatFeeName, amount, ServiceVatRate(session)) &&
               BookPlannedFees(session, *fees) &&
               StoreVisitTotals(session, session.CurrentVisitId).has_value();
    });
}

// Works back from a wanted total with VAT to the fee that fills the gap. With 395 before, 1000
// wanted and a rate of 21, the gap of 605 divided by 1.21 gives a fee of 500. The early returns up
// to the totals leave the result at its default.
FeeUpToTotal BookFeeUpToTotal(Session& session, double wanted) {
    FeeUpToTotal out;
    if (session.CurrentVisitId <= 0 || wanted <= 0)
        return out;
    const auto hadLines = VisitHasLines(session, session.CurrentVisitId);
    if (!hadLines)
        return out;
    const auto fees = PlanAutomaticFees(session, !*hadLines);
    if (!fees)
        return out;
    const auto totals = ReadVisitTotals(session, session.CurrentVisitId);
    if (!totals)
        return out;
    // The total with VAT as the card shows it, with the automatic fees this booking adds.
    out.totalBefore = RoundToHundredth(totals->withVat + fees->withVat(session));
    const double rate = ServiceVatRate(session);
    out.fee = RoundToHundredth((wanted - out.totalBefore) / (rate / 100 + 1));
    // The total already reaches the wanted one, so no positive fee fits; nothing is booked, not
    // even the planned automatic fees.
    if (out.fee <= 0) {
        out.result = FeeUpToTotalResult::TooLow;
        return out;
    }
    // A practice without VAT skips the question: its rate is 0, so the fee is simply the gap
    // between the two totals.
    if (session.CurrentUser.PracticeVatPayer &&
        session.ui.ask(karmo::tr("Chcete zaúčtovat ") + FormatTwoDecimals(out.fee).trimmed() +
                           karmo::tr(" za veterinární úkony?"),
                       {Answer::Yes, Answer::No}, Severity::Information) != Answer::Yes) {
        out.result = FeeUpToTotalResult::Declined;
        return out;
    }
    const bool booked = session.db.transaction([&] {
        return BookPlannedFees(session, *fees) && InsertServiceLine(session, kFlatFeeName, out.fee, rate) &&
               StoreVisitTotals(session, session.CurrentVisitId).has_value();
    });
    out.result = booked ? FeeUpToTotalResult::Booked : FeeUpToTotalResult::Failed;
    return out;
}

// Books a deduction: an amount of 200 becomes a line with price and total of -200 and VAT 0. It
// plans no automatic fees and so needs no look at the visit's earlier lines.
bool BookContribution(Session& session, double amount) {
    if (session.CurrentVisitId <= 0 || amount <= 0)
        return false;
    return session.db.transaction([&] {
        return InsertServiceLine(session, kContributionName, -amount, 0) &&
               StoreVisitTotals(session, session.CurrentVisitId).has_value();
    });
}

// --- Deleting a line and the item journal ----------------------------------------------------------

QString ItemLogKind(ItemKind kind) {
    switch (kind) {
        case ItemKind::Drug:
            return QStringLiteral("L");
        case ItemKind::Material:
            return QStringLiteral("M");
        case ItemKind::Service:
            break;
    }
    return QStringLiteral("U");
}

// Writes one journal row with two times: datum is when the change is made, datumrel the time of
// the line it concerns. Count and price come in pairs, old and new; a deletion passes 0 as the new
// ones.
bool LogItemChange(Session& session, const QDateTime& relatedAt, ItemKind kind, ItemLogEvent event,
                   const QString& name, double oldCount, double newCount, double oldPrice, double newPrice,
                   double vat, double vatAmount, double total, int ownerId, int patientId, int caseId,
                   int visitId, const QString& document, const QString& note) {
    // The related date is kept to the minute, as the line shows it.
    const QDateTime related =
        relatedAt.isValid()
            ? QDateTime(relatedAt.date(), QTime(relatedAt.time().hour(), relatedAt.time().minute()))
            : relatedAt;
    const auto inserted = session.db.execute(
        Sql("INSERT INTO polozkydel (datum, datumrel, typ, pohyb, userid, nazev, puvstav, newstav, puvcena, "
            "newcena, dph, cdph, celkem, doklad, majitel, pacient, pripad, navsteva, pozn) VALUES (:datum, "
            ":datumrel, :typ, :pohyb, :userid, :nazev, :puvstav, :newstav, :puvcena, :newcena, :dph, :cdph, "
            ":celkem, :doklad, :majitel, :pacient, :pripad, :navsteva, :pozn)")
            .bind("datum", session.clock.now())
            .bind("datumrel", related)
            .bind("typ", ItemLogKind(kind))
            .bind("pohyb", static_cast<int>(event))
            .bind("userid", session.CurrentUser.UserId)
            .bind("nazev", name)
            .bind("puvstav", oldCount)
            .bind("newstav", newCount)
            .bind("puvcena", oldPrice)
            .bind("newcena", newPrice)
            .bind("dph", vat)
            .bind("cdph", vatAmount)
            .bind("celkem", total)
            .bind("doklad", document)
            .bind("majitel", ownerId)
            .bind("pacient", patientId)
            .bind("pripad", caseId)
            .bind("navsteva", visitId)
            .bind("pozn", note.left(kItemLogNoteLength)));
    return inserted && *inserted == 1;
}

QString VisitMovementNote(const Session& session) {
    const tmajitel& o = session.CurrentOwner;
    const tpacient& p = session.CurrentPatient;
    return o.Surname + u' ' + o.FirstName + QStringLiteral(": ") + p.Species + u' ' + p.Breed + u' ' + p.Name;
}

// Lines of other kinds or names are answered without a query, as BillTravel gives its lines that
// one name. For a travel line false means that no trip points to it, and nullopt that this could
// not be read.
std::optional<bool> LineHasTrip(Session& session, const ItemLine& line) {
    if (line.kind != ItemKind::Service || line.name != kTravelServiceName)
        return false;
    const auto row = session.db.selectFirst(
        Sql("SELECT FIRST 1 vykon FROM knihajizd WHERE vykon = :cis").bind("cis", line.cis));
    if (!row)
        return std::nullopt;
    return row->has_value();
}

// Deletes first and records afterwards, in one transaction: a false from a later step brings the
// line back. The line's values come from the earlier read, so the journals can still describe it.
// deleteTrip is the caller's decision; the function does not look for a trip itself.
bool DeleteItemLine(Session& session, const ItemLine& line, bool deleteTrip) {
    Session& s = session;
    const int visit = s.CurrentVisitId;
    return s.db.transaction([&] {
        // A line billed or removed meanwhile by another workstation is left alone.
        const auto deleted = s.db.execute(Sql(QStringLiteral("DELETE FROM ") + itemTable(line.kind) +
                                              QStringLiteral(" WHERE cis = :cis AND navsteva = :visit AND "
                                                             "COALESCE(doklad, '') = ''"))
                                              .bind("cis", line.cis)
                                              .bind("visit", visit));
        // Stopping at 0 rows also keeps the stock from being returned twice for a line someone
        // else has already removed.
        if (!deleted || *deleted != 1)
            return false;
        if (line.kind != ItemKind::Service && line.stockToReturn != 0) {
            StockMovement m;
            m.relatedDate = CurrentVisitAt(s);
            m.itemName = line.name;
            m.unitPrice = line.price;
            m.kind = line.kind == ItemKind::Drug ? StockMovementKind::CaseCardDrugChanged
                                                 : StockMovementKind::CaseCardMaterialChanged;
            m.ownerId = s.CurrentOwner.Id;
            m.patientId = s.CurrentPatient.Id;
            m.caseId = s.CurrentCase.Id;
            m.visitId = visit;
            m.documentNumber = line.document;
            m.note = VisitMovementNote(s);
            if (!PostStockMovement(s, line.store, line.card, line.name, 0, line.stockToReturn, m))
                return false;
        }
        // Deleted services are journaled regardless of the settings, unlike the item journal
        // below, which depends on a configuration bit.
        if (line.kind == ItemKind::Service) {
            if (!LogDeletedService(s, DeletedServiceOf(s, line, visit, ServiceLogEvent::LineDeleted)))
                return false;
        }
        if (s.Settings.configBit(6) &&
            !LogItemChange(s, line.at, line.kind, ItemLogEvent::LineDeleted, line.name, line.count, 0,
                           line.price, 0, line.vat, 0, line.total, s.CurrentOwner.Id, s.CurrentPatient.Id,
                           s.CurrentCase.Id, visit, QString(), QString()))
            return false;
        // A trip that is already gone is no failure: the statement has to succeed, but its row
        // count is not looked at.
        if (deleteTrip &&
            !s.db.execute(Sql("DELETE FROM knihajizd WHERE vykon = :cis").bind("cis", line.cis)).has_value())
            return false;
        // Comes last so that the sums no longer contain the deleted line.
        return StoreVisitTotals(s, visit).has_value();
    });
}

}  // namespace karmo
