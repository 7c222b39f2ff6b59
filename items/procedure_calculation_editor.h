#pragma once

#include <optional>

#include <QList>

#include "core/base/form_dialog.h"
#include "items/procedure_calculation.h"
#include "items/ui_procedure_calculation_editor.h"

class QLineEdit;
class QToolButton;

namespace karmo {

class Session;
class WindowHost;

// The calculation editor: name, description and ten service, ten drug and ten material slots,
// filled only by picking (Alt+C the price lists, Alt+S the stock cards of the current store), each
// shown with the item's current price and their sum. A card without stock is shown in red.
class TfUkonE : public UiFormDialog<Ui::TfUkonE> {
    Q_OBJECT

  public:
    TfUkonE(Session& session, QWidget* parent = nullptr);
    ~TfUkonE() override;

    // Set by the caller: a new calculation, or the calculation CalculationId.
    bool IsNew = true;
    int CalculationId = 0;
    // Where the stock picks find the stock register (none: one per pick).
    WindowHost* Host = nullptr;
    // Result: the saved calculation's id; nothing while it was not saved.
    std::optional<int> SavedId;

    enum class SlotKind { Service, Drug, Material };
    struct Slot {
        SlotKind kind;
        int index;
        QLineEdit* name;
        TFnpNumericEdit* price;
        QToolButton* remove;
        int id = 0;
        bool fromPriceList = false;  // materials: cis_pzt rather than a stock card
    };

    void FormShow();
    // "Uložit": true when saved (SavedId its id) and the form closed.
    bool OKbtnClick();
    void pickFromStock();
    void pickFromPriceList();
    // Fills a slot as a pick does; `inStock` false shows the name in red.
    void fillSlot(Slot& slot, int id, const QString& name, double price, bool fromPriceList, bool inStock);
    void removeSlot(Slot& slot);
    Slot& slot(SlotKind kind, int index);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    Slot* focusedSlot();
    void recomputeTotal();

    Session& session_;
    ProcedureCalculation calculation_;
    QList<Slot> slots_;
};

}  // namespace karmo
