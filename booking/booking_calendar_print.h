#pragma once

#include "booking/kennel_booking.h"
#include "core/report/report_model.h"

// The booking calendar on paper: the grid as the calendar shows it, in its colours, over as many
// pages as it needs across and down. Every page repeats the two fixed columns (the kennel's number
// and category) and the two fixed rows (the date and the weekday), so that each cell can be read
// on its own page. Pages run across first: the days of the first kennels, then the next kennels.
// Each page carries the caption with the shown period and "Strana n/m" of the whole print.
namespace karmo {

// Printed sizes of the grid's cells in millimetres (the screen's 31, 40 and 22 pixels).
inline constexpr double kCalendarFixedColumnWidth = 8.2;
inline constexpr double kCalendarDayColumnWidth = 10.6;
inline constexpr double kCalendarRowHeight = 5.8;

ReportDocument KennelCalendarPages(const KennelGrid& grid, const ReportPageSetup& setup = {});

}  // namespace karmo
