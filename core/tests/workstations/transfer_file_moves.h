#pragma once

#include <QString>
#include <QStringList>

namespace karmo {

namespace testing {
class Workstation;
}

namespace workstations {

// The workstation worker's commands of the transfers to and from outside stores:
//
//   transfer-notes COUNT STORE CARD FOLDER   saves COUNT transfer notes of one unit of CARD of STORE
//                                            into FOLDER; each prints "stock ok -1 MILLISECONDS" or
//                                            "stock failed MILLISECONDS MESSAGE" (the card ran short)
//   transfer-load FILE STORE                 loads every paired row of the transfer file FILE onto the
//                                            cards of STORE ("Uložit vše"); prints "loaded ROWS
//                                            MILLISECONDS" or "stock failed MILLISECONDS MESSAGE"
//
// False for another command (the worker then knows it otherwise).
bool RunTransferFileCommand(testing::Workstation& w, const QString& command, const QStringList& arguments);

}  // namespace workstations
}  // namespace karmo
