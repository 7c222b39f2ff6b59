/*
 * Moves the practice's record presets between the session and a set of check boxes. FormShow
 * parses the stored text and must run before the window is shown, as the constructor leaves the
 * boxes unfilled. UlozitBtnClick gathers them again and closes the window once the store has
 * succeeded.
 */
#include "clinical/record_presets_form.h"

#include "casecard/api.h"
#include "clinical/record_presets_store.h"
#include "core/base/session.h"

namespace karmo {

TfParZaznamu::TfParZaznamu(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    ui.UlozitBtn->setEnabled(!session_.ReadOnlyUser);
    connect(ui.AnamnezaCheck, &QCheckBox::toggled, this, &TfParZaznamu::anamnesisToggled);
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfParZaznamu::UlozitBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TfParZaznamu::FormShow() {
    const RecordPresets p = ParseRecordPresets(session_.Settings.MedicalReportPresets);
    ui.TriasCheck->setChecked(p.trias);
    ui.AnamnezaCheck->setChecked(p.anamnesis != RecordPresets::Anamnesis::Off);
    ui.PrvniCheck->setChecked(p.anamnesis == RecordPresets::Anamnesis::FirstVisitOnly);
    // Set here as well, because toggled does not fire when the anamnesis box already had this
    // state.
    ui.PrvniCheck->setEnabled(ui.AnamnezaCheck->isChecked());
    ui.VysetreniCheck->setChecked(p.examination);
    ui.DiagnozaCheck->setChecked(p.diagnosis);
    ui.TerapieCheck->setChecked(p.therapy);
    ui.RadkyCheck->setChecked(p.blankLines);
}

void TfParZaznamu::anamnesisToggled(bool on) {
    if (!on)
        ui.PrvniCheck->setChecked(false);
    ui.PrvniCheck->setEnabled(on);
}

void TfParZaznamu::UlozitBtnClick() {
    RecordPresets p;
    p.trias = ui.TriasCheck->isChecked();
    // The first-visit box counts just when the anamnesis box is ticked: both ticked give
    // FirstVisitOnly, anamnesis alone gives EveryVisit, neither gives Off.
    p.anamnesis = !ui.AnamnezaCheck->isChecked() ? RecordPresets::Anamnesis::Off
                  : ui.PrvniCheck->isChecked()   ? RecordPresets::Anamnesis::FirstVisitOnly
                                                 : RecordPresets::Anamnesis::EveryVisit;
    p.examination = ui.VysetreniCheck->isChecked();
    p.diagnosis = ui.DiagnozaCheck->isChecked();
    p.therapy = ui.TerapieCheck->isChecked();
    p.blankLines = ui.RadkyCheck->isChecked();
    if (SaveRecordPresets(session_, p))
        accept();
}

}  // namespace karmo
