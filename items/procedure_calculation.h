#pragma once

#include <QSqlRecord>
#include <QString>
#include <array>
#include <optional>

#include "core/dialogs/list_window.h"
#include "items/windows.h"

class QCheckBox;

namespace karmo {

class Session;
class WindowHost;
class TFnpNumericEdit;

// A row of `cis_ukony`: up to ten services, ten drugs (cards of the store table `store`) and ten
// materials, each from the material price list or from a card of that store. Slot ids of 0 are
// empty; no quantities and no prices are kept.
struct ProcedureCalculation {
    int id = 0;
    QString name{};         // nazev, at most 35 characters
    QString description{};  // popis, at most 100 characters
    std::array<int, 10> serviceIds{};
    std::array<int, 10> drugIds{};
    std::array<int, 10> materialIds{};
    std::array<bool, 10> materialFromPriceList{};  // c0..c9: 1 = cis_pzt, 0 = a stock card
    QString store = QStringLiteral("sklad");

    bool operator==(const ProcedureCalculation&) const = default;
};

ProcedureCalculation CalculationFromRecord(const QSqlRecord& row);
// nullopt when not found or the read failed (reported).
std::optional<ProcedureCalculation> LoadProcedureCalculation(Database& db, int id);

// Whether every item of the calculation can be booked now from `storeTable`: each drug and each
// stock material has a card there with stock above zero, each service is still in the price list.
// Price-list materials are not tested. A failed statement counts as available.
bool CalculationAvailable(Database& db, const ProcedureCalculation& c, const QString& storeTable);

// The kinds the calculation holds: 1 drugs, 2 services, 4 materials.
quint8 CalculationParts(const ProcedureCalculation& c);

// Why the calculation cannot be saved (no name after removing leading blanks, or no filled slot);
// empty when it can. The name is checked as `name`, the slots by their shown names.
QString CalculationSaveRefusal(const QString& name, bool anySlotNamed);

// Inserts the calculation (id 0) or rewrites it, always into the store `storeTable`; the id, or
// nullopt when the statement failed (reported).
std::optional<int> SaveProcedureCalculation(Session& session, const ProcedureCalculation& c,
                                            const QString& storeTable);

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

// Opens the calculation editor for a new calculation (`id` 0) or the calculation `id` in its own
// store; the saved calculation's id, nothing when it was not saved. The editor's stock picks go
// through the register `host` keeps (none: one per pick).
std::optional<int> RunCalculationEditor(Session& session, QWidget* parent, int id,
                                        WindowHost* host = nullptr);

}  // namespace karmo
