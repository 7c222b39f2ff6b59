#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

#include "booking/windows.h"
#include "core/db/database.h"
#include "core/grid/list_rows.h"

namespace karmo {

class Session;

// Grooming appointments (table strihani): the list of every grooming, newest first, and what its
// dialog reads and saves. The list reads a window at a time along the index of the column it is
// sorted by; the owner's and the animal's texts come from the same statement.

// What the list reads (fields: ID, DATUM, MAJITEL, PACIENT, STRIH, MYTI, SRST, DRAPKY, USI, ZLAZY,
// CAS0, ODBER, CENA, STRIHAC, POZN, and for the texts MID, PRIJMENI, MJMENO, STAT, TEL1, TEL2, PID,
// DRUH, RASA, PJMENO).
ListPaging GroomingPaging();
// Newest first.
QStringList GroomingInitialOrder();
// The order a title click on the column of `field` gives (its index's columns; the id follows);
// empty for the computed columns, which do not sort.
QStringList GroomingSortOrder(const QString& field);

// "Příjmení Jméno, stát, tel1, tel2" of the row's owner; empty when it has none or he is gone.
QString GroomingClientText(const QSqlRecord& row);
// "druh, plemeno, jméno" of the row's animal; empty when it has none or it is gone.
QString GroomingAnimalText(const QSqlRecord& row);
// A row of the list as the dialog takes it.
booking::GroomingRow GroomingRowOf(const QSqlRecord& row);

// The eight code lists of the dialog, kept in strihcis by their number 1..8: cuts, baths, coats,
// claws, ears, glands, durations ("hh:mm") and groomers.
inline constexpr int kGroomingListCount = 8;
inline constexpr int kGroomingDurations = 7;
// The caption of the editor of list 1..8.
QString GroomingListCaption(int list);
// The items of list 1..8 in their order; nothing when the statement failed (reported).
std::optional<QStringList> LoadGroomingList(Database& db, int list);

// What the dialog's fields hold.
struct GroomingEntry {
    QString date;  // "dd.mm.yyyy"
    QString time;  // "hh:mm"
    int ownerId = 0;
    int patientId = 0;
    QString cut, bath, coat, claws, ears, glands;
    QString duration;  // the chosen item of the durations, "hh:mm"; empty: none
    QString pickupDate, pickupTime;
    double price = 0;
    QString groomer;
    QString note;
};

// Why an entry cannot be saved, in the order the save checks.
enum class GroomingProblem { None, NoAnimal, NoCut, Date, Time, PickupDate, PickupTime };
GroomingProblem CheckGrooming(const GroomingEntry& entry);
// The message of a problem.
QString GroomingProblemText(GroomingProblem problem);

// The duration as the table stores it: that time of day on 30.12.1899 (00:00 for none).
QDateTime GroomingDuration(const QString& duration);

// Saves the entry, which CheckGrooming found sound: a new grooming (id 0) or the grooming `id`.
// The saved grooming's id; nothing when the statement failed (reported).
std::optional<int> SaveGrooming(Database& db, int id, const GroomingEntry& entry);

// The animal's latest grooming strictly before `before`: an empty inner optional when there is
// none; nothing when the statement failed (reported).
std::optional<std::optional<booking::GroomingRow>> PreviousGrooming(Database& db, int patientId,
                                                                     const QDateTime& before);

}  // namespace karmo
