#pragma once

// The vehicle logbook: the vehicles (vozidla) and their trips (knihajizd), the recount and zeroing
// of a year's odometer readings, the spreadsheet export, and the trip dialog's arithmetic. No
// widgets here.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "core/db/database.h"
#include "core/grid/list_rows.h"

namespace karmo {

class Session;
class SpreadsheetWriter;

struct LogbookVehicle {
    int id = 0;
    QString spz;
    QString typ;
    int obsah = 0;
    double spotreba = 0;
    double sazba = 0;
    double dph = 0;
};

// Every vehicle, by type; nothing after a failed read (reported).
std::optional<QList<LogbookVehicle>> ReadVehicles(Database& db);
// The vehicle with this id: nullopt after a failure, an empty inner optional when there is none.
std::optional<std::optional<LogbookVehicle>> ReadVehicle(Database& db, int id);
// Creates (id 0) or corrects a vehicle; its id, nothing after a failure (reported). A practice that
// is not a VAT payer stores VAT 0.
std::optional<int> SaveVehicle(Session& session, const LogbookVehicle& vehicle);
// The vehicle and its trips, in one unit of work.
bool DeleteVehicle(Session& session, int id);

enum class VehicleCheck { Ok, NoType, NoPlate, NoCapacity, NoConsumption, NoRate, NoVat };
// The vehicle dialog's checks in their order.
VehicleCheck CheckVehicle(const LogbookVehicle& vehicle, bool vatPayer);
QString VehicleCheckMessage(VehicleCheck check);

struct LogbookTrip {
    int id = 0;
    int vehicleId = 0;
    QDateTime datum;
    QString smer;
    QString ucel;
    int stav1 = 0;
    int stav2 = 0;
    int kmsluz = 0;
    int kmsoukr = 0;
    int vykon = 0;
};
LogbookTrip TripOf(const Row& row);

// The first and last moment of a calendar year, as the list and the recount bound it.
QDateTime YearStart(int year);
QDateTime YearEnd(int year);

// The trips of one vehicle in one year, by date and id, paging by key on (vuz, datum, id).
ListRowsQuery TripListQuery(int vehicleId, int year);
// The first trip of the vehicle on the day within the year's list: its id, 0 when there is none,
// nothing after a failure (reported).
std::optional<int> FirstTripOfDay(Database& db, int vehicleId, const QDate& day);
// The latest trip of the vehicle in the year: its id, 0 when there is none, nothing after a failure
// (reported).
std::optional<int> LastTripOfYear(Database& db, int vehicleId, int year);

// The trips of the vehicle between the two days (both included), by date and id.
std::optional<QList<LogbookTrip>> ReadTrips(Database& db, int vehicleId, const QDate& from, const QDate& to);

enum class TripEntryCheck { Ok, NoDate, NoDestination, NoKilometres };
TripEntryCheck CheckTripEntry(const QString& dateText, const LogbookTrip& trip);
QString TripCheckMessage(TripEntryCheck check);
// Creates (id 0) or corrects a trip; its vehicle and billed service never change here. Its id,
// nothing after a failure (reported).
std::optional<int> SaveTrip(Session& session, const LogbookTrip& trip);
bool DeleteTrip(Session& session, int id);

// The proposed starting reading of a year's recount: the first trip's start, 0 without trips.
std::optional<int> ProposedStartReading(Database& db, int vehicleId, int year);
// Chains the readings of the year's trips from `start` in date and id order, in one unit of work:
// a failure leaves the year as it was.
bool RecountReadings(Session& session, int vehicleId, int year, int start);
// Zeroes the readings of the year's trips.
bool ZeroReadings(Session& session, int vehicleId, int year);

// Fills the export sheet of the trips between the two days; false after a failed read (reported).
bool FillLogbookSheet(Session& session, SpreadsheetWriter& sheet, const LogbookVehicle& vehicle, const QDate& from,
                      const QDate& to);

// A destination with its distance in parentheses, "Jihlava (30)": the name before the "(" and the
// whole number between the first "(" and the first ")". Without such a number the kilometres are 0
// and the text stays as it is.
struct DestinationDistance {
    QString destination;
    int kilometres = 0;
    bool found = false;
};
DestinationDistance ParseDestination(const QString& text);

// The odometer help of the trip dialog: business kilometres from the readings when both are above
// 0; the end reading from the start (above 0) and the kilometres.
std::optional<int> BusinessFromReadings(int start, int end);
std::optional<int> EndFromKilometres(int start, int business, int personal);

}  // namespace karmo
