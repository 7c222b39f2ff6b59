/*
 * Passes the boxes of the payment window to ComputePaymentFigures and writes the figures back
 * whenever an input changes. The request fills the boxes before the window is run modally, and
 * nothing returns to the caller. Only the exchange rate is saved, when a second currency is
 * switched on.
 */
#include "invoicing/payment_calculator_dialog.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/routines/routines.h"
#include "core/settings/practice_settings.h"
#include "invoicing/payment_calculator.h"
#include "invoicing/payment_rules.h"

namespace karmo {

TfPlatba::TfPlatba(Session& session, const invoicing::PaymentCalculatorRequest& request, QWidget* parent)
    : UiFormDialog(parent), session_(session), request_(request) {
    // The balance to give back stands out as a box to read from.
    ui.K3->setAutoFillBackground(true);
    ui.K3->setBackgroundRole(QPalette::Base);
    // Edit4 is not connected because it only shows the amount in the second currency and enters no
    // figure.
    for (TFnpNumericEdit* edit : {ui.Edit1, ui.Edit2, ui.Edit3, ui.EKurs})
        connect(edit, &QLineEdit::textChanged, this, &TfPlatba::Edit1Change);
    connect(ui.SpeedButton1, &QPushButton::clicked, this, &TfPlatba::SpeedButton1Click);
    connect(ui.OkBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TfPlatba::run(Session& session, QWidget* parent, const invoicing::PaymentCalculatorRequest& request) {
    TfPlatba form(session, request, parent);
    form.FormShow();
    session.ui.runModal(form);
}

void TfPlatba::FormShow() {
    ui.Edit3->setValue(request_.toPay);
    ui.Edit4->setValue(request_.euroAmount);
    ui.EKurs->setValue(request_.exchangeRate);
    const bool second = ui.Edit4->value() != 0;
    ui.Panel1->setVisible(second);
    ui.EKurs->setVisible(second);
    // Called explicitly, since the panel's visibility, set after the boxes, also decides the
    // figures.
    Edit1Change();
    ui.Edit1->setFocus();
}

void TfPlatba::Edit1Change() {
    // isHidden rather than isVisible: the first call comes before the window is shown, when
    // isVisible would be false even for a panel meant to show.
    const auto f = ComputePaymentFigures(ui.Edit3->value(), ui.Edit1->value(), !ui.Panel1->isHidden(),
                                         ui.EKurs->value(), ui.Edit2->value());
    ui.K2->setText(PaymentFigureText(f.balance));
    ui.K3->setText(PaymentFigureText(f.change));
    ui.LabelD->setText(PaymentFigureText(f.secondLeft));
}

void TfPlatba::SpeedButton1Click() {
    const auto stored = ReadEuroRate(session_);
    if (!stored)
        return;
    ui.EKurs->setValue(*stored);
    const double rate =
        AskNumber(session_, tr("Přepočet měny"), tr("Zadejte kurs přepočtu druhé měny"), 3, *stored);
    if (!(rate > 0))
        return;
    ui.EKurs->setValue(rate);
    // 1000 crowns at 24.5 give 40.82.
    ui.Edit4->setValue(RoundToHundredth(ui.Edit3->value() / rate));
    if (!SaveEuroRate(session_, rate))
        return;
    ui.Panel1->setVisible(true);
    ui.EKurs->setVisible(true);
    ui.Edit2->setValue(0);
    // Needed even if Edit2 already held 0, as an unchanged text sends no signal.
    Edit1Change();
}

}  // namespace karmo
