/*
 * Keeps the vehicle logbook: vehicles in `vozidla`, their trips in `knihajizd`, the checks and
 * messages for entering both, and the export of a period to a spreadsheet. Rows become structs
 * through vehicleOf and TripOf, and go back through one binding helper per table that INSERT and
 * UPDATE share. An id of 0 marks a record not yet stored. Functions returning an optional leave it
 * empty when the statement failed, so "nothing found" stays a separate answer. Trips are ordered
 * by vehicle, date and id throughout, and the recount of odometer readings depends on that order.
 */
#include "staff/logbook.h"

#include <QCoreApplication>
#include <limits>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/output/spreadsheet_writer.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// The functions here belong to no translated class, so the context is handed in with the text.
QString logbookText(const char* context, const char* text) {
    return QCoreApplication::translate(context, text);
}

// Shared by the paged list and ReadTrips. TripOf looks the values up by these names, so a column
// it reads has to be listed here.
const QString kTripColumns = QStringLiteral("id, vuz, datum, smer, ucel, stav1, stav2, kmsluz, kmsoukr, vykon");

// Reads by column name; the SELECTs in ReadVehicles and ReadVehicle both have to name all these
// columns.
LogbookVehicle vehicleOf(const Row& row) {
    LogbookVehicle v;
    v.id = row.value(QStringLiteral("id")).toInt();
    v.spz = row.value(QStringLiteral("spz")).toString();
    v.typ = row.value(QStringLiteral("typ")).toString();
    v.obsah = row.value(QStringLiteral("obsah")).toInt();
    v.spotreba = row.value(QStringLiteral("spotreba")).toDouble();
    v.sazba = row.value(QStringLiteral("sazba")).toDouble();
    v.dph = row.value(QStringLiteral("DPH")).toDouble();
    return v;
}

// The values a vehicle's INSERT and UPDATE both bind (the VAT rate as it is to be stored).
Sql vehicleValues(Sql sql, const LogbookVehicle& v, double vat) {
    // The id is not bound here because the INSERT has no such parameter; SaveVehicle adds it for
    // the UPDATE.
    sql.bind("spz", v.spz)
        .bind("typ", v.typ)
        .bind("obsah", v.obsah)
        .bind("spotreba", v.spotreba)
        .bind("sazba", v.sazba)
        .bind("dph", vat);
    return sql;
}

// The values a trip's INSERT and UPDATE both bind.
Sql tripValues(Sql sql, const LogbookTrip& t) {
    // Neither the vehicle nor the id is bound here: SaveTrip adds the vehicle for an INSERT and
    // the id for an UPDATE.
    sql.bind("datum", t.datum)
        .bind("smer", t.smer)
        .bind("ucel", t.ucel)
        .bind("stav1", t.stav1)
        .bind("stav2", t.stav2)
        .bind("kmsluz", t.kmsluz)
        .bind("kmsoukr", t.kmsoukr);
    return sql;
}

// The first column of the first row as a number: 0 when there is no row, nothing when the
// statement failed (reported).
std::optional<int> firstNumber(Database& db, const Sql& sql) {
    // The result is nested: the outer optional is empty after a failure, the inner one when no row
    // matched.
    const auto row = db.selectFirst(sql);
    if (!row)
        return std::nullopt;
    // A NULL in the column also comes out as 0, so callers cannot tell it from a missing row.
    return *row ? (*row)->value(0).toInt() : 0;
}

}  // namespace

// An empty list means there are no vehicles, while an empty optional means the read failed. The id
// in the order keeps vehicles of the same type in a steady sequence.
std::optional<QList<LogbookVehicle>> ReadVehicles(Database& db) {
    const auto rows = db.select(Sql("SELECT id, spz, typ, obsah, spotreba, sazba, DPH FROM vozidla ORDER BY typ, id"));
    if (!rows)
        return std::nullopt;
    QList<LogbookVehicle> list;
    for (const Row& row : *rows)
        list << vehicleOf(row);
    return list;
}

