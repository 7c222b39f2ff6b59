#pragma once

// The windows of the takings and accounting reports that other parts open, with what each takes
// and gives back. No widget header here: a caller compiles against these types before the window
// exists, and its button stays disabled (its question unasked) while nobody registered the window.

#include <QDate>

#include "core/plugin/windows.h"

namespace karmo::takings {

// ---- Document-number settings ----

// The document series whose last number the user looks at and corrects by hand.
enum class NumberSeries {
    Cash,        // the cash series "H" (config.CPokl; a typed "D…" sets the "D" series)
    Transfer,    // the transfer series "F" (config.CFakt)
    Card,        // the card series "K" (config.CKartou)
    SalesSlips,  // the sales-slip numbering window ("Číslování prodejek": CisProdejek, CProdej)
};

// The setting of one series' last number, opened for example after a document was cancelled; it
// gives nothing back (the series is stored by the setting itself).
struct NumberSeriesRequest {
    NumberSeries series = NumberSeries::Cash;
};
inline constexpr WindowId<NumberSeriesRequest, Nothing> NumberSeriesSetting{"PoklDoklClick"};

// ---- Collective invoice ----

// The collective invoice of one owner's unbilled visits of a period, opened by the appointment
// book's "Sběrná faktura" on a cash-desk row (the period from 1 January to today, not asked).
struct CollectiveInvoiceRequest {
    int ownerId = 0;
    QDate from;
    QDate to;
};
inline constexpr WindowId<CollectiveInvoiceRequest, Nothing> CollectiveInvoice{"SFakturaClick"};

}  // namespace karmo::takings
