#pragma once

// The practice's ten workplaces of the appointment book (names and colours) and the day view's
// query. No widgets here.

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "core/db/database.h"

namespace karmo {

class Session;

inline constexpr int kWorkplaceCount = 10;

struct Workplace {
    QString name;
    int colour = 0;  // a stored colour value (core/base/colours.h)
    bool operator==(const Workplace&) const = default;
};

// The workplaces by position, at most ten; nothing after a failed read (reported).
std::optional<QList<Workplace>> ReadWorkplaces(Database& db);
// The booking dialog's caption and colour of workplace `number` (1..10) that has no row.
Workplace BookingDialogWorkplace(int number);
// Rewrites the ten workplaces in one unit of work, then reloads the session's WorkplaceColours.
// False after a failure (reported); the table and the colours are then as before.
bool StoreWorkplaces(Session& session, const QList<Workplace>& workplaces);

// The day view's query: the day's rows by workplace, the bookings for a time first.
Sql OrderCalendarDayQuery(const QDate& day);
// The day view's rows; nothing after a failed read (reported).
std::optional<Rows> ReadOrderCalendarDay(Database& db, const QDate& day);
// The day view's font colour of a workplace: 1 black, 2 red, 3 blue, 4 green, 5 maroon; none (the
// grid's own) for any other.
std::optional<QColor> OrderCalendarColour(int workplace);

}  // namespace karmo
