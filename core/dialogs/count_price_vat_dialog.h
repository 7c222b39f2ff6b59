#pragma once

#include "core/base/form_dialog.h"
#include "core/dialogs/ui_count_price_vat_dialog.h"

namespace karmo {

class Session;

// The long-lived dialog "Zadejte hodnoty" of a count (3 decimals), a unit price and a VAT rate,
// reused from one question to the next. The caller reads the three values after
// AskCountPriceVat returned true. Enter is OK, Esc Storno.
class TfPocet1 : public UiFormDialog<Ui::TfPocet1> {
    Q_OBJECT

  public:
    explicit TfPocet1(Session& session, QWidget* parent = nullptr);

    // Count 1, price 0, the VAT rate `vatRate` for a VAT payer (CurrentUser.PracticeVatPayer), else
    // 0 and not shown. True after OK or Enter; false after Storno, Esc or closing.
    bool run(double vatRate);

    double pocet() const;
    double cena() const;
    double dph() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Session& session_;
    bool confirmed_ = false;
};

// The question of count, unit price and VAT rate in `dialog` (the program's one TfPocet1).
bool AskCountPriceVat(TfPocet1& dialog, double vatRate);

}  // namespace karmo
