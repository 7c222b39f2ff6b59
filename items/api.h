#pragma once

// What other parts of the program call of the items' logic: booking lines onto a visit, the
// procedure packages (read, stock test, re-pointing of their drug slots, their card lines) and the
// replacement of a VAT rate in a price list or a store. No widget header here; everything else in
// this folder is private to it.

#include <QString>

#include "items/booking_line.h"
#include "items/procedure_package.h"

class QWidget;

namespace karmo {

class Session;

// Runs the dialog replacing one VAT rate by another in `table` (a price list or a store table);
// true when the replacement ran (the caller reads its list again).
bool RunVatRateChange(Session& session, QWidget* parent, const QString& table);

}  // namespace karmo
