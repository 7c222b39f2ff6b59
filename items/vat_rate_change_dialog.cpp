/*
 * Asks for an old and a new VAT rate and has one replaced by the other in a single table.
 * RunVatRateChange sets TableName, resets the form and runs it modally; OK passes both rates to
 * ReplaceVatRate, and Replaced carries the outcome back to the caller.
 */
#include "items/vat_rate_change_dialog.h"

#include <QPushButton>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "items/vat_rate_change.h"

namespace karmo {

TfZmenaDPH::TfZmenaDPH(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(ui.OKBtn, &QPushButton::clicked, this, &TfZmenaDPH::OKBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TfZmenaDPH::firstShow() {
    if (!prepared_)
        FormShow();
}

void TfZmenaDPH::FormShow() {
    // Keeps firstShow() from resetting the form again when RunVatRateChange has already prepared
    // it.
    prepared_ = true;
    Replaced = false;
    ui.S1->setValue(0);
    ui.S2->setValue(0);
    ui.S1->setFocus();
}

void TfZmenaDPH::OKBtnClick() {
    const double oldRate = ui.S1->value();
    const double newRate = ui.S2->value();
    if (oldRate == newRate) {
        session_.ui.message(Severity::Warning, tr("Původní i nová sazba jsou totožné!"));
        ui.S1->setFocus();
        return;
    }
    // Only an empty optional keeps the dialog open; a count of 0 rows still holds a value, so it
    // closes as replaced.
    if (!ReplaceVatRate(session_, TableName, oldRate, newRate))
        return;
    Replaced = true;
    accept();
}

bool RunVatRateChange(Session& session, QWidget* parent, const QString& table) {
    TfZmenaDPH dialog(session, parent);
    dialog.TableName = table;
    dialog.FormShow();
    if (parent) {
        // Sized first, because the centring below uses the dialog's final rectangle.
        dialog.adjustSize();
        dialog.move(parent->window()->frameGeometry().center() - dialog.rect().center());
    }
    session.ui.runModal(dialog);
    return dialog.Replaced;
}

}  // namespace karmo
