#pragma once

#include <QString>
#include <QStringList>

namespace karmo::testing {
class Workstation;
}

namespace karmo::workstations {

// The cash desk's commands of workstation_worker, each line of output one outcome:
//
//   consolidate COUNT FROM TO     consolidates the takings rows from FROM to TO ("dd.mm.yyyy")
//                                 COUNT times; prints "consolidated ok" or "consolidated failed MESSAGE"
//   takein COUNT USER             takes in COUNT times the cash takings of the user USER posted on
//                                 1.3.2026 to 15.3.2026; prints "takings written", "takings taken"
//                                 (already in the cash book) or "takings failed MESSAGE"
//
// The workstation records as the user 1. False when `command` is none of these.
bool RunTakingsCommand(testing::Workstation& w, const QString& command, const QStringList& arguments);

}  // namespace karmo::workstations
