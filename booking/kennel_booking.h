#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

#include "booking/kennels.h"
#include "core/db/database.h"

namespace karmo {

// The booking calendar of the pet hotel: 21 days of kennel occupancy, one row per kennel, and the
// reservations (hotelbook) with their animals (hotelanimal). The grid below is the whole model of
// what the calendar shows; the view only paints it.

inline constexpr int kBookingDays = 21;
inline constexpr int kBookingColumns = kBookingDays + 2;  // the kennel's number and category first
inline constexpr int kBookingHeaderRows = 2;              // the date and the weekday
// The background of a weekend (the tooltip colour of older workstations).
inline constexpr int kInfoColourValue = static_cast<int>(0x80000018u);
inline constexpr int kRedColourValue = 0x0000FF;
inline constexpr int kBlackColourValue = 0;
inline constexpr int kWhiteColourValue = 0xFFFFFF;
// A new reservation's bar: light green.
inline constexpr int kNewBookingColourValue = 0x80FF80;

// One reservation as the calendar and its dialog read it.
struct KennelBooking {
    int id = 0;
    QString kennel;  // cislo
    int places = 1;  // mist
    int colour = 0;
    QString client;   // klient
    QString animal;   // zvire
    QString address;  // adresa
    QDate from, to;   // datum1, datum2 (the last day)
    QString note;     // pozn
    bool present = false;  // stav
};

struct BookingCell {
    QString text;
    int fontColour = kWindowTextColourValue;
    int backColour = kWindowColourValue;
    bool bold = false;
    int bookingId = 0;  // the reservation covering the cell; in column 1 the carried-in one
    int span = 1;       // columns the cell is merged over (0 for a cell inside another's span)
};

class KennelGrid {
  public:
    // The kennels' rows under the two header rows, every day cell free.
    explicit KennelGrid(const QList<KennelRow>& kennels = {});

    int rowCount() const { return int(cells_.size()); }
    int kennelCount() const { return rowCount() - kBookingHeaderRows; }
    const BookingCell& cell(int column, int row) const { return cells_[row][column]; }
    QDate firstDay() const { return first_; }
    QDate day(int column) const { return first_.addDays(column - 2); }

    // Lays out the reservations (those that touch the 21 days from `first`) over the day cells
    // and computes the free counts and the presence count; the species tally is set apart.
    void place(const QDate& first, const QList<KennelBooking>& bookings);

    // The first cell of the merged area holding (column, row).
    QPoint spanStart(int column, int row) const;
    // The reservation `id` as last placed; nullptr when it is not shown.
    const KennelBooking* booking(int id) const;
    // Whether the reservation id of a day cell began before the first shown day.
    bool carriedIn(int column, int row) const;

    // Free kennels of each day column (index 0 = column 2).
    const QList<int>& freeCounts() const { return free_; }
    // Reservations marked present on the first shown day.
    int presentCount() const { return present_; }
    // The reservations covering the first shown day (the tally's animals are theirs).
    QList<int> firstDayBookings() const;

    QString tally;  // "Obsazení:" of the first shown day

  private:
    BookingCell& at(int column, int row) { return cells_[row][column]; }

