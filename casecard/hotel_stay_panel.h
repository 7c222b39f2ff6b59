#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "casecard/hotel_stay.h"
#include "casecard/ui_hotel_stay_panel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace karmo {

class Session;
class TFnpNumericEdit;
struct CommandContext;

// The "Hotel" tab of the case card.
class HotelStayPanel : public QWidget {
    Q_OBJECT

  public:
    // The kennel list and the booking calendar open through `context`.
    HotelStayPanel(CommandContext& context, QWidget* parent);

    // Fills the tab for the current case (a step of the card's opening).
    void load();

    void ChkUbytovaniClick(bool checked);
    void UlozHotelBtnClick();
    void CisKotcuBtnClick();
    void ReservaceBtnClick();
    void PrijemBtnClick();

  private:
    // The steps, the calendar and the change mark of a date edit.
    void wireDate(QLineEdit* edit, QToolButton* up, QToolButton* down, QToolButton* calendar);
    void setStayEnabled(bool on);
    void fillKennels();
    void showPending();
    HotelStay shown();

    Ui::HotelStayPanel ui;
    CommandContext& context_;
    Session& session_;
    QCheckBox* tick_;
    QPushButton* admission_;
    QWidget* stayPanel_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* end_;
    QLineEdit* endTime_;
    TFnpNumericEdit* dayPrice_;
    TFnpNumericEdit* listPrice_;
    TFnpNumericEdit* deposit_;
    std::array<QLineEdit*, 6> notes_{};
    QComboBox* kennel_;
    QPushButton* kennelList_;
    QPushButton* save_;
    QPushButton* booking_;
    QLabel* pending_;
    std::optional<HotelStay> asRead_;
    bool loading_ = false;
};

}  // namespace karmo
