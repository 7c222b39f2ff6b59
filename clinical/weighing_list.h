#pragma once

#include "core/dialogs/period_list_window.h"

class QPushButton;

namespace karmo {

struct CommandContext;
class WeighingPanel;

// "SEZNAM VÁŽENÝCH HOSPITALIZOVANÝCH ZVÍŘAT" (fVazeni): the animals in hospital by patient number,
// read a window at a time, with the weighings of the selected one beside them. A double click or
// Enter on an animal enters its new weighing. A click on a column title moves the column to the
// front; typed letters search the first one. Exports the ward as text or as a spreadsheet (with
// the current medication and the last weight), opens the animal's card or case (popup menu) and
// admits a new animal (its button or Insert).
class TfVazeni : public PeriodListWindow {
    Q_OBJECT

  public:
    TfVazeni(CommandContext& context, QWidget* parent = nullptr);

    void FormShow();
    void ExportBtnClick();
    void XLSBtnClick();
    void PrijemBtnClick();
    void OtevritKartuClick();
    void OtevritPripadClick();
    void HelpBtnClick();

    WeighingPanel* weighings() const { return panel_; }

  protected:
    void retranslate() override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void rowChanged() override;

  private:
    void setTexts();

    CommandContext& context_;
    WeighingPanel* panel_;
    QPushButton* admission_;
    QPushButton* help_;
};

}  // namespace karmo
