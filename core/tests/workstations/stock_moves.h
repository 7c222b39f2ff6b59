#pragma once

#include <QString>
#include <QStringList>

namespace karmo {

namespace testing {
class Workstation;
}

namespace workstations {

// The workstation worker's commands that move stock between the stores and return write-offs:
//
//   transfers COUNT STORE CARD TO_STORE   moves one unit of CARD of STORE to the store TO_STORE,
//                                         COUNT times; each prints "stock ok -1 MILLISECONDS" (what
//                                         left CARD) or "stock failed MILLISECONDS MESSAGE"
//   writeoff-returns FIRST LAST           returns the write-offs FIRST to LAST onto their cards; one
//                                         returned prints "stock ok QUANTITY MILLISECONDS", one
//                                         returned already "writeoff already ID"
//
// False for another command (the worker then knows it otherwise).
bool RunStockMoveCommand(testing::Workstation& w, const QString& command, const QStringList& arguments);

}  // namespace workstations
}  // namespace karmo
