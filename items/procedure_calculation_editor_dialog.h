#pragma once

#include <optional>

#include <QList>

#include "core/base/form_dialog.h"
#include "items/procedure_calculation.h"
#include "items/slot_editor_base.h"
#include "items/ui_procedure_calculation_editor_dialog.h"

class QLineEdit;
class QToolButton;

namespace karmo {

class Session;
class WindowHost;

// A slot of the calculation editor.
struct CalculationSlot {
    ItemSlotKind kind;
    int index;
    QLineEdit* name;
    TFnpNumericEdit* price;
    QToolButton* remove;
    int id = 0;
    bool fromPriceList = false;  // materials: cis_pzt rather than a stock card
};

// The calculation editor: name, description and ten service, ten drug and ten material slots,
// filled only by picking (Alt+C the price lists, Alt+S the stock cards of the current store), each
// shown with the item's current price and their sum. A card without stock is shown in red.
class TfUkonE : public UiFormDialog<Ui::TfUkonE>, public SlotEditorBase<CalculationSlot> {
    Q_OBJECT

  public:
    TfUkonE(Session& session, QWidget* parent = nullptr);
    ~TfUkonE() override;

    // Set by the caller: a new calculation, or the calculation CalculationId.
    bool IsNew = true;
    int CalculationId = 0;
    // Result: the saved calculation's id; nothing while it was not saved.
    std::optional<int> SavedId;

    using Slot = CalculationSlot;

    void FormShow();
    // "Uložit": true when saved (SavedId its id) and the form closed.
    bool OKbtnClick();
    // Fills a slot as a pick does; `inStock` false shows the name in red.
    void fillSlot(Slot& slot, int id, const QString& name, double price, bool fromPriceList, bool inStock);
    void removeSlot(Slot& slot);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

    bool takesStockCard(SlotKind kind) const override { return kind != SlotKind::Service; }
    void fillPicked(Slot& slot, const SlotItem& item) override;
    bool save() override { return OKbtnClick(); }

  private:
    void recomputeTotal();

    ProcedureCalculation calculation_;
};

// Opens the calculation editor for a new calculation (`id` 0) or the calculation `id` in its own
// store; the saved calculation's id, nothing when it was not saved. The editor's stock picks go
// through the register `host` keeps (none: one per pick).
std::optional<int> RunCalculationEditor(Session& session, QWidget* parent, int id,
                                        WindowHost* host = nullptr);

}  // namespace karmo