// Has three outcomes: an empty outer optional for a failed read, an empty inner one for an id that
// does not exist, and otherwise the vehicle.
std::optional<std::optional<LogbookVehicle>> ReadVehicle(Database& db, int id) {
    const auto row =
        db.selectFirst(Sql("SELECT id, spz, typ, obsah, spotreba, sazba, DPH FROM vozidla WHERE id = :id").bind("id", id));
    if (!row)
        return std::nullopt;
    if (!*row)
        return std::optional<LogbookVehicle>();
    return std::optional<LogbookVehicle>(vehicleOf(**row));
}

// Reports the first problem only, in the order of the tests, so the user gets one message at a
// time. The VAT rate is required from a VAT payer alone; text of nothing but spaces counts as
// empty.
VehicleCheck CheckVehicle(const LogbookVehicle& v, bool vatPayer) {
    if (v.typ.trimmed().isEmpty())
        return VehicleCheck::NoType;
    if (v.spz.trimmed().isEmpty())
        return VehicleCheck::NoPlate;
    if (v.obsah == 0)
        return VehicleCheck::NoCapacity;
    if (v.spotreba == 0)
        return VehicleCheck::NoConsumption;
    if (v.sazba == 0)
        return VehicleCheck::NoRate;
    if (vatPayer && v.dph == 0)
        return VehicleCheck::NoVat;
    return VehicleCheck::Ok;
}

// Ok falls to the default branch and gives an empty string.
QString VehicleCheckMessage(VehicleCheck check) {
    const char* c = "karmo::TfVozidlo";
    switch (check) {
    case VehicleCheck::NoType:
        return logbookText(c, "Zadejte typ vozidla!");
    case VehicleCheck::NoPlate:
        return logbookText(c, "Zadejte SPZ vozidla!");
    case VehicleCheck::NoCapacity:
        return logbookText(c, "Zadejte obsah válců vozidla!");
    case VehicleCheck::NoConsumption:
        return logbookText(c, "Zadejte pr. spotřebu vozidla!");
    case VehicleCheck::NoRate:
        return logbookText(c, "Zadejte kilometrovou sazbu pro účtování!");
    case VehicleCheck::NoVat:
        return logbookText(c, "Zadejte sazbu DPH pro účtování!");
    default:
        return {};
    }
}

// Inserts a vehicle whose id is 0, otherwise updates the row with that id, and returns the id in
// both cases so the caller can find the record again.
std::optional<int> SaveVehicle(Session& session, const LogbookVehicle& v) {
    // For a practice that does not pay VAT the stored rate becomes 0, whatever v.dph holds; an
    // update therefore overwrites an earlier rate too.
    const double vat = session.CurrentUser.PracticeVatPayer ? v.dph : 0;
    if (v.id == 0) {
        // cenaPHM is not part of LogbookVehicle: a new row gets 0 and the UPDATE below leaves the
        // column alone.
        const auto id = session.db.insertReturningId(
            vehicleValues(Sql("INSERT INTO vozidla (spz, typ, obsah, spotreba, cenaPHM, sazba, DPH) VALUES "
                              "(:spz, :typ, :obsah, :spotreba, 0, :sazba, :dph) RETURNING id"),
                          v, vat));
        if (!id)
            return std::nullopt;
        return int(*id);
    }
    if (!session.db.execute(
            vehicleValues(Sql("UPDATE vozidla SET spz = :spz, typ = :typ, obsah = :obsah, "
                              "spotreba = :spotreba, sazba = :sazba, DPH = :dph WHERE id = :id"),
                          v, vat)
                .bind("id", v.id)))
        return std::nullopt;
    return v.id;
}

// Removes the vehicle's trips along with it. Both deletes share a transaction so that trips are
// not lost while their vehicle stays, and the second one runs only if the first succeeded.
bool DeleteVehicle(Session& session, int id) {
    return session.db.transaction([&] {
        return session.db.execute(Sql("DELETE FROM knihajizd WHERE vuz = :id").bind("id", id)) &&
               session.db.execute(Sql("DELETE FROM vozidla WHERE id = :id").bind("id", id));
    });
}

