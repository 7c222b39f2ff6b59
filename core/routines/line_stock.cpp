#include "core/routines/line_stock.h"

#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"

namespace karmo {

double WrittenOffAmount(const StockPosting& posting) {
    // Levels are kept to three decimals; the difference of two of them is rounded the same way.
    return posting.posted ? RoundToDecimals(3, -posting.appliedChange()) + 0.0 : 0;
}

double StockToReturn(int cardId, const QVariant& writtenOff, double count) {
    if (cardId <= 0)
        return 0;
    if (writtenOff.isNull())
        return count;
    return writtenOff.toDouble();
}

}  // namespace karmo
