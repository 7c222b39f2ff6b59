#pragma once

#include <QString>
#include <QStringList>

namespace karmo::testing {
class Workstation;
}

namespace karmo::workstations {

// The cash-desk commands of workstation_worker (see cash_desk_worker.cpp). False when `command` is
// none of them.
bool RunCashDeskCommand(testing::Workstation& w, const QString& command, const QStringList& arguments);

// The amount of the receipt a cash desk posts as its i-th: 10 and a quarter, a half or three
// quarters, which binary doubles hold exactly, so that the credit compares exactly.
inline double CashDeskReceiptAmount(int i) {
    return 10 + 0.25 * (i % 4);
}

}  // namespace karmo::workstations