// Expects the columns of kTripColumns, looked up by name, so their order in the row does not
// matter.
LogbookTrip TripOf(const Row& row) {
    LogbookTrip t;
    t.id = row.value(QStringLiteral("id")).toInt();
    t.vehicleId = row.value(QStringLiteral("vuz")).toInt();
    t.datum = row.value(QStringLiteral("datum")).toDateTime();
    t.smer = row.value(QStringLiteral("smer")).toString();
    t.ucel = row.value(QStringLiteral("ucel")).toString();
    t.stav1 = row.value(QStringLiteral("stav1")).toInt();
    t.stav2 = row.value(QStringLiteral("stav2")).toInt();
    t.kmsluz = row.value(QStringLiteral("kmsluz")).toInt();
    t.kmsoukr = row.value(QStringLiteral("kmsoukr")).toInt();
    t.vykon = row.value(QStringLiteral("vykon")).toInt();
    return t;
}

QDateTime YearStart(int year) {
    return QDateTime(QDate(year, 1, 1), QTime(0, 0));
}

// Together with YearStart this bounds a year for conditions using >= and <=. A bound at midnight
// of 31 December would drop trips made later that day.
QDateTime YearEnd(int year) {
    return EndOfDay(QDate(year, 12, 31));
}

// Describes one vehicle's trips in one year for the paged list. The names in `values` must match
// the placeholders in the condition.
ListRowsQuery TripListQuery(int vehicleId, int year) {
    ListRowsQuery q;
    q.list = QStringLiteral("TfKnihaJizd");
    q.paging = ListPaging{.columns = kTripColumns, .from = QStringLiteral("knihajizd")};
    // The vehicle's column leads the order so the trips walk the index on (vuz, datum, id); the
    // condition holds it at one value.
    q.condition = QStringLiteral("vuz = :car AND datum >= :datum1 AND datum <= :datum2");
    q.values = {{QStringLiteral("car"), vehicleId},
                {QStringLiteral("datum1"), YearStart(year)},
                {QStringLiteral("datum2"), YearEnd(year)}};
    q.order = {QStringLiteral("vuz"), QStringLiteral("datum"), QStringLiteral("id")};
    return q;
}

// Returns the trip's id, 0 when the vehicle has no trip that day, or nothing after a failure. The
// upper bound is the next midnight, left out: for 5 March it takes everything from 5 March 00:00
// to just before 6 March 00:00.
std::optional<int> FirstTripOfDay(Database& db, int vehicleId, const QDate& day) {
    return firstNumber(db, Sql("SELECT FIRST 1 id FROM knihajizd WHERE vuz = :car AND datum >= :d1 AND "
                               "datum < :d2 ORDER BY vuz, datum, id")
                               .bind("car", vehicleId)
                               .bind("d1", QDateTime(day, QTime(0, 0)))
                               .bind("d2", QDateTime(day.addDays(1), QTime(0, 0))));
}

// All three order columns run backwards, so the first row is the one that ends the list of
// TripListQuery. The result reads as in FirstTripOfDay, with 0 for a year without trips.
std::optional<int> LastTripOfYear(Database& db, int vehicleId, int year) {
    return firstNumber(
        db, Sql("SELECT FIRST 1 id FROM knihajizd WHERE vuz = :car AND datum >= :d1 AND datum <= :d2 "
                "ORDER BY vuz DESC, datum DESC, id DESC")
                .bind("car", vehicleId)
                .bind("d1", YearStart(year))
                .bind("d2", YearEnd(year)));
}

