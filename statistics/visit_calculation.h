#pragma once

#include <QCoreApplication>

#include "statistics/prints_menu.h"

// "Kalkulace návštěv": every visit of a period by the attending user and by day with its drug,
// procedure, material and total amounts, a line after every day and every user, and the totals of
// the period, as a fixed-width text file or as a spreadsheet.
namespace karmo {

class MainWindowServices;
class Session;

struct VisitCalculationTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::VisitCalculationTexts)
};

// The visits in the order they are listed: by user, then by time (also run alone by the
// benchmarks).
Sql VisitCalculationStatement(const ListPeriod& period);
// The number of visits of the period and the sums of their four amounts, over every visit of the
// period (also those whose owner, animal, case or user row is missing).
Sql VisitCalculationTotalsStatement(const ListPeriod& period);

// The text file "sestava.txt", announced and opened. The status bar shows the progress and the
// user's name again at the end. False when a statement failed (reported; no file) or the file
// could not be written.
bool ExportVisitCalculationText(Session& session, MainWindowServices& main, const ListPeriod& period);
// The spreadsheet "sestava.xlsx", announced and opened; the status bar keeps its last percentage.
bool ExportVisitCalculationSheet(Session& session, MainWindowServices& main, const ListPeriod& period);

}  // namespace karmo
