#pragma once

#include <QList>

#include "core/base/form_dialog.h"
#include "items/surcharges.h"
#include "items/ui_surcharges_dialog.h"

namespace karmo {

class Session;

// The window "Příplatky": the surcharge of every half hour by day, the billing mode and the price
// of the basic examination. Cells of the existing rows are edited in place and each changed row is
// written when the selection leaves it or the window closes; rows are never added or deleted.
class TfPriplatky : public UiFormDialog<Ui::TfPriplatky> {
    Q_OBJECT

  public:
    explicit TfPriplatky(Session& session, QWidget* parent = nullptr);
    ~TfPriplatky() override;

    // Reads the settings and the table, seeding an empty one.
    void FormShow();
    const QList<SurchargeRow>& rows() const { return edited_; }

    // The handlers.
    void UctovatClick();
    void KamUctoClick();
    void PzakladExit();
    // Writes the row `row` when it changed.
    void postRow(int row);
    void HelpBtnClick();

  protected:
    void done(int result) override;

  private:
    void showRows();
    void cellChanged(int row, int column);
    void showMode(int mode);
    int chosenMode() const;

    Session& session_;
    QList<SurchargeRow> stored_;
    QList<SurchargeRow> edited_;
    bool filling_ = false;
};

}  // namespace karmo
