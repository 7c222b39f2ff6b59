/*
 * Edits one vehicle of the logbook in a modal dialog and hands back the id it was saved under. The
 * constructor fills the boxes from the database, UlozitBtnClick gathers them into a
 * LogbookVehicle, has it checked and saved, and run reads the result once the dialog has closed.
 * saved_ is set just before accept, so cancelling yields nullopt.
 */
#include "staff/vehicle_dialog.h"

#include <QLocale>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/windows.h"
#include "staff/logbook.h"

namespace karmo {

TfVozidlo::TfVozidlo(Session& session, const staff::VehicleEditRequest& request, QWidget* parent)
    : UiFormDialog(parent), session_(session), request_(request) {
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfVozidlo::UlozitBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    ui.LSazbaJedn->setText(QLocale().currencySymbol() + tr("/km"));
    for (TFnpNumericEdit* box : {ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6})
        box->setValue(0);
    // Id 0 stands for a new vehicle, which keeps the zeros set above.
    if (request_.id != 0) {
        // A vehicle that cannot be read leaves the boxes empty.
        if (const auto vehicle = ReadVehicle(session_.db, request_.id); vehicle && *vehicle) {
            const LogbookVehicle& v = **vehicle;
            ui.Edit1->setText(v.spz);
            ui.Edit2->setText(v.typ);
            ui.Edit3->setValue(v.obsah);
            ui.Edit4->setValue(v.spotreba);
            ui.Edit5->setValue(v.sazba);
            ui.Edit6->setValue(v.dph);
        }
    }
    const bool vatPayer = session_.CurrentUser.PracticeVatPayer;
    // Runs after the vehicle is loaded, so a stored rate is replaced by 0 when the practice pays
    // no VAT.
    if (!vatPayer)
        ui.Edit6->setValue(0);
    for (QWidget* w : {static_cast<QWidget*>(ui.Edit6), static_cast<QWidget*>(ui.LDph),
                       static_cast<QWidget*>(ui.LDphJedn)})
        w->setVisible(vatPayer);
    ui.Edit2->setFocus();
}

std::optional<staff::VehicleEditSaved> TfVozidlo::run(CommandContext& context, const staff::VehicleEditRequest& request) {
    TfVozidlo dialog(context.session, request, context.parent);
    context.session.ui.runModal(dialog);
    return dialog.saved();
}

void TfVozidlo::UlozitBtnClick() {
    LogbookVehicle v;
    v.id = request_.id;
    v.spz = ui.Edit1->text().trimmed();
    v.typ = ui.Edit2->text().trimmed();
    // The cast drops a fraction: 1598.7 becomes 1598.
    v.obsah = int(ui.Edit3->value());
    v.spotreba = ui.Edit4->value();
    v.sazba = ui.Edit5->value();
    v.dph = session_.CurrentUser.PracticeVatPayer ? ui.Edit6->value() : 0;
    const VehicleCheck check = CheckVehicle(v, session_.CurrentUser.PracticeVatPayer);
    if (check != VehicleCheck::Ok) {
        session_.ui.message(Severity::Warning, VehicleCheckMessage(check));
        // Indexed by the number of the VehicleCheck, so the order must follow that enum: 1 focuses
        // Edit2, 2 focuses Edit1.
        QWidget* const boxes[] = {nullptr, ui.Edit2, ui.Edit1, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6};
        boxes[int(check)]->setFocus();
        return;
    }
    // Without an id the dialog stays open with its entries and saved_ stays empty.
    const auto id = SaveVehicle(session_, v);
    if (!id)
        return;
    saved_ = staff::VehicleEditSaved{*id};
    accept();
}

// The unit label is put together in code, so it is set again after the base class has done its
// part.
void TfVozidlo::retranslate() {
    UiFormDialog::retranslate();
    ui.LSazbaJedn->setText(QLocale().currencySymbol() + tr("/km"));
}

KARMO_REGISTER_WINDOWS(Subsystem::Staff, [](SubsystemWindows& w) {
    w.add<staff::VehicleEditRequest, staff::VehicleEditSaved>(
        staff::VehicleEditor,
        [](CommandContext& c, const staff::VehicleEditRequest& r) { return TfVozidlo::run(c, r); });
});

}  // namespace karmo
