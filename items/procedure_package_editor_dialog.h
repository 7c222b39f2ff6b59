#pragma once

#include <QString>
#include <optional>

#include <array>

#include "core/base/form_dialog.h"
#include "items/procedure_package.h"
#include "items/slot_editor_base.h"
#include "items/ui_procedure_package_editor_dialog.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace karmo {

class Session;
class WindowHost;

// A slot of the package editor: service 0..2, drug 0..5, material 0..1.
struct PackageSlot {
    ItemSlotKind kind;
    int index;
    QLineEdit* name;
    TFnpNumericEdit* quantity;  // none for a service
    TFnpNumericEdit* price;
    QToolButton* remove;
    QCheckBox* asMaterial;  // drugs only
    int id = 0;
    double unitPrice = 0;
};

// The package editor: one package's name, type, invitation category, protection months and its
// three service, six drug and two material slots, filled only by picking (Alt+C the price lists,
// Alt+S the stock cards of the current store). Prices are shown as a guide and never stored.
class TfUkon : public UiFormDialog<Ui::TfUkon>, public SlotEditorBase<PackageSlot> {
    Q_OBJECT

  public:
    TfUkon(Session& session, QWidget* parent = nullptr);
    ~TfUkon() override;

    // Set by the caller: a new package, or the package PackageId.
    bool IsNew = true;
    int PackageId = 0;
    // Result: the saved package's id; nothing while it was not saved.
    std::optional<int> SavedId;

    void FormShow();
    // "Uložit": true when the package was saved (SavedId its id) and the form closed.
    bool OKbtnClick();
    void cmbTypChange();

    using Slot = PackageSlot;
    // Fills a slot as a pick does.
    void fillSlot(Slot& slot, int id, const QString& name, double unitPrice);
    void removeSlot(Slot& slot);
    void quantityLeft(Slot& slot);
    // The package as the form holds it.
    ProcedurePackage package() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

    bool takesStockCard(SlotKind kind) const override { return kind == SlotKind::Drug; }
    void fillPicked(Slot& slot, const SlotItem& item) override;
    bool save() override { return OKbtnClick(); }

  private:
    // Down and Up move along the slots; false when the focused widget is not one of them.
    bool moveAlongSlots(bool down);
    void recomputeTotal();
    void showPackage(const ProcedurePackage& p);

    std::optional<ProcedurePackage> original_;
};

}  // namespace karmo
