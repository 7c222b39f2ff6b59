/*
 * Edits one stored list of values in a one-column grid. FormShow takes the cell format from
 * ValueKind and the values from the list called TableName, so both have to be set before it runs.
 * The buttons and keys then change the grid alone, and OKbtnClick writes it back to the database.
 * The handlers that move, sort or save values first commit the open cell editor, so that text
 * still being typed takes part.
 */
#include "core/dialogs/value_list_dialog.h"

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"

namespace karmo {

TfHodnoty::TfHodnoty(Session& session, QWidget* parent)
    : UiFormDialog(parent), DataGrid(ui.DataGrid), session_(session) {
    // The grid's shape and events are no Designer properties.
    DataGrid->setColCount(1);
    DataGrid->setFixedCols(0);
    DataGrid->setFixedRows(0);
    DataGrid->setRowCount(1);
    DataGrid->setOptions(goVertLine | goHorzLine | goColSizing | goEditing);
    DataGrid->setClock(&session.clock);
    DataGrid->OnKeyDown = [this](int& key, Qt::KeyboardModifiers modifiers) {
        DataGridKeyDown(key, modifiers);
    };

    connect(ui.UpBtn, &QPushButton::clicked, this, &TfHodnoty::UpBtnClick);
    connect(ui.DownBtn, &QPushButton::clicked, this, &TfHodnoty::DownBtnClick);
    connect(ui.ABCBtn, &QPushButton::clicked, this, &TfHodnoty::ABCBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfHodnoty::HelpBtnClick);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfHodnoty::OKbtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &TfHodnoty::StornoBtnClick);
}

// Blank rows are returned too, so an emptied list comes back as one empty string.
QStringList TfHodnoty::values() const {
    QStringList list;
    for (int r = 0; r < DataGrid->rowCount(); ++r)
        list.append(DataGrid->cell(0, r));
    return list;
}

// At least one row stays in the grid so that there is a cell to type into: no values give one
// blank row, three values give three rows.
void TfHodnoty::setValues(const QStringList& values) {
    DataGrid->setRowCount(qMax(1, static_cast<int>(values.size())));
    for (int r = 0; r < DataGrid->rowCount(); ++r)
        DataGrid->setCell(0, r, r < values.size() ? values[r] : QString());
}

void TfHodnoty::FormShow() {
    // Marks the form as prepared, so that firstShow does not load the list again over what a
    // caller has already filled in.
    prepared_ = true;
    saved_ = false;
    ui.ABCBtn->setVisible(ValueKind == vkText);
    TColumn* column = DataGrid->columns()[0];
    switch (ValueKind) {
        case vkInteger:
            column->setFormat(cfInteger);
            column->setAlignment(Qt::AlignRight);
            break;
        case vkNumber:
            column->setFormat(cfNumber);
            column->setAlignment(Qt::AlignRight);
            break;
        case vkDate:
            column->setFormat(cfDate);
            column->setAlignment(Qt::AlignLeft);
            break;
        default:
            column->setFormat(cfString);
            column->setAlignment(Qt::AlignLeft);
            break;
    }
    fitColumn();
    // When no list could be loaded, the editor opens with a single blank row.
    setValues(LoadValueList(session_.db, TableName).value_or(QStringList()));
    DataGrid->setFocus();
    DataGrid->setCurrentCell(0, 0);
}

void TfHodnoty::fitColumn() {
    // A panel 300 wide gives a column of 278; one only 20 wide would give -2, which is raised to
    // 10.
    DataGrid->setColWidth(0, qMax(10, ui.Panel1->width() - 22));
}

void TfHodnoty::OKbtnClick() {
    DataGrid->commitEditor();
    // A failed save is reported and changes nothing; the editor stays open with the values.
    if (!SaveValueList(session_.db, TableName, ValueKind, values()))
        return;
    saved_ = true;
    accept();
}

void TfHodnoty::StornoBtnClick() {
    reject();
}

// Exchanges the current value with its neighbour and keeps it current: offset -1 from row 2 swaps
// rows 2 and 1 and selects row 1, so repeated clicks carry the same value on. At either end
// nothing moves.
void TfHodnoty::swapWith(int offset) {
    DataGrid->commitEditor();
    DataGrid->setFocus();
    const int row = DataGrid->row();
    const int other = row + offset;
    if (row < 0 || other < 0 || other >= DataGrid->rowCount())
        return;
    const QString value = DataGrid->cell(0, row);
    DataGrid->setCell(0, row, DataGrid->cell(0, other));
    DataGrid->setCell(0, other, value);
    DataGrid->setCurrentCell(0, other);
}

void TfHodnoty::UpBtnClick() {
    swapWith(-1);
}

void TfHodnoty::DownBtnClick() {
    swapWith(1);
}

void TfHodnoty::ABCBtnClick() {
    DataGrid->commitEditor();
    setValues(SortValuesAlphabetically(values()));
    DataGrid->setCurrentCell(0, 0);
}

void TfHodnoty::HelpBtnClick() {
    ShowHelp(session_, 63);
}

void TfHodnoty::DataGridKeyDown(int& key, Qt::KeyboardModifiers) {
    switch (key) {
        case Qt::Key_Down: {
            const int last = DataGrid->rowCount() - 1;
            // A blank last row is not followed by another, so holding Down cannot pile up empty
            // rows.
            if (DataGrid->row() == last && !DataGrid->cell(0, last).isEmpty())
                DataGrid->appendRow();
            break;  // the grid moves down into it
        }
        case Qt::Key_Delete:
            // Zeroed so that the grid does not act on the key itself; the deletion waits for the
            // answer.
            key = 0;
            if (session_.ui.ask(tr("Chcete opravdu smazat vybranou hodnotu?"), {Answer::Yes, Answer::No},
                                Severity::Information) == Answer::Yes)
                DataGrid->deleteRow(DataGrid->row());
            break;
        case Qt::Key_Escape:
            // In the cell editor Esc would only end the edit; it closes the form.
            key = 0;
            StornoBtnClick();
            break;
        default:
            break;
    }
}

void TfHodnoty::firstShow() {
    // A caller that prepared the form itself is not overruled.
    if (!prepared_)
        FormShow();
}

void TfHodnoty::resizeEvent(QResizeEvent* event) {
    UiFormDialog::resizeEvent(event);
    // The one column fills the grid.
    fitColumn();
}

}  // namespace karmo
