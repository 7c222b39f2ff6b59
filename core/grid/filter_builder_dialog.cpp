/*
 * Lets the user fill in conditions in a grid and hands back the checked result. RunFilterBuilder
 * fills the rows, resets the form with FormShow and runs it modally; OkBtnClick reads the cells
 * back, has CheckFilterRows judge them and closes the form only when they pass. Grid row 0 holds
 * the titles, so grid row r is row r - 1 of the lists throughout.
 */
#include "core/grid/filter_builder_dialog.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/grid/data_grid.h"

namespace karmo {

TfFiltr::TfFiltr(Session& session, QWidget* parent)
    : UiFormDialog(parent), FiltrGrid(ui.FiltrGrid), session_(session) {
    // The grid's shape, columns and events are no Designer properties.
    FiltrGrid->setColCount(CellCount);
    FiltrGrid->setFixedCols(0);
    FiltrGrid->setFixedRows(1);
    FiltrGrid->setRowCount(2);
    FiltrGrid->setDefaultRowHeight(21);
    FiltrGrid->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goEditing);
    FiltrGrid->setColWidth(LabelCell, 90);
    FiltrGrid->setColWidth(OperatorCell, 53);
    FiltrGrid->setColWidth(ValueCell, 78);
    // The column name and type letter stay in the grid, two pixels wide, because OkBtnClick reads
    // them back together with the user's cells.
    FiltrGrid->setColWidth(ColumnCell, 2);
    FiltrGrid->setColWidth(TypeCell, 2);
    TDataGridColumns& columns = FiltrGrid->columns();
    columns[OperatorCell]->setPickList(FilterOperators());
    // Only the operator and the value are the user's; the label, column and type come from the
    // list that opened the builder.
    for (int cell : {LabelCell, ColumnCell, TypeCell})
        columns[cell]->setReadOnly(true);
    // Keeps the cursor out of the cells that the user cannot change.
    FiltrGrid->OnSelectCell = [](int col, int) { return col == OperatorCell || col == ValueCell; };
    FiltrGrid->setClock(&session.clock);
    nameColumns();

    connect(ui.OkBtn, &QPushButton::clicked, this, &TfFiltr::OkBtnClick);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TfFiltr::BitBtn1Click);
}

void TfFiltr::retranslate() {
    // The grid's titles are set in code, so they have to be set again after the base class has
    // translated the rest.
    UiFormDialog::retranslate();
    nameColumns();
}

// The titles of the grid's columns.
void TfFiltr::nameColumns() {
    TDataGridColumns& columns = FiltrGrid->columns();
    columns[LabelCell]->title().setCaption(tr("sloupec"));
    columns[OperatorCell]->title().setCaption(tr("operátor"));
    columns[ValueCell]->title().setCaption(tr("hodnota"));
}

void TfFiltr::setRows(const QList<FilterRow>& rows) {
    FiltrGrid->setRowCount(static_cast<int>(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const FilterRow& r = rows[i];
        FiltrGrid->setRowCells(i + 1, {r.label, r.op, QString(), r.column, r.type});
    }
}

// Clears the last result, so a form shown again does not report an old choice. Setting prepared_
// keeps firstShow from doing this a second time.
void TfFiltr::FormShow() {
    prepared_ = true;
    chosen_ = false;
    Conditions.clear();
    FiltrGrid->setFocus();
    FiltrGrid->setCurrentCell(ValueCell, 1);
}

void TfFiltr::OkBtnClick() {
    // Text still in an open cell editor has to reach its cell before the cells are read below.
    FiltrGrid->commitEditor();
    FiltrGrid->setFocus();
    QList<QStringList> rows;
    for (int r = 1; r < FiltrGrid->rowCount(); ++r)
        rows.append(FiltrGrid->rowCells(r));
    auto result = CheckFilterRows(session_.ui, rows);
    // Corrections (the "%", the decimal point) stay in the cells whatever the outcome.
    for (int r = 1; r < FiltrGrid->rowCount(); ++r)
        FiltrGrid->setCell(ValueCell, r, rows[r - 1][ValueCell]);
    if (const auto* problem = std::get_if<FilterProblem>(&result)) {
        // A negative row means that nothing was entered, and the cursor stays where it is.
        if (problem->row >= 0)
            FiltrGrid->setCurrentCell(problem->cell, problem->row + 1);
        return;
    }
    // The result is complete before accept() ends the modal run, as RunFilterBuilder reads it
    // right after.
    Conditions = std::get<QList<FilterCondition>>(result);
    chosen_ = true;
    accept();
}

void TfFiltr::BitBtn1Click() {
    reject();
}

void TfFiltr::firstShow() {
    // A caller that prepared the form itself is not overruled.
    if (!prepared_)
        FormShow();
}

std::optional<QList<FilterCondition>> RunFilterBuilder(Session& session, const QList<FilterRow>& rows) {
    TfFiltr dialog(session);
    dialog.setRows(rows);
    dialog.FormShow();
    session.ui.runModal(dialog);
    // Esc and "Zavřít" both end here, as only OkBtnClick sets chosen_.
    if (!dialog.chosen())
        return std::nullopt;
    return dialog.Conditions;
}

}  // namespace karmo
