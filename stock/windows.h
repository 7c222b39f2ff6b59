#pragma once

// The windows of this part of the program that other parts open, with what each takes and gives
// back. No widget header here: a caller compiles against these types before the window exists,
// and its button stays disabled while nobody registered the window.

#include <QDate>
#include <QDateTime>
#include <QString>

#include "core/plugin/windows.h"

namespace karmo {
class StockBookingForm;
}

namespace karmo::stock {

// The stock register of the current store opened to pick a card. With `bulkTarget` and
// `bulkPick` it fills the free lines of that booking form itself and gives no card back.
struct StockPickRequest {
    bool allowStoreChange = false;  // the store may be switched (F6)
    bool bulkPick = false;
    bool fillDrugForm = false;  // the target is the drug booking form
    StockBookingForm* bulkTarget = nullptr;

    bool operator==(const StockPickRequest&) const = default;
};

// The card picked, with the store it was picked in.
struct StockCardPick {
    QString storeTable;
    int id = 0;
    QString name;
    QString package;
    QString batch;
    double salePrice = 0;
    double purchasePrice = 0;
    double vat = 0;
    double stock = 0;
    bool mayGoNegative = false;
    int group = 0;
    double withdrawal = 0;  // days
    int classId = 0;
};

inline constexpr WindowId<StockPickRequest, StockCardPick> StockRegister{"TfSklad"};

// The editor of one stock card of the current store: a new card (id 0), a card edited, or a new
// card copied from `cardId`. Gives the saved card's id; nothing when nothing was saved.
struct StockCardRequest {
    enum class Mode { New, Edit, Copy };
    Mode mode = Mode::New;
    int cardId = 0;

    bool operator==(const StockCardRequest&) const = default;
};

struct StockCardSaved {
    int cardId = 0;
};

inline constexpr WindowId<StockCardRequest, StockCardSaved> StockCardEditor{"TfSklKarta"};

// The items of one received delivery (its delivery-note number and receipt time), to cancel or
// correct them on the stock and to change the delivery-note number. Gives whether anything was
// changed and the delivery's number as it now stands.
struct DeliveryItemsRequest {
    QString deliveryNoteNo;
    QDateTime deliveryDateTime;

    bool operator==(const DeliveryItemsRequest&) const = default;
};

struct DeliveryItemsResult {
    bool changed = false;
    QString deliveryNoteNo;
};

inline constexpr WindowId<DeliveryItemsRequest, DeliveryItemsResult> DeliveryItems{"TfDodavkaP"};

}  // namespace karmo::stock
