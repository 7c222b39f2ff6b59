/*
 * Edits one laboratory and saves it through SaveLaboratory. For a stored one the caller calls
 * showLaboratory first, then run(), which prepares the fields, shows the dialog and returns
 * SavedId. Only a successful save sets SavedId and closes with accept().
 */
#include "lab/laboratory_dialog.h"

#include <QIntValidator>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/users/rights_check.h"
#include "lab/requests.h"

namespace karmo {

TfLab::TfLab(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    // Keeps the number within the four digits that LaboratoryNumberText pads to. The field owns
    // the validator.
    ui.Edit5->setValidator(new QIntValidator(0, 9999, ui.Edit5));
    // The name is the one required field.
    QFont bold = ui.Edit1->font();
    bold.setBold(true);
    ui.Edit1->setFont(bold);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfLab::OkBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TfLab::showLaboratory(const Laboratory& lab) {
    LabId = lab.id;
    ui.Edit1->setText(lab.name);
    ui.Edit2->setText(lab.address1);
    ui.Edit3->setText(lab.address2);
    ui.Edit4->setText(lab.address3);
    ui.Edit5->setText(LaboratoryNumberText(lab.number));
}

void TfLab::FormShow() {
    // Without this, cancelling a second showing would return the id saved in the first.
    SavedId.reset();
    // Only a new laboratory starts with cleared fields; otherwise the values from showLaboratory
    // stay.
    if (LabId == 0) {
        for (QLineEdit* edit : {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4})
            edit->clear();
        ui.Edit5->setText(QStringLiteral("0"));
    }
    ui.Edit1->setFocus();
}

std::optional<int> TfLab::run() {
    FormShow();
    session_.ui.runModal(*this);
    return SavedId;
}

void TfLab::OkBtnClick() {
    if (!MayMaintainLaboratories(session_)) {
        session_.ui.message(Severity::Warning, tr("Nemáte oprávnění pro tuto operaci!"));
        return;
    }
    if (ui.Edit1->text().isEmpty()) {
        session_.ui.message(Severity::Warning, tr("Zadejte název laboratoře!"));
        ui.Edit1->setFocus();
        return;
    }
    // An empty number field converts to 0, which stands for no number.
    const Laboratory lab{LabId,
                         ui.Edit1->text(),
                         ui.Edit2->text(),
                         ui.Edit3->text(),
                         ui.Edit4->text(),
                         ui.Edit5->text().toInt()};
    const LabSaveResult saved = SaveLaboratory(session_, lab);
    if (saved.outcome == LabSave::Missing)
        session_.ui.message(Severity::Error, RecordGoneText());
    // After Missing or Failed the dialog stays open with what was typed.
    if (saved.outcome != LabSave::Saved)
        return;
    SavedId = saved.id;
    accept();
}

}  // namespace karmo
