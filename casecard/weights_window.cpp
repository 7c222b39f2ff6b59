/*
 * Lists the current patient's weighings in a table view and lets the user add, correct or delete
 * one. reload reads the rows, hands them to the RowsModel and derives rows_ from the model's rows,
 * so a view row and an entry of rows_ share the same index. Correcting and deleting find their
 * weighing through selected, and a successful change leads back to reload.
 */
#include "casecard/weights_window.h"

#include <QHeaderView>

#include "casecard/weight_dialog.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/grid/rows_model.h"
#include "core/routines/routines.h"

namespace karmo {

TfVahy::TfVahy(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    // Each column has a function that turns a row into its text, reading the columns datum and
    // vaha that ReadWeighingRows delivers.
    model_ = new RowsModel(
        [] {
            return QList<GridColumn>{
                {QStringLiteral("datum"), tr("Datum"), 0, Qt::AlignLeft,
                 [](const Row& r) {
                     return r.value("datum").toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
                 }},
                {QStringLiteral("vaha"), tr("Hmotnost (Kg)"), 0, Qt::AlignLeft,
                 [](const Row& r) { return FormatTwoDecimals(r.value("vaha").toDouble()).trimmed(); }}};
        },
        this);
    ShowRows(ui.DBGrid1, model_);
    ui.DBGrid1->horizontalHeader()->setStretchLastSection(true);
    connect(ui.NBtn, &QPushButton::clicked, this, &TfVahy::newClicked);
    connect(ui.OBtn, &QPushButton::clicked, this, &TfVahy::correctClicked);
    connect(ui.DBGrid1, &QTableView::doubleClicked, this, &TfVahy::correctClicked);
    connect(ui.XBtn, &QPushButton::clicked, this, &TfVahy::deleteClicked);
    connect(ui.CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TfVahy::FormShow() {
    reload(0);
    ui.DBGrid1->setFocus();
}

void TfVahy::reload(int selectId) {
    const auto read = ReadWeighingRows(session_, session_.CurrentPatient.Id);
    model_->setRows(read.value_or(Rows()));
    // Built from the model's rows and not from the read result, so index r means the same weighing
    // in the view and in rows_; selected depends on it.
    rows_.clear();
    for (const Row& row : model_->rows())
        rows_.append(WeighingOf(row));
    int current = rows_.isEmpty() ? -1 : 0;
    for (int r = 0; r < rows_.size(); ++r) {
        if (rows_[r].id == selectId)
            current = r;
    }
    if (current >= 0)
        ui.DBGrid1->setCurrentIndex(model_->index(current, 0));
    ui.StatusBar->setText(read ? tr(" Počet záznamů: ") + QString::number(rows_.size())
                               : QStringLiteral("  ") + tr("0 záznamů"));
}

const Weighing* TfVahy::selected() const {
    // With no current index, row() gives -1 and the result is null.
    const int row = ui.DBGrid1->currentIndex().row();
    return row >= 0 && row < rows_.size() ? &rows_[row] : nullptr;
}

void TfVahy::newClicked() {
    TfVaha dialog(session_, this);
    dialog.IsNew = true;
    dialog.PatientId = session_.CurrentPatient.Id;
    dialog.FormShow();
    session_.ui.runModal(dialog);
    if (dialog.saved)
        reload(0);
    ui.DBGrid1->setFocus();
}

void TfVahy::correctClicked() {
    const Weighing* w = selected();
    if (!w)
        return;
    TfVaha dialog(session_, this);
    dialog.IsNew = false;
    dialog.PatientId = session_.CurrentPatient.Id;
    dialog.setWeighing(*w);
    dialog.FormShow();
    const int id = w->id;
    session_.ui.runModal(dialog);
    if (dialog.saved)
        reload(id);
}

void TfVahy::deleteClicked() {
    const Weighing* w = selected();
    if (!w)
        return;
    if (session_.ui.ask(tr("Chcete záznam opravdu smazat?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    // When the delete fails, the list stays as it is and the same row remains selected.
    if (DeleteWeighing(session_, w->id))
        reload(0);
}

}  // namespace karmo