// Both days are included whole, since the upper bound is the end of `to`. The trips come oldest
// first, with the id deciding between equal times.
std::optional<QList<LogbookTrip>> ReadTrips(Database& db, int vehicleId, const QDate& from, const QDate& to) {
    const auto rows = db.select(Sql(QStringLiteral("SELECT ") + kTripColumns +
                                    QStringLiteral(" FROM knihajizd WHERE vuz = :car AND datum >= :d1 AND "
                                                   "datum <= :d2 ORDER BY vuz, datum, id"))
                                    .bind("car", vehicleId)
                                    .bind("d1", QDateTime(from, QTime(0, 0)))
                                    .bind("d2", EndOfDay(to)));
    if (!rows)
        return std::nullopt;
    QList<LogbookTrip> trips;
    trips.reserve(rows->size());
    for (const Row& row : *rows)
        trips << TripOf(row);
    return trips;
}

// The date is judged from the typed text, and trip.datum is not looked at. One kind of kilometres
// is enough: 0 business and 12 personal passes, 0 and 0 does not.
TripEntryCheck CheckTripEntry(const QString& dateText, const LogbookTrip& trip) {
    if (!DateFromText(dateText).isValid())
        return TripEntryCheck::NoDate;
    if (trip.smer.trimmed().isEmpty())
        return TripEntryCheck::NoDestination;
    if (trip.kmsluz == 0 && trip.kmsoukr == 0)
        return TripEntryCheck::NoKilometres;
    return TripEntryCheck::Ok;
}

QString TripCheckMessage(TripEntryCheck check) {
    const char* c = "karmo::TfJizda";
    switch (check) {
    case TripEntryCheck::NoDate:
        return logbookText(c, "Zadejte datum cesty!");
    case TripEntryCheck::NoDestination:
        return logbookText(c, "Zadejte směr cesty!");
    case TripEntryCheck::NoKilometres:
        return logbookText(c, "Zadejte počet služebně popř. soukromě ujetých km!");
    default:
        return {};
    }
}

// Works like SaveVehicle, with id 0 for a new trip. The UPDATE leaves out vuz and vykon, so
// editing cannot move a trip to another vehicle, and vykon keeps its stored value.
std::optional<int> SaveTrip(Session& session, const LogbookTrip& t) {
    if (t.id == 0) {
        const auto id = session.db.insertReturningId(
            tripValues(
                Sql("INSERT INTO knihajizd (vuz, datum, smer, ucel, stav1, stav2, kmsluz, kmsoukr, vykon) "
                    "VALUES (:vuz, :datum, :smer, :ucel, :stav1, :stav2, :kmsluz, :kmsoukr, 0) RETURNING id"),
                t)
                .bind("vuz", t.vehicleId));
        if (!id)
            return std::nullopt;
        return int(*id);
    }
    if (!session.db.execute(
            tripValues(Sql("UPDATE knihajizd SET datum = :datum, smer = :smer, ucel = :ucel, "
                           "stav1 = :stav1, stav2 = :stav2, kmsluz = :kmsluz, kmsoukr = :kmsoukr "
                           "WHERE id = :id"),
                       t)
                .bind("id", t.id)))
        return std::nullopt;
    return t.id;
}

// Deletes this one row; the readings stored with the other trips stay as they are until
// RecountReadings is run.
bool DeleteTrip(Session& session, int id) {
    return session.db.execute(Sql("DELETE FROM knihajizd WHERE id = :id").bind("id", id)).has_value();
}

// Gives the starting reading of the year's first trip, which can serve as `start` for
// RecountReadings. It is 0 when the year has no trips.
std::optional<int> ProposedStartReading(Database& db, int vehicleId, int year) {
    return firstNumber(db, Sql("SELECT FIRST 1 stav1 FROM knihajizd WHERE vuz = :car AND datum >= :d1 AND "
                               "datum <= :d2 ORDER BY vuz, datum, id")
                               .bind("car", vehicleId)
                               .bind("d1", YearStart(year))
                               .bind("d2", YearEnd(year)));
}

