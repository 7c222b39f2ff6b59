/*
 * Shows one patient's weighings in a small table and adds, corrects or deletes them. The patient
 * id and the list read for it are the shared state: a change of patient and a change the user
 * completes both end in reload(), which rebuilds list and table together, so a table row number is
 * also an index into the list. The buttons act on that list, not on the cell texts.
 */
#include "clinical/weighing_panel.h"

#include <QEvent>
#include <QHeaderView>

#include "casecard/windows.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/routines/routines.h"

namespace karmo {

WeighingPanel::WeighingPanel(CommandContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    ui.setupUi(this);
    ui.DBGrid2->horizontalHeader()->setStretchLastSection(true);
    ui.DBGrid2->setColumnWidth(0, 75);
    connect(ui.VNBtn, &QPushButton::clicked, this, &WeighingPanel::NBtnClick);
    connect(ui.VOBtn, &QPushButton::clicked, this, &WeighingPanel::OBtnClick);
    connect(ui.VXBtn, &QPushButton::clicked, this, &WeighingPanel::XBtnClick);
    connect(ui.DBGrid2, &QTableWidget::cellDoubleClicked, this, [this] { OBtnClick(); });
}

void WeighingPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi(this);
    QWidget::changeEvent(event);
}

void WeighingPanel::setPatient(int patientId) {
    patient_ = patientId;
    reload();
}

void WeighingPanel::reload() {
    weighings_.clear();
    // An id of 0 skips the statement, and a failed read leaves the list empty like that of a
    // patient without weighings.
    if (patient_ > 0)
        weighings_ = ReadWeighings(context_.session, patient_).value_or(QList<Weighing>());
    ui.DBGrid2->setRowCount(int(weighings_.size()));
    for (int row = 0; row < weighings_.size(); ++row) {
        const Weighing& w = weighings_[row];
        ui.DBGrid2->setItem(row, 0, new QTableWidgetItem(w.at.toString(QStringLiteral("dd.MM.yyyy"))));
        auto* weight = new QTableWidgetItem(FormatTwoDecimals(w.weight).trimmed());
        weight->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui.DBGrid2->setItem(row, 1, weight);
    }
    // After a reload the first row is current again, whichever weighing was corrected or deleted
    // before.
    if (!weighings_.isEmpty())
        ui.DBGrid2->setCurrentCell(0, 0);
}

// Gives a copy, so the weighing stays valid while a window is open and after the list is reloaded.
// The current row is -1 in an empty table, which the range check turns into nothing.
std::optional<Weighing> WeighingPanel::selected() const {
    const int row = ui.DBGrid2->currentRow();
    if (row < 0 || row >= weighings_.size())
        return std::nullopt;
    return weighings_[row];
}

void WeighingPanel::NBtnClick() {
    // No weighing without an animal of the ward.
    if (patient_ > 0 && !context_.session.ReadOnlyUser &&
        context_.windows.open(casecard::WeighingEntry, context_, {.patientId = patient_}))
        reload();
    ui.DBGrid2->setFocus();
}

void WeighingPanel::OBtnClick() {
    ui.DBGrid2->setFocus();
    const auto w = selected();
    if (!w || context_.session.ReadOnlyUser)
        return;
    if (context_.windows.open(casecard::WeighingEntry, context_,
                              {.patientId = patient_, .weighingId = w->id, .at = w->at, .weight = w->weight}))
        reload();
}

void WeighingPanel::XBtnClick() {
    ui.DBGrid2->setFocus();
    const auto w = selected();
    if (!w || context_.session.ReadOnlyUser)
        return;
    // The selection and the user's right to write are checked before the question, so a read-only
    // user is not asked in vain.
    if (context_.session.ui.ask(tr("Chcete záznam opravdu smazat?"), {Answer::Yes, Answer::No},
                                Severity::Information) != Answer::Yes)
        return;
    // The weighing selected, not every weighing of its moment.
    if (!DeleteWeighing(context_.session, w->id))
        return;
    reload();
}

}  // namespace karmo
