/*
 * Turns stock-card and price-list picks into the common SlotItem and maps keys to slot editor
 * actions.
 */
#include "items/slot_editor_base.h"

#include <QKeyEvent>

#include "items/price_list_pick.h"
#include "stock/api.h"

namespace karmo {

std::optional<SlotItem> PickSlotStockCard(Session& session, WindowHost* host, QWidget* parent) {
    const auto card = PickFromStockRegister(host, session, parent, stock::StockPickRequest{});
    if (!card)
        return std::nullopt;
    // A card counts as in stock only above zero; a price-list row below is marked as in stock
    // without a test.
    return SlotItem{card->id, card->name, card->salePrice, card->stock > 0, false};
}

std::optional<SlotItem> PickSlotPriceListRow(Session& session, WindowHost* host, ItemSlotKind kind) {
    // Every kind but Service opens the materials list, so callers must turn drug slots away first,
    // as SlotEditorBase does.
    const auto list = kind == ItemSlotKind::Service ? PriceListKind::Services : PriceListKind::Materials;
    const auto row = PickFromPriceList(session, host, list, nullptr, true);
    if (!row)
        return std::nullopt;
    return SlotItem{row->id, row->name, row->price, true, true};
}

// Alt must be the only modifier for a pick, while Enter saves with whatever modifiers are held,
// including the keypad flag.
SlotEditorKey SlotEditorKeyOf(const QKeyEvent* event) {
    if (event->modifiers() == Qt::AltModifier && event->key() == Qt::Key_S)
        return SlotEditorKey::PickFromStock;
    if (event->modifiers() == Qt::AltModifier && event->key() == Qt::Key_C)
        return SlotEditorKey::PickFromPriceList;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return SlotEditorKey::Save;
    return SlotEditorKey::None;
}

}  // namespace karmo
