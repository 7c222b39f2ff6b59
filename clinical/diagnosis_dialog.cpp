/*
 * Edits one diagnosis in a modal dialog and writes it to the code list. The caller sets IsNew and,
 * for an existing row, calls showDiagnosis before run(), which fills the fields, waits for the
 * dialog to close and returns SavedId. Only a successful save sets SavedId and accepts the dialog.
 */
#include "clinical/diagnosis_dialog.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/value_list_dialog.h"

namespace karmo {

TfCis_DG::TfCis_DG(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfCis_DG::OkBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.SkupinyBtn, &QPushButton::clicked, this, &TfCis_DG::SkupinyBtnClick);
}

// Only keeps the values; FormShow puts them into the fields.
void TfCis_DG::showDiagnosis(const Diagnosis& diagnosis) {
    shown_ = diagnosis;
}

void TfCis_DG::fillGroups() {
    ui.Skupina->clear();
    if (const auto groups = DiagnosisGroups(session_))
        ui.Skupina->addItems(*groups);
    // Filling an empty combo box selects its first entry, so the selection is cleared to keep a
    // group from being assigned unasked.
    ui.Skupina->setCurrentIndex(-1);
}

void TfCis_DG::FormShow() {
    // Without the reset, a dialog shown again and cancelled would return the id of the earlier
    // save.
    SavedId.reset();
    fillGroups();
    if (IsNew) {
        shown_ = {};
        ui.Nazev->clear();
        ui.Kod->clear();
        ui.Pozn->clear();
    } else {
        ui.Nazev->setText(shown_.name);
        ui.Kod->setText(shown_.code);
        ui.Pozn->setText(shown_.note);
        // A group that is no longer in the list shows as none.
        ui.Skupina->setCurrentIndex(ui.Skupina->findText(shown_.group, Qt::MatchExactly));
    }
    ui.Nazev->setFocus();
}

std::optional<int> TfCis_DG::run() {
    FormShow();
    session_.ui.runModal(*this);
    return SavedId;
}

void TfCis_DG::OkBtnClick() {
    Diagnosis d = TrimmedDiagnosis(
        {IsNew ? 0 : shown_.id, ui.Nazev->text(), ui.Kod->text(),
         ui.Skupina->currentIndex() >= 0 ? ui.Skupina->currentText() : QStringLiteral(""), ui.Pozn->text()});
    // The fields show the text as it will be saved, and a name of blanks only is now empty and
    // refused below.
    ui.Nazev->setText(d.name);
    ui.Pozn->setText(d.note);
    if (d.name.isEmpty()) {
        session_.ui.message(Severity::Warning, tr("Zadejte název diagnózy!"));
        ui.Nazev->setFocus();
        return;
    }
    const auto id = SaveDiagnosis(session_, d);
    // A failed save leaves the dialog open with the entries in place.
    if (!id)
        return;
    SavedId = *id;
    accept();
}

void TfCis_DG::SkupinyBtnClick() {
    TfHodnoty groups(session_, this);
    groups.setWindowTitle(tr("Seznam skupin diagnóz"));
    groups.TableName = QStringLiteral("cis_dgsk");
    groups.ValueKind = vkText;
    groups.FormShow();
    session_.ui.runModal(groups);
    // A list saved anew is offered anew: the group is chosen again.
    if (groups.saved())
        fillGroups();
}

}  // namespace karmo
