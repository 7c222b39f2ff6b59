/*
 * Prices, checks and stores the trip made for the session's current visit. ReadTravelPrefill
 * offers vehicles, a route and kilometres; the caller turns what the user left of them into a
 * Trip, passes it through CheckTrip and then to BillTravel or LogTrip. Both write the logbook
 * through the same insert and differ in the line number it carries: BillTravel first creates the
 * service line and hands its number on, LogTrip passes 0. The two writers do not repeat CheckTrip,
 * so callers have to run it first.
 */
#include "casecard/travel.h"

#include <cmath>

#include "casecard/case_card_reads.h"
#include "casecard/visit_items.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "items/api.h"

namespace karmo {

namespace {

// The widest purpose the logbook keeps.
constexpr int kTripPurposeLength = 25;

// The lineId goes into vykon, which is what LineHasTrip and DeleteItemLine search by to find the
// trip of a billed line. The route is cut again here, because it comes from an edit and may be
// longer than TravelRoute made it.
Sql logbookTripInsert(const Session& s, const Trip& trip, int lineId) {
    return Sql("INSERT INTO knihajizd (vuz, datum, smer, ucel, stav1, stav2, kmsluz, kmsoukr, vykon) "
               "VALUES (:vuz, :datum, :smer, :ucel, 0, 0, :km, 0, :vykon)")
        .bind("vuz", trip.vehicle.id)
        .bind("datum", CurrentVisitAt(s))
        .bind("smer", trip.route.left(kRouteLength))
        .bind("ucel", s.Workstation.TravelPurposeText.left(kTripPurposeLength))
        .bind("km", trip.kilometres)
        .bind("vykon", lineId);
}

}  // namespace

// The cut applies to the joined text, so a long destination costs the ending first: 30 characters
// of origin, 3 of separator and 20 of destination make 53, and the way back is lost.
QString TravelRoute(const QString& origin, const QString& destination) {
    return (origin + QStringLiteral(" - ") + destination + tr(" a zpět")).left(kRouteLength);
}

std::optional<TravelPrefill> ReadTravelPrefill(Session& session) {
    Session& s = session;
    const auto rows = s.db.select(Sql(casecard::kVehiclesSql));
    if (!rows)
        return std::nullopt;
    TravelPrefill prefill;
    for (const Row& row : *rows) {
        prefill.vehicles.append({row.value("id").toInt(), row.value("typ").toString(),
                                 row.value("sazba").toDouble(), row.value("DPH").toDouble()});
    }
    // Without a vehicle the patient is not read at all; this is a successful answer, unlike the
    // nullopt of a failed statement.
    if (prefill.vehicles.isEmpty())
        return prefill;
    const auto place = s.db.selectFirst(
        Sql("SELECT p.umisteni, p.rasa, p.distance, m.obec FROM pacient p LEFT JOIN majitel m ON m.id = "
            "p.majitel WHERE p.id = :id")
            .bind("id", s.CurrentPatient.Id));
    // The outer optional is empty when the statement failed, the inner one when no patient row
    // matched; the latter still gives a route, with an empty destination and 0 kilometres.
    if (!place)
        return std::nullopt;
    QString destination;
    double distance = 0;
    if (*place) {
        const Row& row = **place;
        // A herd is visited at its farm; an animal where it is kept, else in its owner's town.
        if (s.CurrentPatient.Species == QStringLiteral("chov"))
            destination = row.value("rasa").toString();
        else if (!row.value("umisteni").toString().trimmed().isEmpty())
            destination = row.value("umisteni").toString();
        else
            destination = row.value("obec").toString();
        distance = row.value("distance").toDouble();
    }
    prefill.route = TravelRoute(s.Workstation.TravelOrigin, destination);
    // Doubled before rounding, so a distance of 12.3 gives 24.6 and then 25, where rounding first
    // would give 24.
    prefill.kilometres = int(std::lround(2 * distance));
    return prefill;
}

// The first check that fails decides, so the user gets one message at a time, and the result tells
// the caller which one it was.
TripCheck CheckTrip(Session& session, const QString& visitDocument, bool hasVehicle, int kilometres) {
    if (!visitDocument.trimmed().isEmpty()) {
        session.ui.message(Severity::Warning, tr("Návštěva již byla vyúčtována.") + QStringLiteral("\r\n") +
                                                  tr("Cestovné nelze přidat!"));
        return TripCheck::VisitBilled;
    }
    if (!hasVehicle) {
        session.ui.message(Severity::Warning, tr("Zadefinujte nejdříve vaše vozidla!"));
        return TripCheck::NoVehicle;
    }
    if (kilometres == 0) {
        session.ui.message(Severity::Warning, tr("Zadejte počet ujetých kilometrů!"));
        return TripCheck::NoKilometres;
    }
    return TripCheck::Ok;
}

std::optional<int> BillTravel(Session& session, const Trip& trip) {
    Session& s = session;
    if (s.CurrentVisitId <= 0)
        return std::nullopt;
    BookingLine line;
    line.name = kTravelServiceName;
    line.count = trip.kilometres;
    line.price = trip.vehicle.rate;
    line.vat = s.CurrentUser.PracticeVatPayer ? trip.vehicle.vat : 0;
    line.total = LineTotal(line.count, line.price);
    const VatQuestionTexts texts{tr("Vykazujete položku s nulovou sazbou DPH."),
                                 tr("Vykazujete položku s jinou sazbou DPH než "),
                                 tr("Chcete jí zaúčtovat?")};
    // Asked before the transaction starts, so that none stays open while the user thinks.
    if (!ConfirmVatRates(s, {line}, texts))
        return std::nullopt;
    std::optional<int> cis;
    const bool written = s.db.transaction([&] {
        const auto id = s.db.insertReturningId(Sql("INSERT INTO vykony (pripad, navsteva, majitel, pacient, "
                                                   "datum, nazev, pocet, cena, dph, celkem, "
                                                   "kod, doklad, userID) VALUES (:pripad, :navsteva, "
                                                   ":majitel, :pacient, :datum, :nazev, :pocet, "
                                                   ":cena, :dph, :celkem, '', '', :userid) RETURNING cis")
                                                   .bind("pripad", s.CurrentCase.Id)
                                                   .bind("navsteva", s.CurrentVisitId)
                                                   .bind("majitel", s.CurrentOwner.Id)
                                                   .bind("pacient", s.CurrentPatient.Id)
                                                   .bind("datum", CurrentVisitAt(s))
                                                   .bind("nazev", line.name)
                                                   .bind("pocet", line.count)
                                                   .bind("cena", line.price)
                                                   .bind("dph", line.vat)
                                                   .bind("celkem", line.total)
                                                   .bind("userid", s.CurrentUser.UserId));
        if (!id)
            return false;
        // The number the database gave the new line links the trip to it, so the trip insert has
        // to come second.
        cis = int(*id);
        return s.db.execute(logbookTripInsert(s, trip, *cis)).has_value();
    });
    // cis may already be set when the trip insert fails, so the transaction's outcome decides, not
    // cis.
    if (!written)
        return std::nullopt;
    return cis;
}

bool LogTrip(Session& session, const Trip& trip) {
    return session.db.execute(logbookTripInsert(session, trip, 0)).has_value();
}

}  // namespace karmo
