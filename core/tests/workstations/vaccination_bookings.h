#pragma once

#include <QString>
#include <functional>

namespace karmo::testing {
class Workstation;
}

namespace karmo::workstations {

// A workstation booking the vaccination package `packageId` `count` times on the visit `visitId`, as
// the vaccination form's "Vyber" does (one vaccination, no consumables, on the visit's day and
// time). Each booking prints "stock ok TAKEN MILLISECONDS", TAKEN being what the booked drug line
// took off its card (odepsano), or "stock failed MILLISECONDS MESSAGE" when nothing was booked.
void RunVaccinationBookings(testing::Workstation& workstation, int count, int visitId, int packageId,
                            const std::function<void(const QString&)>& print);

}  // namespace karmo::workstations
