#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace karmo {

class Session;

// The travel of a visit that needed a trip: billed as a service line of the visit and written into
// the vehicles' logbook, or only written into the logbook. All of it works on the program's
// current visit, case, owner and patient.

// The name of the service line of billed travel, in every language.
inline const QString kTravelServiceName = QStringLiteral("cestovné");

// A vehicle of the practice as the travel box offers it.
struct Vehicle {
    int id = 0;
    QString type;     // typ: the name shown
    double rate = 0;  // sazba: price per kilometre without VAT
    double vat = 0;   // DPH: its VAT rate

    bool operator==(const Vehicle&) const = default;
};

// What the travel box offers when the card opens: the vehicles by name, the route there and back
// and the kilometres (twice the patient's distance). Without a vehicle the route is empty and the
// kilometres 0.
struct TravelPrefill {
    QList<Vehicle> vehicles;
    QString route;
    int kilometres = 0;
};
// nullopt when a statement failed (reported).
std::optional<TravelPrefill> ReadTravelPrefill(Session& session);

// The longest route the logbook keeps.
constexpr int kRouteLength = 50;
// The route from `origin` (the workstation's place) to `destination` and back, cut to its length.
QString TravelRoute(const QString& origin, const QString& destination);

// A trip as typed on the card.
struct Trip {
    Vehicle vehicle;
    int kilometres = 0;
    QString route;
};

// Why a trip cannot be billed or logged; each is told to the user.
enum class TripCheck { Ok, VisitBilled, NoVehicle, NoKilometres };
// The checks of both travel buttons, with their messages. `visitDocument` is the document of the
// current visit (empty: not billed).
TripCheck CheckTrip(Session& session, const QString& visitDocument, bool hasVehicle, int kilometres);

// "&Zaúčtovat": after the VAT questions of a VAT payer, the travel line of the visit and its trip
// in the logbook, one unit of work. The line's `cis`; nullopt when the user declined or a
// statement failed (reported, nothing written).
std::optional<int> BillTravel(Session& session, const Trip& trip);
// "&Jen do KJ": the trip alone. false on failure (reported).
bool LogTrip(Session& session, const Trip& trip);

}  // namespace karmo
