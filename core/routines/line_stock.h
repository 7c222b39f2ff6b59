#pragma once

#include <QVariant>

namespace karmo {

struct StockPosting;

// A drug or material line keeps what its booking took off its stock card (`odepsano`), because a
// card held at 0 takes less than the line's count. Deleting the line, its visit or its case gives
// back only that amount.

// The amount to keep on a line whose booking made `posting`: what the card really lost, 0 when no
// card was posted.
double WrittenOffAmount(const StockPosting& posting);

// What deleting a line gives back to its card `cardId`: the amount the line keeps; for a line booked
// before lines kept it (`writtenOff` null), its count; nothing for a line without a card.
double StockToReturn(int cardId, const QVariant& writtenOff, double count);

}  // namespace karmo
