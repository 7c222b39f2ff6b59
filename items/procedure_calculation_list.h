#pragma once

#include <QHash>
#include <array>
#include <optional>

#include "core/dialogs/list_window.h"
#include "items/procedure_calculation.h"
#include "items/windows.h"

class QCheckBox;

namespace karmo {

class Session;
class TFnpNumericEdit;
class WindowHost;

// The calculations of the current store. From the menu it maintains them; opened to pick
// (PickMode), "Vybrat" gives the chosen one back with the flat quantities and its kinds
// (calculationPick()). A calculation that cannot be booked now is drawn in silver (red when
// selected) and may still be picked.
class TfUkonyE : public ListWindow {
    Q_OBJECT
  public:
    TfUkonyE(Session& session, bool pickMode, QWidget* parent = nullptr);
    ~TfUkonyE() override;

    void FormShow();
    // "Vybrat".
    void OkBtnClick();
    // The calculation "Vybrat" gave back in this showing; nothing until then.
    const std::optional<items::CalculationPick>& calculationPick() const { return pick_; }
    // Whether the row of the calculation is drawn as available (read once per showing).
    bool available(const QSqlRecord& row);
    // Where the editor's stock picks find the stock register (none: one per pick).
    WindowHost* host = nullptr;

  private:
    struct Flat {
        QCheckBox* box;
        TFnpNumericEdit* edit;
    };
    std::array<Flat, 3> flat_{};  // drugs, services, materials
    QHash<int, bool> available_;
    std::optional<items::CalculationPick> pick_;
};

}  // namespace karmo
