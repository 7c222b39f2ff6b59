#pragma once

// The windows of this part of the program that other parts open, with what each takes and gives
// back. No widget header here: a caller compiles against these types before the window exists,
// and its button stays disabled while nobody registered the window.

#include <QDate>
#include <QString>

#include "core/plugin/windows.h"

namespace karmo::staff {

// The vehicles' logbook: opened from the menu and from a visit's travel line; takes and gives
// nothing.
inline constexpr WindowId<Nothing, Nothing> Logbook{"TfKnihaJizd"};

// The duty categories' editor, from the roster's legend: gives back that the categories were
// saved, nothing when it was closed without saving.
struct DutyCategoriesSaved {};
inline constexpr WindowId<Nothing, DutyCategoriesSaved> DutyCategories{"TfSluzbyK"};

// The overview of every duty of one day, from the roster.
struct DutyDayRequest {
    QDate day;
};
inline constexpr WindowId<DutyDayRequest, Nothing> DutyDay{"TfSluzbyDen"};

// The attendance record editor, from the attendance window: a new row (id 0) or the correction of
// a row with its person's name and its times as the list shows them; gives back the saved row's id.
struct AttendanceEditRequest {
    int id = 0;
    QString name;
    QString arrivalDate;  // "dd.mm.yyyy"
    QString arrivalTime;  // "hh:mm"
    QString leaveDate;    // "30.12.1899" for an open row
    QString leaveTime;
};
struct AttendanceEditSaved {
    int id = 0;
};
inline constexpr WindowId<AttendanceEditRequest, AttendanceEditSaved> AttendanceEditor{"TfDochod"};

// The vehicle dialog, from the logbook: a new vehicle (id 0) or the correction of one; gives back
// the saved vehicle's id.
struct VehicleEditRequest {
    int id = 0;
};
struct VehicleEditSaved {
    int id = 0;
};
inline constexpr WindowId<VehicleEditRequest, VehicleEditSaved> VehicleEditor{"TfVozidlo"};

// The trip dialog, from the logbook: a new trip of the vehicle (id 0) with its preset date and
// time, or the correction of a trip with all its values; gives back the saved trip's id.
struct TripEditRequest {
    int vehicleId = 0;
    int id = 0;
    QString date;  // "dd.mm.yyyy"
    QString time;  // "hh:mm"
    QString smer;
    QString ucel;
    int stav1 = 0;
    int stav2 = 0;
    int kmsluz = 0;
    int kmsoukr = 0;
};
struct TripEditSaved {
    int id = 0;
};
inline constexpr WindowId<TripEditRequest, TripEditSaved> TripEditor{"TfJizda"};

}  // namespace karmo::staff
