#pragma once

// The windows of the sales documents that other parts open, with what each takes and gives back.
// No widget header here: a caller compiles against these types before the window exists, and its
// button stays disabled while nobody registered the window.

#include <QDate>
#include <QString>

#include "core/plugin/windows.h"

namespace karmo::sales {

// ---- Delivery notes printed again ----

// Which delivery notes a print covers.
enum class DeliveryNoteScope {
    Visit,     // the visit `visitId`, whatever its number
    Document,  // the visits the document `docNumber` billed that carry a number
    Period,    // the visits from..to (both days whole) that carry a number
};

// The delivery notes of visits, previewed: one visit's note, or every number of a document or of
// a period, each number on pages of its own with its visits and its totals. `withVat` prints the
// VAT payer's layout (rates and totals with VAT), else the non-payer's with its VAT-status line.
// `copies` preset the printer dialog.
struct DeliveryNotePrintRequest {
    DeliveryNoteScope scope = DeliveryNoteScope::Visit;
    int visitId = 0;
    QString docNumber;
    QDate from;
    QDate to;
    bool withVat = true;
    int copies = 1;
};
inline constexpr WindowId<DeliveryNotePrintRequest, Nothing> DeliveryNotePrint{"TfrepDodaciListyQ"};

// The overview of the delivery notes a document billed, per animal or herd: drugs, services,
// other items, travel, total, total with VAT and VAT of each visit, previewed. The VAT is taken at
// the two rates of the regime in force (the session's VatSettings).
struct DeliveryNoteOverviewRequest {
    QString docNumber;
};
inline constexpr WindowId<DeliveryNoteOverviewRequest, Nothing> DeliveryNoteOverview{"TfrepDodaky1"};

// ---- The items of a document per animal ----

// The items a document billed, per patient, with each patient's totals without and with VAT,
// previewed; ordered by date (then herd animal), or `byHerdAnimal` by herd animal (then date).
struct ItemBreakdownRequest {
    QString docNumber;
    bool byHerdAnimal = false;
};
inline constexpr WindowId<ItemBreakdownRequest, Nothing> ItemBreakdown{"TfrepKalkulaceF"};

}  // namespace karmo::sales
