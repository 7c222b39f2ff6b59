#pragma once

#include "core/base/form_dialog.h"
#include "invoicing/ui_payment_calculator_dialog.h"
#include "invoicing/windows.h"

namespace karmo {

class Session;

// "Platba": the change calculator of a payment. It shows the amount to pay, takes what the client
// pays, in crowns or partly in a second currency, and shows what is left to pay and what to give
// back. It changes nothing for its caller; Enter, Esc and "OK" close it.
class TfPlatba : public UiFormDialog<Ui::TfPlatba> {
    Q_OBJECT

  public:
    TfPlatba(Session& session, const invoicing::PaymentCalculatorRequest& request, QWidget* parent = nullptr);

    // Shows the calculator modally for the request.
    static void run(Session& session, QWidget* parent, const invoicing::PaymentCalculatorRequest& request);

    // Puts the request into the boxes; the second currency shows only with an amount in it.
    void FormShow();
    // "Dvě měny": asks the rate of the second currency (the practice's rate preset), saves it for
    // the practice and shows the amount to pay in that currency.
    void SpeedButton1Click();

  private:
    // Figures again from the boxes.
    void Edit1Change();

    Session& session_;
    invoicing::PaymentCalculatorRequest request_;
};

}  // namespace karmo