// Rewrites the year's readings as an unbroken chain in which each trip starts where the previous
// one ended. From start 1000, trips of 30 + 0 and 10 + 5 km become 1000 to 1030 and 1030 to 1045.
// It runs in one transaction because a chain rewritten halfway would no longer join up.
bool RecountReadings(Session& session, int vehicleId, int year, int start) {
    bool overflow = false;
    const bool ok = session.db.transaction([&] {
        // Cleared inside the body so that the flag describes this run alone.
        overflow = false;
        const auto rows = session.db.select(Sql("SELECT id, kmsluz, kmsoukr FROM knihajizd WHERE vuz = :car AND "
                                                "datum >= :d1 AND datum <= :d2 ORDER BY vuz, datum, id")
                                                .bind("car", vehicleId)
                                                .bind("d1", YearStart(year))
                                                .bind("d2", YearEnd(year)));
        if (!rows)
            return false;
        Sql update("UPDATE knihajizd SET stav1 = :s1, stav2 = :s2 WHERE id = :id");
        // Kept in 64 bits so the sum can pass the int range and be tested: 2147483600 + 100 gives
        // 2147483700, above the limit of 2147483647.
        qint64 reading = start;
        for (const Row& row : *rows) {
            const qint64 end =
                reading + row.value(QStringLiteral("kmsluz")).toLongLong() + row.value(QStringLiteral("kmsoukr")).toLongLong();
            // A reading the column cannot hold would be stored wrapped round.
            if (end > std::numeric_limits<int>::max() || end < std::numeric_limits<int>::min()) {
                overflow = true;
                return false;
            }
            // Each trip binds its values to a fresh copy, which leaves the prepared text in
            // `update` without bindings.
            Sql step = update;
            if (!session.db.execute(step.bind("s1", int(reading)).bind("s2", int(end)).bind("id", row.value(0))))
                return false;
            reading = end;
        }
        return true;
    });
    // Shown after the transaction has ended, so no message waits on the user while it is open.
    // Other failures return false without a message from here.
    if (overflow)
        session.ui.message(Severity::Error, logbookText("karmo::TfKnihaJizd",
                                                        "Stav tachometru přesahuje největší možnou hodnotu, "
                                                        "stavy nebyly přepočítány."));
    return ok;
}

// Clears the readings and keeps the kilometres, from which RecountReadings can build them again. A
// single statement needs no transaction of its own.
bool ZeroReadings(Session& session, int vehicleId, int year) {
    return session.db
        .execute(Sql("UPDATE knihajizd SET stav1 = 0, stav2 = 0 WHERE vuz = :car AND datum >= :d1 AND datum <= :d2")
                     .bind("car", vehicleId)
                     .bind("d1", YearStart(year))
                     .bind("d2", YearEnd(year)))
        .has_value();
}

