#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "casecard/api.h"
#include "clinical/ui_weighing_panel.h"

namespace karmo {

struct CommandContext;

// The weighings of one patient of the ward, newest first, beside the weighing list: "N" a new
// weighing, "O" (or a double click) the correction of the selected one's weight, "X" its deletion
// after the question. Without a patient it does nothing.
class WeighingPanel : public QWidget {
    Q_OBJECT

  public:
    WeighingPanel(CommandContext& context, QWidget* parent = nullptr);

    // Shows the weighings of the patient (0: none).
    void setPatient(int patientId);
    int patient() const { return patient_; }
    const QList<Weighing>& weighings() const { return weighings_; }
    QTableWidget* grid() const { return ui.DBGrid2; }

    void NBtnClick();
    void OBtnClick();
    void XBtnClick();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void reload();
    std::optional<Weighing> selected() const;

    Ui::WeighingPanel ui;
    CommandContext& context_;
    int patient_ = 0;
    QList<Weighing> weighings_;
};

}  // namespace karmo
