#pragma once

#include <QEvent>
#include <QList>
#include <QWidget>
#include <optional>

#include "core/grid/numeric_edit.h"
#include "items/slot_items.h"

class QKeyEvent;

namespace karmo {

class Session;
class WindowHost;

// The picks of a slot editor; nothing when none was made. A stock card of the current store
// (through the register `host` keeps), or a row of the price list of the slot's kind (every
// service, whatever the case's kind).
std::optional<SlotItem> PickSlotStockCard(Session& session, WindowHost* host, QWidget* parent);
std::optional<SlotItem> PickSlotPriceListRow(Session& session, WindowHost* host, ItemSlotKind kind);

// What a key asks of a slot editor: Alt+S a stock card, Alt+C a price-list row, Enter the save.
enum class SlotEditorKey { None, PickFromStock, PickFromPriceList, Save };
SlotEditorKey SlotEditorKeyOf(const QKeyEvent* event);

// What the calculation and the package editors share over their slots of services, drugs and
// materials, which are filled only by picking: the pick into the focused slot from the keys or a
// click on the stock or price-list label, Enter saving, the lookup of a slot and the total of the
// slots' prices. `Slot` has kind, index, name (the edit) and price (the price edit).
template <class Slot>
class SlotEditorBase {
  public:
    using SlotKind = ItemSlotKind;

    virtual ~SlotEditorBase() = default;

    // Where the stock picks find the stock register (none: one per pick).
    WindowHost* Host = nullptr;

    // The slot of `kind` numbered `index` (from 0); the first slot for one the editor lacks.
    Slot& slot(SlotKind kind, int index) {
        for (Slot& s : slots_)
            if (s.kind == kind && s.index == index)
                return s;
        return slots_.front();
    }

    // The pickers fill the focused slot when it takes what they pick.
    void pickFromStock() {
        Slot* s = focusedSlot();
        if (!s || !takesStockCard(s->kind))
            return;
        if (const auto item = PickSlotStockCard(session_, Host, &form_))
            fillPicked(*s, *item);
    }
    void pickFromPriceList() {
        Slot* s = focusedSlot();
        if (!s || s->kind == SlotKind::Drug)
            return;
        if (const auto item = PickSlotPriceListRow(session_, Host, s->kind))
            fillPicked(*s, *item);
    }

  protected:
    SlotEditorBase(Session& session, QWidget& form) : session_(session), form_(form) {}

    // Whether a slot of `kind` takes a stock card.
    virtual bool takesStockCard(SlotKind kind) const = 0;
    virtual void fillPicked(Slot& slot, const SlotItem& item) = 0;
    // The save of the editor (Enter).
    virtual bool save() = 0;

    // Handles the editor's keys; false for a key it leaves to the form.
    bool slotKey(const QKeyEvent* event) {
        switch (SlotEditorKeyOf(event)) {
            case SlotEditorKey::PickFromStock:
                pickFromStock();
                return true;
            case SlotEditorKey::PickFromPriceList:
                pickFromPriceList();
                return true;
            case SlotEditorKey::Save:
                save();
                return true;
            case SlotEditorKey::None:
                break;
        }
        return false;
    }
    // A click on the stock label or the price-list label picks into the focused slot.
    void labelEvent(const QObject* object, const QEvent* event, const QObject* stockLabel,
                    const QObject* priceListLabel) {
        if (event->type() != QEvent::MouseButtonRelease)
            return;
        if (object == stockLabel)
            pickFromStock();
        else if (object == priceListLabel)
            pickFromPriceList();
    }

    Slot* focusedSlot() {
        const QWidget* focus = form_.focusWidget();
        for (Slot& s : slots_)
            if (s.name == focus)
                return &s;
        return nullptr;
    }
    double slotsTotal() const {
        double total = 0;
        for (const Slot& s : slots_)
            total += s.price->value();
        return total;
    }

    Session& session_;
    QWidget& form_;
    QList<Slot> slots_;
};

}  // namespace karmo
