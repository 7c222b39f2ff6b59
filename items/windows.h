#pragma once

// The windows of this part of the program that other parts open, with what each takes and gives
// back. No widget header here: a caller compiles against these types before the window exists,
// and its button stays disabled while nobody registered the window.

#include <QDate>
#include <QString>
#include <optional>

#include "core/plugin/windows.h"

namespace karmo::items {

// A procedure calculation picked for booking: the calculation, the flat quantities chosen with it
// (0: asked line by line) and the kinds of items it holds.
struct CalculationPick {
    int calculationId = 0;
    double drugMultiplier = 0;  // every drug line
    int packageCount = 0;       // every service line
    double materialFee = 0;     // every material line
    quint8 parts = 0;           // 1 drugs, 2 services, 4 materials

    bool operator==(const CalculationPick&) const = default;
};

// The calculations of the current store, opened to pick one for booking; nothing when the list
// was closed without a pick.
inline constexpr WindowId<Nothing, CalculationPick> CalculationList{"TfUkonyE"};

// The procedure package editor: a new package (`packageId` 0) or the package `packageId`, edited in
// its own store, which becomes the current store. Gives the saved package's id; nothing when it
// was closed without saving.
struct PackageEditorRequest {
    int packageId = 0;
};
inline constexpr WindowId<PackageEditorRequest, int> PackageEditor{"TfUkon"};

// The visit's booking forms: empty, or filled from a picked calculation. The drug form may open
// the stock-card pick as soon as it shows ("S").
struct BookingRequest {
    int visitId = 0;
    std::optional<CalculationPick> calculation{};
    bool openStockOnShow = false;  // drugs only

    bool operator==(const BookingRequest&) const = default;
};

// What a booking form did: whether it booked lines onto the visit. The package list opened with
// booking off books nothing and gives the chosen package back packed as one fixed-position text:
// three service ids and six stock-card ids ("%.6d" each), the six drug quantities ("%8.2f" each),
// two material ids, their two quantities, the counts of services, drugs and materials, then the
// package's name.
struct BookingResult {
    bool booked = false;
    QString packageContents{};
};

inline constexpr WindowId<BookingRequest, BookingResult> DrugBooking{"TfLeky"};
inline constexpr WindowId<BookingRequest, BookingResult> MaterialBooking{"TfPZTy"};
inline constexpr WindowId<BookingRequest, BookingResult> ServiceBooking{"TfVykony"};

// The correction of one booked line of the visit (its `cis`).
struct LineCorrectionRequest {
    int lineId = 0;

    bool operator==(const LineCorrectionRequest&) const = default;
};

struct LineCorrectionResult {
    bool corrected = false;
};

inline constexpr WindowId<LineCorrectionRequest, LineCorrectionResult> DrugCorrection{"TfLek"};
inline constexpr WindowId<LineCorrectionRequest, LineCorrectionResult> MaterialCorrection{"TfPZT"};
inline constexpr WindowId<LineCorrectionRequest, LineCorrectionResult> ServiceCorrection{"TfVykon"};

// The procedure packages of the current store, opened to book one onto the visit, or with
// `bookOnVisit` off to hand the chosen package back (BookingResult::packageContents) whatever
// visit is current.
struct PackageRequest {
    int visitId = 0;
    bool bookOnVisit = true;
};
inline constexpr WindowId<PackageRequest, BookingResult> PackageList{"TfUkony"};

// A row picked from the drug code list or from a price list: its id and name as shown; a drug
// also its EAN and its kind's code (DruhLeku), both empty from a price list; a price-list row also
// its price without VAT and its VAT rate as stored, both 0 from the drug code list.
struct CodeListPick {
    int id = 0;
    QString name;
    QString ean;
    QString drugKind;
    double price = 0;
    double vat = 0;
};

// The drug code list, opened to pick one drug.
inline constexpr WindowId<Nothing, CodeListPick> DrugCodeList{"TfCisLeku"};
// The service and material price lists, opened to pick one row. While the current case is a
// state order the service list offers only the state order's services, unless `allServices`.
struct PriceListRequest {
    bool allServices = false;
};
inline constexpr WindowId<PriceListRequest, CodeListPick> ServicePriceList{"TfCisVykonu"};
inline constexpr WindowId<PriceListRequest, CodeListPick> MaterialPriceList{"TfCisPZT"};

}  // namespace karmo::items