// Fills the sheet from top to bottom: period and practice, vehicle, column titles, a row for each
// trip, then the totals. The trips are read first, so a failed read returns false before anything
// is written.
bool FillLogbookSheet(Session& session, SpreadsheetWriter& sheet, const LogbookVehicle& vehicle, const QDate& from,
                      const QDate& to) {
    const auto trips = ReadTrips(session.db, vehicle.id, from, to);
    if (!trips)
        return false;
    const char* c = "karmo::TfKnihaJizd";
    sheet.setLandscape(false);
    sheet.setMargins(0.2, 0.2, 0.2, 0.4);
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    sheet.setColumnWidth(0, 8);
    sheet.setColumnWidth(1, 35);
    for (int column = 2; column <= 5; ++column)
        sheet.setColumnWidth(column, 12);
    const SheetCellStyle heading{.fontSize = 9, .bold = true};
    const QString format = QStringLiteral("dd.MM.yyyy");
    sheet.writeText(0, 0,
                    logbookText(c, "KNIHA JÍZD ZA OBDOBÍ ") + from.toString(format) + QStringLiteral(" - ") +
                        to.toString(format),
                    heading);
    sheet.writeText(0, 5, session.CurrentUser.PracticeName,
                    {.fontSize = 9, .bold = true, .align = SheetAlign::Right});
    sheet.writeText(1, 0, logbookText(c, "vozidlo: ") + vehicle.typ, heading);
    // The macro only marks the texts for translation; the lookup happens in the loop below, so its
    // context must equal `c`.
    const char* titles[] = {QT_TRANSLATE_NOOP("karmo::TfKnihaJizd", "datum"),
                            QT_TRANSLATE_NOOP("karmo::TfKnihaJizd", "směr cesty"),
                            QT_TRANSLATE_NOOP("karmo::TfKnihaJizd", "poč.stav km"),
                            QT_TRANSLATE_NOOP("karmo::TfKnihaJizd", "kon.stav km"),
                            QT_TRANSLATE_NOOP("karmo::TfKnihaJizd", "ujeto služebně"),
                            QT_TRANSLATE_NOOP("karmo::TfKnihaJizd", "ujeto soukromě")};
    for (int column = 0; column < 6; ++column)
        sheet.writeText(2, column, logbookText(c, titles[column]), {.bottomBorder = true});
    // Rows count from 0 here, so the first trip lands in the row that formulas call 4. After the
    // loop `row` is the row of the totals.
    int row = 3;
    for (const LogbookTrip& trip : *trips) {
        sheet.writeText(row, 0, trip.datum.toString(format));
        sheet.writeText(row, 1, trip.smer);
        sheet.writeNumber(row, 2, trip.stav1);
        sheet.writeNumber(row, 3, trip.stav2);
        sheet.writeNumber(row, 4, trip.kmsluz);
        sheet.writeNumber(row, 5, trip.kmsoukr);
        ++row;
    }
    const SheetCellStyle total{.topBorder = true};
    sheet.writeText(row, 0, logbookText(c, "CELKEM:"), total);
    // Empty cells carry the top border across the columns without a total, so the line above the
    // totals is unbroken.
    for (int column = 1; column < 4; ++column)
        sheet.writeText(row, column, QString(), total);
    if (trips->isEmpty()) {
        // A sum over no trip rows would take in its own cell.
        sheet.writeNumber(row, 4, 0, total);
        sheet.writeNumber(row, 5, 0, total);
    } else {
        // The zero-based index of the totals row equals the formula number of the last trip row.
        // Five trips fill rows 3 to 7, `row` is 8, and SUM(E4:E8) covers exactly those five.
        sheet.writeFormula(row, 4, QStringLiteral("SUM(E4:E%1)").arg(row), total);
        sheet.writeFormula(row, 5, QStringLiteral("SUM(F4:F%1)").arg(row), total);
    }
    return true;
}

// Splits a destination that carries its distance in brackets: "Brno (45)" gives "Brno", 45 and
// true. Without a usable number the text comes back whole with 0 and false. The first bracket of
// each kind counts, so "Brno (centrum) (45)" stays unsplit.
DestinationDistance ParseDestination(const QString& text) {
    DestinationDistance d{text, 0, false};
    const int open = text.indexOf(QLatin1Char('('));
    const int close = text.indexOf(QLatin1Char(')'));
    if (open < 0 || close < 0 || close < open)
        return d;
    bool ok = false;
    const int km = text.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
    if (!ok)
        return d;
    QString name = text.left(open);
    // Only the spaces before the bracket go; leading ones are kept.
    while (!name.isEmpty() && name.back().isSpace())
        name.chop(1);
    return {name, km, true};
}

// Needs both readings above 0, as 0 stands for one not filled in; otherwise there is no value to
// offer. Readings 12000 and 12045 give 45.
std::optional<int> BusinessFromReadings(int start, int end) {
    if (start > 0 && end > 0)
        return end - start;
    return std::nullopt;
}

// The reverse calculation: 12000 with 40 business and 5 personal kilometres gives 12045. Without a
// start above 0 it returns nothing, so the caller can leave the end reading alone.
std::optional<int> EndFromKilometres(int start, int business, int personal) {
    if (start > 0)
        return start + business + personal;
    return std::nullopt;
}

}  // namespace karmo
