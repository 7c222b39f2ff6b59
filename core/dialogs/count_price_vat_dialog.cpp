/*
 * Presets a reused form of count, price and VAT rate, runs it modally and reports whether OK ended
 * it. The getters read the widgets directly, so the answers last until the next run presets them
 * again.
 */
#include "core/dialogs/count_price_vat_dialog.h"

#include <QPushButton>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/grid/numeric_edit.h"

namespace karmo {

TfPocet1::TfPocet1(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    connect(ui.OKBtn, &QPushButton::clicked, this, [this] {
        confirmed_ = true;
        accept();
    });
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfPocet1::run(double vatRate) {
    const bool vatPayer = session_.CurrentUser.PracticeVatPayer;
    // A hidden rate is also zeroed, so dph() gives 0 for a practice that pays no VAT.
    ui.dph->setValue(vatPayer ? vatRate : 0);
    ui.pocet->setValue(1);
    ui.cena->setValue(0);
    ui.LDph->setVisible(vatPayer);
    ui.dph->setVisible(vatPayer);
    // Without this reset, an OK from an earlier question would still count after Storno.
    confirmed_ = false;
    session_.ui.runModal(*this);
    return confirmed_;
}

void TfPocet1::showEvent(QShowEvent* event) {
    UiFormDialog::showEvent(event);
    ui.pocet->setFocus(Qt::OtherFocusReason);
}

double TfPocet1::pocet() const {
    return ui.pocet->value();
}

double TfPocet1::cena() const {
    return ui.cena->value();
}

double TfPocet1::dph() const {
    return ui.dph->value();
}

bool AskCountPriceVat(TfPocet1& dialog, double vatRate) {
    return dialog.run(vatRate);
}

}  // namespace karmo
