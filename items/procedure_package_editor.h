#pragma once

#include <QString>
#include <optional>

#include <array>

#include "core/base/form_dialog.h"
#include "items/procedure_package.h"
#include "items/ui_procedure_package_editor.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace karmo {

class Session;
class WindowHost;

// A line price of the package editor from a quantity and the unit price the slot was picked at.
// The unit price is kept with the slot, so a quantity changed from 0 never has to be divided by.
inline double PackageLinePrice(double quantity, double unitPrice) {
    return quantity * unitPrice;
}

// Why the package cannot be saved (its name without leading blanks is empty, or it holds no
// service and no drug), empty when it can.
QString PackageSaveRefusal(const ProcedurePackage& package);

// The package as it is saved: the name without leading blanks, every drug or material slot without
// an id emptied (no name, quantity 0, a drug also not booked as material).
ProcedurePackage PackageForSave(ProcedurePackage package);

// Saves the package into the store `storeTable`: inserts it when `original` is unset and returns
// the new id; otherwise writes only the columns that differ from `original` (the row as the
// editor read it), so a slot re-pointed meanwhile by applying the package is kept when the editor
// did not change it. nullopt when a statement failed (reported).
std::optional<int> SaveProcedurePackage(Session& session, const ProcedurePackage& package,
                                        const std::optional<ProcedurePackage>& original,
                                        const QString& storeTable);

// The package editor: one package's name, type, invitation category, protection months and its
// three service, six drug and two material slots, filled only by picking (Alt+C the price lists,
// Alt+S the stock cards of the current store). Prices are shown as a guide and never stored.
class TfUkon : public UiFormDialog<Ui::TfUkon> {
    Q_OBJECT

  public:
    TfUkon(Session& session, QWidget* parent = nullptr);
    ~TfUkon() override;

    // Set by the caller: a new package, or the package PackageId.
    bool IsNew = true;
    int PackageId = 0;
    // Where the stock picks find the stock register (none: one per pick).
    WindowHost* Host = nullptr;
    // Result: the saved package's id; nothing while it was not saved.
    std::optional<int> SavedId;

    void FormShow();
    // "Uložit": true when the package was saved (SavedId its id) and the form closed.
    bool OKbtnClick();
    // The pickers on the focused slot.
    void pickFromStock();
    void pickFromPriceList();
    void cmbTypChange();

    // Slots: service 0..2, drug 0..5, material 0..1.
    enum class SlotKind { Service, Drug, Material };
    struct Slot {
        SlotKind kind;
        int index;
        QLineEdit* name;
        TFnpNumericEdit* quantity;  // none for a service
        TFnpNumericEdit* price;
        QToolButton* remove;
        QCheckBox* asMaterial;  // drugs only
        int id = 0;
        double unitPrice = 0;
    };
    // Fills a slot as a pick does.
    void fillSlot(Slot& slot, int id, const QString& name, double unitPrice);
    void removeSlot(Slot& slot);
    void quantityLeft(Slot& slot);
    Slot& slot(SlotKind kind, int index);
    // The package as the form holds it.
    ProcedurePackage package() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    Slot* focusedSlot();
    // Down and Up move along the slots; false when the focused widget is not one of them.
    bool moveAlongSlots(bool down);
    void recomputeTotal();
    void showPackage(const ProcedurePackage& p);

    Session& session_;
    std::optional<ProcedurePackage> original_;
    QList<Slot> slots_;
};

}  // namespace karmo
