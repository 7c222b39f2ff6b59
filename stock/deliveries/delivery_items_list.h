#pragma once

#include "core/dialogs/list_window.h"
#include "stock/deliveries/delivery_items.h"
#include "stock/windows.h"

class QLabel;
class QPushButton;

namespace karmo {

// "Seznam položek dodávky č. …": the items of one received delivery. "X" cancels an item (its
// units leave the stock card), "O" corrects its number of packages (the card follows), "Změna
// čísla" gives the whole delivery another delivery-note number. Typed letters search the names.
class TfDodavkaP : public ListWindow {
    Q_OBJECT

  public:
    TfDodavkaP(Session& session, const stock::DeliveryItemsRequest& request, QWidget* parent = nullptr);

    // Shows the window modally; whether anything changed and the delivery's number.
    static std::optional<stock::DeliveryItemsResult> run(Session& session, QWidget* parent,
                                                         const stock::DeliveryItemsRequest& request);

    void FormShow();
    const stock::DeliveryItemsResult& result() const { return result_; }

    void ZrusitBtnClick();  // "X"
    void OBtnClick();       // "O"
    void ZmenaBtnClick();   // "Změna čísla"
    void HelpBtnClick();

  protected:
    void retranslate() override;

  private:
    void setTexts();
    void showTotals();
    void enableButtons();
    // Reads the items again on the row after `row` of the list as it was (the last row when that
    // is gone).
    void reopenAfter(int row);
    DeliveryKey delivery() const;

    QString noteNo_;
    QDateTime receivedAt_;
    stock::DeliveryItemsResult result_;
    QLabel* totals_;
    QPushButton* change_;
    QPushButton* help_;
};

}  // namespace karmo
