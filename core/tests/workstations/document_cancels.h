#pragma once

#include <QString>
#include <QStringList>

namespace karmo::testing {
class Workstation;
}

namespace karmo::workstations {

// The cancelling of issued documents as a command of workstation_worker:
//
//   cancel COUNT ID    cancels the journal document ID, COUNT times; each prints "cancel done",
//                      "cancel already" (no such document any more) or "cancel failed MESSAGE"
//
// The workstation journals the movements of every store. False when `command` is not this one.
bool RunDocumentCancelCommand(testing::Workstation& w, const QString& command, const QStringList& arguments);

}  // namespace karmo::workstations
