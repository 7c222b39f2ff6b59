#pragma once

// The appointment book of the main window: the rows of one day, how each is drawn, which items
// of its popup a row offers and the deletes that keep the book's place. No widgets here.

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "core/db/database.h"

namespace karmo {

class Session;

// The workplace number of the cash desk's waiting rows.
inline constexpr int kCashDeskWorkplace = 11;

// One row of `schedule`.
struct AppointmentRow {
    int id = 0;
    QDateTime datum;
    bool nacas = false;  // booked for the time in datum
    int pracoviste = 0;
    QString text;
    int majitel = 0;
    int pacient = 0;
    int pripad = 0;
    int navsteva = 0;
    bool ceka = false;  // a waiting row

    // The book's "Čas": "hh:mm" of a booking for a time, empty for one for the day.
    QString cas1() const;
};

AppointmentRow AppointmentFromRecord(const Row& record);

// The day query: the rows from the day's 00:00 up to the next day's 00:00, the bookings for a
// time first in time order, then the rest by datum, ties by id.
Sql AppointmentDayQuery(const QDate& day);
std::optional<QList<AppointmentRow>> ReadAppointmentDay(Database& db, const QDate& day);

// The row of `id` in the day's rows; the first row (0) when it is not there, -1 for an empty day.
int RowOfAppointment(const QList<AppointmentRow>& rows, int id);
// The id the book stands on after row `index` is deleted: the next row's, 0 after the last.
int IdAfterDelete(const QList<AppointmentRow>& rows, int index);

// Deletes the row; a row already deleted elsewhere is deleted again without effect.
bool DeleteAppointment(Database& db, int id);

// How a cell of the book is drawn. No colour: the grid's own font colour.
struct AppointmentCellLook {
    std::optional<QColor> colour;
    bool italic = false;
    bool bold = false;
    bool operator==(const AppointmentCellLook&) const = default;
};
// `selected`: the cell is selected or current and the grid has the focus.
AppointmentCellLook OrderGridCellLook(const AppointmentRow& row, const std::array<int, 11>& workplaceColours,
                                      bool selected);

// ---- The popup (PopupMenu2) ----

enum OrderItem {
    miOrder0 = 0,  // "Objednat nový případ"
    miOrder1,      // "Objednat další návštěvu v případu"
    miOrder2,      // "Nová objednávka mimo kartotéku"
    miOrder3,      // "Změna objednávky"
    miOrder4,      // "Zrušit objednávku"
    miOrder5,      // find the patient or case, or create the owner
    miOrder6,      // create the case or visit, or reopen the waiting visit
    miOrder7,      // "Zaplaceno"
    miOrder8,      // "Sběrná faktura"
};
inline constexpr int kOrderItemCount = 9;

// What the card index has selected when the popup opens.
struct CardIndexSelection {
    int ownerId = 0;
    int patientId = 0;
    bool patientDead = false;
    bool patientHasCases = false;
};
// Reads the selected patient's death mark and whether he has cases.
CardIndexSelection ReadCardIndexSelection(Session& session);

struct OrderItemState {
    QString caption;
    bool enabled = false;
};
// The captions and enabling of the nine items. `row`: the selected row, none on an empty day.
// `mayTreat`: the user's right to treat patients; `invoiceThere`: the collective invoice can be
// opened.
std::array<OrderItemState, kOrderItemCount> PopupMenu2Items(const AppointmentRow* row,
                                                            const CardIndexSelection& selection,
                                                            bool mayTreat, bool invoiceThere);

}  // namespace karmo
