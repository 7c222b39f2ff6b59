#pragma once

#include <QList>
#include <optional>

#include "core/base/form_dialog.h"
#include "lab/lab_order.h"
#include "lab/laboratories.h"
#include "lab/ui_lab_order_dialog.h"

namespace karmo {

class Session;

// The structured laboratory order "Žádanka na laboratorní vyšetření": the laboratory, number, date
// and time, and the tests ticked on the fixed sheet. "Uložit" saves and keeps the form open (a
// first save turns a new order into the stored one), with "Uložit šablonu výsledku" ticked it
// also leaves a result listing the ordered tests on the visit; "Šablona" writes a separate result;
// "Tisk" previews the order sheet as the form shows it, saved or not.
class TfLaborator : public UiFormDialog<Ui::TfLaborator> {
    Q_OBJECT

  public:
    explicit TfLaborator(Session& session, QWidget* parent = nullptr);

    // Set by the caller before FormShow: 0 writes a new order, else the stored order's id.
    int RequestId = 0;
    // The order's id after a save while the form was open.
    std::optional<int> SavedId;

    // Prepares the form; false when it cannot be shown (the order is gone: said; a statement
    // failed: reported).
    bool FormShow();

    void OKBtnClick();
    void TiskBtnClick();
    void LabyBtnClick();
    void VysledekBtnClick();
    void HelpBtnClick();

    // The masks of the boxes as ticked.
    LabOrderMasks tickedMasks() const;
    void setBoxes(const LabOrderMasks& masks);

  private:
    QDateTime chosenAt() const;

    Session& session_;
    QList<LabChoice> labs_;
};

}  // namespace karmo
