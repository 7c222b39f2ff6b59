/*
 * Corrects one booked drug, material or service line that has no bill yet. ReadCorrectedLine loads
 * the line and remembers its count, RecomputeCorrectedLine refreshes the total, and
 * ConfirmCorrection asks about VAT and checks the stock for an increase. SaveCorrectedLine then
 * posts the stock change, updates the line and writes the service journal and trip inside one
 * transaction. The save takes the total as it finds it, so the recomputation has to come first.
 * The remembered count decides whether any stock moves.
 */
#include "items/line_correction.h"

#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/line_stock.h"
#include "core/routines/service_journal.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"
#include "items/booking_line.h"
#include "items/booking_line_grid.h"

namespace karmo {

namespace {

// The table of a kind; glued into SQL only from this fixed list.
QString correctedTable(CorrectedLineKind kind) {
    // Service leaves the switch for the return at the end, so every path yields a table name. The
    // column list below splits the kinds the same way.
    switch (kind) {
        case CorrectedLineKind::Drug:
            return QStringLiteral("leky");
        case CorrectedLineKind::Material:
            return QStringLiteral("pzt");
        case CorrectedLineKind::Service:
            break;
    }
    return QStringLiteral("vykony");
}

// The columns differ by kind because the tables do: a service has a code but no store, card or
// written-off amount. ReadCorrectedLine must ask the row for just the columns listed here for its
// kind.
QString correctedColumns(CorrectedLineKind kind) {
    switch (kind) {
        case CorrectedLineKind::Drug:
            return QStringLiteral(
                "cis, nazev, sarze, davkovani, recept, kus, pocet, cena, dph, celkem, sklad, "
                "idsklad, odepsano");
        case CorrectedLineKind::Material:
            return QStringLiteral("cis, nazev, kus, pocet, cena, dph, celkem, sklad, idsklad, odepsano");
        case CorrectedLineKind::Service:
            break;
    }
    return QStringLiteral("cis, nazev, kod, kus, pocet, cena, dph, celkem");
}

// The UPDATE of a still unbilled line; the written-off amount is set only where the card changed.
Sql correctionUpdate(const CorrectedLine& l, const std::optional<double>& writtenOff) {
    // Each kind adds its own columns first, with a trailing comma, and the shared columns close
    // the list. The optional odepsano therefore brings its own leading comma.
    QString set;
    switch (l.kind) {
        case CorrectedLineKind::Drug:
            set =
                QStringLiteral("nazev = :nazev, sarze = :sarze, davkovani = :davkovani, recept = :recept, ");
            break;
        case CorrectedLineKind::Material:
            set = QStringLiteral("nazev = :nazev, ");
            break;
        case CorrectedLineKind::Service:
            set = QStringLiteral("nazev = :nazev, kod = :kod, ");
            break;
    }
    set += QStringLiteral("pocet = :pocet, cena = :cena, dph = :dph, celkem = :celkem, kus = :kus");
    if (writtenOff)
        set += QStringLiteral(", odepsano = :odepsano");
    // A null and an empty doklad both count as unbilled. If the line was billed after the form
    // read it, no row matches and SaveCorrectedLine gives up.
    Sql sql(QStringLiteral("UPDATE ") + correctedTable(l.kind) + QStringLiteral(" SET ") + set +
            QStringLiteral(" WHERE cis = :cis AND COALESCE(doklad, '') = ''"));
    sql.bind("nazev", l.name)
        .bind("pocet", l.count)
        .bind("cena", l.price)
        .bind("dph", l.vat)
        .bind("celkem", l.total)
        .bind("kus", l.herdAnimal)
        .bind("cis", l.cis);
    // These bindings mirror the SET list built above: a placeholder added for one kind needs its
    // binding under the same condition. The batch is cut to 20 characters, and the prescription
    // flag goes back as the "A" that ReadCorrectedLine looks for, or "N".
    if (l.kind == CorrectedLineKind::Drug) {
        sql.bind("sarze", l.batch.left(20))
            .bind("davkovani", l.dosage)
            .bind("recept", l.prescribed ? QStringLiteral("A") : QStringLiteral("N"));
    }
    if (l.kind == CorrectedLineKind::Service)
        sql.bind("kod", l.code.left(10));
    if (writtenOff)
        sql.bind("odepsano", *writtenOff);
    return sql;
}

}  // namespace

std::optional<CorrectedLine> ReadCorrectedLine(Session& session, CorrectedLineKind kind, int cis) {
    const auto row = session.db.selectFirst(
        Sql(QStringLiteral("SELECT ") + correctedColumns(kind) + QStringLiteral(" FROM ") +
            correctedTable(kind) + QStringLiteral(" WHERE cis = :cis AND COALESCE(doklad, '') = ''"))
            .bind("cis", cis));
    // The outer optional is empty when the read failed, the inner one when no unbilled line has
    // this number. Callers get nullopt for both.
    if (!row || !*row)
        return std::nullopt;
    const Row& r = **row;
    CorrectedLine l;
    l.kind = kind;
    l.cis = r.value("cis").toInt();
    l.name = r.value("nazev").toString();
    l.herdAnimal = r.value("kus").toString();
    l.count = r.value("pocet").toDouble();
    l.price = r.value("cena").toDouble();
    l.vat = r.value("dph").toDouble();
    l.total = r.value("celkem").toDouble();
    // Kept apart from count, which the form may change. With 2 read and 5 entered, the stock check
    // later asks for 3 more.
    l.countAtOpening = l.count;
    // A service stops here since its query selected no stock columns; store, card and write-off
    // keep their empty defaults.
    if (kind == CorrectedLineKind::Service) {
        l.code = r.value("kod").toString();
        return l;
    }
    l.store = r.value("sklad").toInt();
    l.cardId = r.value("idsklad").toInt();
    l.writtenOff = r.value("odepsano");
    // The write-off starts switched on for a line that came from a card and off for one without.
    l.writeOff = l.cardId > 0;
    if (kind == CorrectedLineKind::Drug) {
        l.batch = r.value("sarze").toString();
        l.dosage = r.value("davkovani").toString();
        l.prescribed = r.value("recept").toString() == QStringLiteral("A");
    }
    return l;
}

void RecomputeCorrectedLine(CorrectedLine& line) {
    // The price is cleared before the total is computed, so the total of a prescribed drug follows
    // from price 0 and not from the price it had before.
    if (line.kind == CorrectedLineKind::Drug && line.prescribed) {
        line.price = 0;
        line.vat = 0;
    }
    line.total = LineTotal(line.count, line.price);
}

QString TravelServiceName() {
    // Stored in Czech whatever the language of the user interface.
    return QStringLiteral("cestovné");
}

bool HasTripOfLine(Session& session, const CorrectedLine& line) {
    // Compares with the stored Czech name exactly, so a travel line that was renamed no longer
    // counts as travel and its trip is not looked up.
    if (line.kind != CorrectedLineKind::Service || line.name != TravelServiceName())
        return false;
    const auto row = session.db.selectFirst(
        Sql(QStringLiteral("SELECT id FROM knihajizd WHERE vykon = :cis")).bind("cis", line.cis));
    // A failed read gives the same answer as no trip.
    return row && *row;
}

bool ConfirmCorrection(Session& session, const CorrectedLine& line) {
    // The VAT questions work on booking lines, so the corrected line is wrapped as one. A blank
    // name goes in as a dash, so the check does not receive an unnamed line.
    BookingLine asked;
    asked.name = line.name.trimmed().isEmpty() ? QStringLiteral("-") : line.name;
    asked.count = line.count;
    asked.vat = line.vat;
    const VatQuestionTexts texts{karmo::tr("Vykazujete položku s nulovou sazbou DPH."),
                                 karmo::tr("Vykazujete položku s jinou sazbou DPH než "),
                                 karmo::tr("Chcete jí zaúčtovat?")};
    const bool prescribed = line.kind == CorrectedLineKind::Drug && line.prescribed;
    if (!prescribed && !ConfirmVatRates(session, {asked}, texts))
        return false;
    // Only the increase is checked, because the opening count was dealt with at booking. Going
    // from 2 to 5 asks the card for 3; going from 5 to 2 asks nothing.
    if (line.hasCard() && line.count > line.countAtOpening)
        return CheckStockForLine(session, GetStoreTableName(line.store), line.cardId,
                                 line.count - line.countAtOpening);
    return true;
}

bool SaveCorrectedLine(Session& session, const CorrectedLine& line, bool correctTrip) {
    Session& s = session;
    const BookingVisit visit = BookingVisit::fromSession(s);
    return s.db.transaction([&] {
        // With no card, the write-off off or the count unchanged, nothing is posted and writtenOff
        // stays empty, which makes the UPDATE leave odepsano alone.
        const bool post = line.hasCard() && line.writeOff && line.count != line.countAtOpening;
        std::optional<double> writtenOff;
        if (post) {
            // The card gets back what the line took off it and gives the new count, so a card
            // held at 0 by the booking is not credited with goods it never lost.
            const double before = StockToReturn(line.cardId, line.writtenOff, line.countAtOpening);
            StockMovement m;
            m.relatedDate = visit.at;
            m.itemName = line.name;
            m.unitPrice = line.price;
            m.kind = line.kind == CorrectedLineKind::Drug ? StockMovementKind::CaseCardDrugChanged
                                                          : StockMovementKind::CaseCardMaterialChanged;
            m.ownerId = visit.ownerId;
            m.patientId = visit.patientId;
            m.caseId = visit.caseId;
            m.visitId = visit.visitId;
            m.note = visit.animalNote;
            const auto posting =
                PostStockMovement(s, line.store, line.cardId, line.name, line.count, before, m);
            if (!posting)
                return false;
            // The line's new written-off amount is the old one plus what the card changed now. If
            // the line had taken 2 and the count rises to 5, a full posting of 3 gives 5. When
            // nothing was posted, the old amount stands.
            writtenOff = posting->posted ? before + WrittenOffAmount(*posting) : before;
        }
        const auto updated = s.db.execute(correctionUpdate(line, writtenOff));
        // Exactly one row must change. Returning false from here also takes back the stock posting
        // made above, so the card and the line cannot drift apart.
        if (!updated || *updated != 1)
            return false;
        if (line.kind != CorrectedLineKind::Service)
            return true;
        // The service journal uses the same record for deletions and corrections; the event tells
        // them apart. It carries the corrected values, not the ones read at opening.
        DeletedService d;
        d.relatedAt = visit.at;
        d.name = line.name;
        d.code = line.code;
        d.count = int(line.count);
        d.unitPrice = line.price;
        d.vatRate = line.vat;
        d.total = line.total;
        d.event = ServiceLogEvent::LineCorrected;
        d.ownerId = visit.ownerId;
        d.patientId = visit.patientId;
        d.caseId = visit.caseId;
        d.visitId = visit.visitId;
        d.note = s.CurrentCase.Name;
        if (!LogDeletedService(s, d))
            return false;
        // The trip takes the count as whole kilometres, so 12.6 is stored as 13. A trip that
        // matches no row is accepted; a failed statement undoes the whole save.
        if (correctTrip) {
            const auto trip =
                s.db.execute(Sql(QStringLiteral("UPDATE knihajizd SET kmsluz = :km WHERE vykon = :cis"))
                                 .bind("km", qRound(line.count))
                                 .bind("cis", line.cis));
            if (!trip)
                return false;
        }
        return true;
    });
}

}  // namespace karmo
