/*
 * Shows the organ systems as a grid in which the user marks rows with "x", and turns the marks
 * into a bit mask. The constructor builds the rows once; FormShow then sets the marks from
 * OrganMask, so the caller sets OrganMode and OrganMask before calling it. Each edit passes
 * through markChanged, and OK computes the mask, saves it in mode 2 and hands it back in
 * OrganMask.
 */
#include "casecard/organ_systems_dialog.h"

#include <QHeaderView>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"

namespace karmo {

namespace {

enum OrganColumn { SystemColumn, SubsystemColumn, MarkColumn, ValueColumn };

}  // namespace

TfOrgany::TfOrgany(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    rows_ = ReadOrganSystems(session_);
    auto* grid = ui.DataGrid;
    grid->setColumnCount(4);
    // Sets the header labels, which needs the columns to exist already.
    retranslate();
    grid->verticalHeader()->hide();
    grid->setRowCount(int(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r) {
        const OrganSystem& o = rows_[r];
        // The order of the cells follows OrganColumn; the mark stays empty until FormShow.
        const QStringList cells = {o.system.left(55), o.subsystem.left(55), QString(),
                                   QString::number(o.bit)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Only the mark can be selected and typed.
            item->setFlags(c == MarkColumn ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                           : Qt::ItemIsEnabled);
            if (c == MarkColumn)
                item->setTextAlignment(Qt::AlignCenter);
            grid->setItem(r, c, item);
        }
    }
    // The bit value stays in the grid but is squeezed to one pixel.
    grid->setColumnWidth(ValueColumn, 1);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Connected after the grid is filled, so that setting the items does not run markChanged.
    connect(grid, &QTableWidget::cellChanged, this, &TfOrgany::markChanged);
    connect(ui.OKbtn, &QPushButton::clicked, this, &TfOrgany::okClicked);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, 136); });
}

void TfOrgany::retranslate() {
    UiFormDialog::retranslate();
    ui.DataGrid->setHorizontalHeaderLabels({tr("Systém"), tr("Subsystém"), tr("Zařazeno"), tr("Value")});
}

void TfOrgany::FormShow() {
    // Reset at each showing, so that a cancelled dialog does not report an earlier OK.
    saved = false;
    // Setting the marks would otherwise emit cellChanged for each row.
    const QSignalBlocker blocker(ui.DataGrid);
    for (int r = 0; r < rows_.size(); ++r)
        ui.DataGrid->item(r, MarkColumn)
            ->setText(OrganMarked(rows_[r].bit, OrganMask) ? QStringLiteral("x") : QString());
    ui.OKbtn->setText(OrganMode == 1 ? tr("Vybrat") : tr("Uložit"));
    if (!rows_.isEmpty())
        ui.DataGrid->setCurrentCell(0, MarkColumn);
    ui.DataGrid->setFocus();
}

void TfOrgany::markChanged(int row, int column) {
    if (column != MarkColumn)
        return;
    QTableWidgetItem* item = ui.DataGrid->item(row, column);
    const QString text = item->text().trimmed();
    // The setText calls below change the same cell; without the blocker they would call this slot
    // again.
    const QSignalBlocker blocker(ui.DataGrid);
    // Empty text and "x" or "X" are accepted, also with blanks around them. Anything else is
    // cleared with a warning.
    if (!text.isEmpty() && text.compare(QStringLiteral("x"), Qt::CaseInsensitive) != 0) {
        item->setText(QString());
        session_.ui.message(Severity::Warning, tr("Povoleno pouze: x - označit / Delete - odebrat"));
        return;
    }
    item->setText(text);
}

// One entry for each row in the order of rows_, as OrganMaskOf matches them by position.
QList<bool> TfOrgany::marks() const {
    QList<bool> marked;
    for (int r = 0; r < rows_.size(); ++r)
        marked.append(ui.DataGrid->item(r, MarkColumn)
                          ->text()
                          .trimmed()
                          .compare(QStringLiteral("x"), Qt::CaseInsensitive) == 0);
    return marked;
}

void TfOrgany::okClicked() {
    const int mask = OrganMaskOf(rows_, marks());
    // When saving fails the dialog stays open with its marks, and OrganMask and saved keep their
    // values.
    if (OrganMode == 2 && !SaveCaseOrgans(session_, session_.CurrentCase.Id, mask))
        return;
    OrganMask = mask;
    saved = true;
    accept();
}

}  // namespace karmo
