#pragma once

#include <QString>
#include <QStringList>

namespace karmo {

namespace testing {
class Workstation;
}

namespace workstations {

// The workstation worker's command that cancels received delivery items:
//
//   delivery-cancels FIRST LAST   cancels the items FIRST to LAST of `dodavky`; one cancelled
//                                 prints "stock ok -UNITS MILLISECONDS", one the card could not
//                                 give "delivery short ID", one cancelled already "delivery gone ID"
//
// False for another command (the worker then knows it otherwise).
bool RunDeliveryCancelCommand(testing::Workstation& w, const QString& command, const QStringList& arguments);

}  // namespace workstations
}  // namespace karmo
