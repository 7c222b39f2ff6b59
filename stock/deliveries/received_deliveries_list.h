#pragma once

#include <optional>

#include "core/dialogs/list_window.h"
#include "stock/deliveries/received_deliveries.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;

namespace karmo {

struct CommandContext;

// "Seznam načtených dodávek za období …": the supplier deliveries received in the period it was
// opened with, one row per delivery with its totals, all of them or one supplier's. "O" opens the
// delivery's items, "Duplikát" (and a double click) and "Duplikáty" write text copies, the grid's
// pop-up menu the same as spreadsheets, "Statistika" lists the deliveries of one item. A click on a
// column title moves the column to the front; typed letters search the first column.
class TfDodavky : public ListWindow {
    Q_OBJECT

  public:
    // `context` opens the items window and keeps the period dialog (none: "O" and "Statistika"
    // do nothing).
    TfDodavky(Session& session, const DeliveryPeriod& period, CommandContext* context,
              QWidget* parent = nullptr);

    void FormShow();
    const DeliveryPeriod& period() const { return period_; }
    // The supplier chosen in the filter; nothing for "všichni".
    std::optional<int> supplier() const;

    void DodavatelComboChange();
    void OBtnClick();
    void DuplikatBtnClick();
    void DuplikatyBtnClick();
    void miExDuplikatClick();
    void miExDuplikatyClick();
    void StatistikaBtnClick();
    void HelpBtnClick();

  protected:
    void retranslate() override;

  private:
    void setTexts();
    void fillSuppliers();
    void enableButtons();
    void reload();

    DeliveryPeriod period_;
    CommandContext* context_;
    QLabel* supplierLabel_;
    QComboBox* suppliers_;
    QPushButton* duplicate_;
    QPushButton* duplicates_;
    QPushButton* statistics_;
    QPushButton* help_;
    QAction* exportOne_;
    QAction* exportAll_;
};

}  // namespace karmo