    QList<QList<BookingCell>> cells_;
    QDate first_;
    QHash<int, KennelBooking> bookings_;
    QList<int> free_;
    int present_ = 0;
};

// "d.M." of a header cell.
QString BookingDayText(const QDate& day);
// The text of a reservation's bar: client, animal and count on three lines, "@ " first when present.
QString BookingBarText(const KennelBooking& b);
// The species tally: each species (letter case ignored, as first met) with its count, in the
// order first met, "pes - malý: 2, kočka: 1".
QString SpeciesTally(const QStringList& species);

// The reservations that touch the 21 days from `first`; nothing when the statement failed.
std::optional<QList<KennelBooking>> ReadShownBookings(Database& db, const QDate& first);
// Fills the grid for the 21 days from `first`: the reservations, then the tally of the first day.
// False when a statement failed (reported): the grid then shows what it could read.
bool FillBookingGrid(Database& db, KennelGrid& grid, const QDate& first);

// One reservation; an empty inner optional when it is gone, nothing when the statement failed.
std::optional<std::optional<KennelBooking>> ReadKennelBooking(Database& db, int id);
// The detail text of "Zobrazit detail".
QString BookingDetailText(const KennelBooking& b);

// Dragging: whether the bar under `origin` (the first cell of its area) may be dragged (moves
// allowed, a bar that is neither carried in nor runs past the last shown day), and whether it
// may be dropped at `target`.
bool CanDragBooking(const KennelGrid& grid, QPoint origin);
bool CanDropBooking(const KennelGrid& grid, QPoint origin, QPoint target);

// The outcome of a move or a save that needs the kennel's days free.
enum class BookingWrite { Done, Occupied, Gone };
// Moves the reservation under `origin` to `target` (an accepted drop): the target row's kennel,
// from the target's day for the bar's shown length. Checks again in its unit of work that those
// days are still free.
std::optional<BookingWrite> MoveBooking(Database& db, const KennelGrid& grid, QPoint origin, QPoint target);
// The move itself: the reservation `id` to `kennel` for the days `from` to `to`.
std::optional<BookingWrite> MoveBooking(Database& db, int id, const QString& kennel, const QDate& from,
                                        const QDate& to);
QString BookingMoveRefusedText();

// Deletes the reservation and its animals as one unit.
bool DeleteKennelBooking(Database& db, int id);
// "Přítomen/Nepřítomen": present when the bar was not, not present when it was.
bool SetBookingPresence(Database& db, int id, bool present);

// ---- The reservation dialog ----

// The last free day of the kennel after a reservation starting on `from` (the day before the
// next reservation's start); an invalid date when no later reservation exists. Nothing when the
// statement failed (reported).
std::optional<QDate> KennelFreeUntil(Database& db, const QString& kennel, const QDate& from, int bookingId);

enum class BookingProblem { None, NoClient, EndBeforeStart, NotFree, Gone };
struct BookingSave {
    int id = 0;
    BookingProblem problem = BookingProblem::None;
    QDate freeUntil;  // for NotFree: the last free day read in the save
};
QString BookingProblemText(BookingProblem problem, const QDate& freeUntil);
// A colour the bars may not take (the grid's backgrounds).
bool BookingColourRefused(int colour);
QString BookingColourRefusedText();

// Checks and saves a reservation (id 0: new, with places 1 and no animal text; else only the
// client, colour, address, end, note and presence are written). `shownFreeUntil` is the dialog's
// "max."; the save checks the kennel's days again in its own unit of work.
std::optional<BookingSave> SaveKennelBooking(Database& db, const KennelBooking& b, const QDate& shownFreeUntil);

// ---- The animals of a reservation ----

struct BookingAnimal {
    int id = 0;
    int bookingId = 0;
    QString species;  // druh
    QString breed;    // rasa
    QString sex = QStringLiteral("M");
    bool castrated = false;
    QString name;  // pjmeno
    QString description;
    QString client;
    bool present = false;
};
inline const QStringList kBookingSpecies = {QStringLiteral("pes - malý"), QStringLiteral("pes - střední"),
                                            QStringLiteral("pes - velký"), QStringLiteral("kočka"),
                                            QStringLiteral("králík")};

std::optional<QList<BookingAnimal>> ReadBookingAnimals(Database& db, int bookingId);
// Saves an animal (id 0: new); its id, 0 when the species is empty; nothing when a statement failed.
std::optional<int> SaveBookingAnimal(Database& db, const BookingAnimal& a);
QString BookingAnimalNoSpeciesText();
bool DeleteBookingAnimal(Database& db, int id);

}  // namespace karmo
