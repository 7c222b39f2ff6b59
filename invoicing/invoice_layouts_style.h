#pragma once

#include <QString>

#include "core/report/report_model.h"
#include "core/routines/routines.h"

// What the invoice layouts share of their look: fonts and the way they write amounts and rates.
namespace karmo {

inline const ReportFont kInvoiceNormal{.size = 9};
inline const ReportFont kInvoiceBold{.size = 9, .bold = true};
inline const ReportFont kInvoiceSmall{.size = 7};
inline const ReportFont kInvoiceHeading{.size = 7, .bold = true};

inline constexpr double kInvoiceLine = 4.5;  // the height of a printed line

// An amount as the layouts print it: "%8.2f" with the decimal comma, without the leading blanks.
inline QString InvoiceMoney(double x) {
    return FormatTwoDecimals(x).trimmed();
}

// A rate in its shortest form with the decimal comma: "21", "9,5".
inline QString InvoiceRateText(double rate) {
    return DecimalPointToComma(FloatToSqlText(rate));
}

}  // namespace karmo
