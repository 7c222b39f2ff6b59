#pragma once

#include <QList>
#include <QString>

#include "core/base/form_dialog.h"
#include "stock/deliveries/delivery_lines.h"
#include "stock/deliveries/ui_delivery_window.h"

namespace karmo {

class Session;
struct CommandContext;

// "Dodávka": a supplier's delivery file read into a grid, matched to the cards of the chosen
// store, adjusted and posted onto it ("Uložit"), or its prices taken over by the cards ("&Opravit
// ceny"). The window speaks Czech only. It runs no SQL: the reading and posting are in
// delivery_lines and delivery_posting.
class TfDodavka : public UiFormDialog<Ui::TfDodavka> {
    Q_OBJECT

  public:
    // `context` opens the stock register ("Sklad"); without it the button stays disabled.
    TfDodavka(Session& session, QWidget* parent = nullptr, const CommandContext* context = nullptr);

    // The file being shown and the store the delivery goes to.
    QString DeliveryFileName;
    QString TargetStoreTable;

    // What showing the window does: the store of the workstation chosen, the grid cleared, and the
    // file dialog opened at once.
    void FormShow();
    void OpenBtnClick();
    // Reads DeliveryFileName into the grid for the chosen store. After a change of store
    // (`storeChanged`) the lines keep what is still to be loaded.
    void SkladComboChange(bool storeChanged);
    void SaveBtnClick();
    void OpravBtnClick();
    void SkladBtnClick();
    void TiskBtnClick();
    void CheckBox1Click();
    void OpravitExpClick();
    void ClearDeliveryGrid();

    const QList<DeliveryLine>& lines() const { return lines_; }
    QString statusText() const;

  protected:
    void firstShow() override;

  private:
    void showLines();
    void showLine(int index);
    void cellChanged(int col, int row);
    void currentCellChanged();
    void drawExpiry(QPainter& painter, int col, int row, const QRect& rect, bool selected);
    DeliveryLine* lineAtRow(int row);

    Session& session_;
    const CommandContext* context_;
    QList<DeliveryLine> lines_;
    int supplier_ = 0;
    QString supplierName_;
    bool prepared_ = false;
};

}  // namespace karmo
