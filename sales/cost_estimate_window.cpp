/*
 * Runs the modal window in which an estimate is put together, converted to euros and printed. The
 * handlers change the CostEstimate through the estimate functions, and showEstimate then redraws
 * the grid and totals from it. The typed procedure, tolerance and vet travel the other way,
 * through takeTyped, before items are added, changed or removed and before a print. FormShow has
 * to run before the window is shown, because it creates the estimate and fills the widgets. While
 * showing_ is set, a change of the euro toggle comes from the code itself and is not handled as a
 * press.
 */
#include "sales/cost_estimate_window.h"

#include <algorithm>

#include "clinical/windows.h"
#include "core/base/help.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/grid/data_grid.h"
#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "sales/estimate_item_dialog.h"
#include "sales/estimate_prints.h"
#include "sales/sales_slip.h"
#include "stock/windows.h"

namespace karmo {

namespace {

constexpr int kCostEstimateHelp = 95;
// The row number plus the six texts of EstimateRow::cells(); showEstimate fills the rows in that
// layout.
constexpr int kEstimateGridColumns = 7;

}  // namespace

// The context is kept by reference, so it must outlive the window. The constructor only sets up
// the grid and the connections; the estimate's contents come with FormShow.
TfKalkul::TfKalkul(CommandContext& context, QWidget* parent)
    : UiFormDialog(parent), context_(context), session_(context.session) {
    // Enter adds nothing: every change of the estimate has its button. Esc closes the window.
    setEnterKey(EnterKey::Ignored);

    TFDataGrid* grid = ui.DataGrid1;
    grid->setColCount(kEstimateGridColumns);
    grid->setFixedCols(1);
    grid->setFixedRows(1);
    grid->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goRowSelect);
    grid->setColWidth(0, 30);
    grid->setColWidth(1, 280);
    // Columns 2 to 6 hold the numbers, hence the right alignment; the name in column 1 keeps the
    // default.
    for (int col = 2; col < kEstimateGridColumns; ++col) {
        grid->setColWidth(col, 80);
        grid->columns()[col]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    connect(ui.Button1, &QPushButton::clicked, this, &TfKalkul::Button1Click);
    connect(ui.Button2, &QPushButton::clicked, this, &TfKalkul::Button2Click);
    connect(ui.Button3, &QPushButton::clicked, this, &TfKalkul::Button3Click);
    // Both package buttons share one handler, and the flag tells it which kind of package to ask
    // for.
    connect(ui.Button4, &QPushButton::clicked, this, [this] { Button4Click(false); });
    connect(ui.Button5, &QPushButton::clicked, this, [this] { Button4Click(true); });
    connect(ui.Button6, &QPushButton::clicked, this, &TfKalkul::Button6Click);
    connect(ui.ButtonN, &QPushButton::clicked, this, &TfKalkul::ButtonNClick);
    connect(ui.ButtonO, &QPushButton::clicked, this, &TfKalkul::ButtonOClick);
    connect(ui.ButtonX, &QPushButton::clicked, this, &TfKalkul::ButtonXClick);
    // The toggled signal is also emitted when setChecked changes the state from code, so showing_
    // has to filter those changes out.
    connect(ui.EuroBtn, &QPushButton::toggled, this, [this](bool pressed) {
        if (!showing_)
            EuroBtnClick(pressed);
    });
    connect(ui.KursBtn, &QPushButton::clicked, this, &TfKalkul::KursBtnClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfKalkul::TiskBtnClick);
    connect(ui.NotepadBtn, &QPushButton::clicked, this, &TfKalkul::NotepadBtnClick);
    connect(ui.SmlouvaBtn, &QPushButton::clicked, this, &TfKalkul::SmlouvaBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfKalkul::HelpBtnClick);
    connect(ui.CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TfKalkul::FormShow() {
    estimate_ = NewCostEstimate(session_);
    ui.Lmajitel->setText(estimate_.clientLabel);
    ui.Lpacient->setText(estimate_.patientLabel);
    // Unchecking a pressed euro button here would otherwise run the release handler.
    showing_ = true;
    ui.EuroBtn->setChecked(false);
    ui.tolerance->setValue(estimate_.tolerance);
    ui.cmbUsers->clear();
    showing_ = false;

    // The windows it picks from; a button stays off while its window is not there.
    const WindowRegistry& windows = context_.windows;
    ui.Button1->setEnabled(windows.has(stock::StockRegister));
    ui.Button2->setEnabled(windows.has(items::ServicePriceList));
    ui.Button3->setEnabled(windows.has(items::MaterialPriceList));
    ui.Button4->setEnabled(windows.has(clinical::Vaccination));
    ui.Button5->setEnabled(windows.has(clinical::Vaccination));
    ui.Button6->setEnabled(windows.has(items::PackageList));

    showEstimate();
    selectRow(1);
    // The users are read last, so a failed statement still leaves a filled window, only with an
    // empty list of vets.
    const auto users = EstimateUserNames(session_);
    if (!users)
        return;
    ui.cmbUsers->addItems(*users);
    // A user who is not in the list gives index -1, which leaves no vet chosen.
    ui.cmbUsers->setCurrentIndex(ui.cmbUsers->findText(session_.CurrentUser.UserName));
    ui.DataGrid1->setFocus();
}

// The estimate does not follow these boxes by itself, so code that reads the three values from it
// must call this first. The cast drops any fraction of the tolerance.
void TfKalkul::takeTyped() {
    estimate_.procedure = ui.Edit1->text();
    estimate_.tolerance = static_cast<int>(ui.tolerance->value());
    estimate_.doctor = ui.cmbUsers->currentText();
}

// Redraws everything from the estimate, so it has to follow each change. Grid row 0 holds the
// titles, which makes grid row n the estimate's row n and the grid one row longer. A free row
// shows no number.
void TfKalkul::showEstimate() {
    showing_ = true;
    TFDataGrid* grid = ui.DataGrid1;
    grid->setRowCount(estimate_.rowCount() + 1);
    grid->setRowCells(0, EstimateColumnTitles());
    for (int n = 1; n <= estimate_.rowCount(); ++n) {
        const EstimateRow& row = estimate_.row(n);
        grid->setRowCells(n, QStringList{row.isFree() ? QString() : QString::number(n)} + row.cells());
    }
    ui.suma->setText(EstimateAmountText(estimate_.suma));
    ui.celkem->setText(EstimateAmountText(estimate_.celkem));
    ui.Eura->setText(EstimateAmountText(estimate_.euro));
    ui.Eura->setToolTip(SlipEuroHint(estimate_.euroRate));
    ui.Eura->setVisible(estimate_.euroShown);
    ui.KursBtn->setVisible(estimate_.euroShown);
    if (ui.Edit1->text() != estimate_.procedure)
        ui.Edit1->setText(estimate_.procedure);
    showing_ = false;
}

// Accepts a row that no longer exists: after the last of 3 rows is deleted, n is 3 and row 2 is
// selected. The clamp depends on the estimate having at least one row, as its upper bound must not
// fall below 1.
void TfKalkul::selectRow(int n) {
    ui.DataGrid1->setCurrentCell(1, std::clamp(n, 1, estimate_.rowCount()));
}

// The titles' row 0 counts as row 1, so the result is a valid argument for CostEstimate::row.
int TfKalkul::selectedRow() const {
    return std::clamp(ui.DataGrid1->row(), 1, estimate_.rowCount());
}

// ---- Adding items -------------------------------------------------------------------------------

void TfKalkul::Button1Click() {
    takeTyped();
    stock::StockPickRequest request;
    request.allowStoreChange = true;
    request.bulkPick = false;
    // The register is shown again after each card until it is closed without one.
    while (const auto card = context_.windows.open(stock::StockRegister, context_, request)) {
        const double count = AskCount(session_, 3, 1);
        // A count of 0 ends the whole picking, not just this card; the items added before it stay.
        if (count == 0)
            return;
        const int n = AddEstimateItem(session_, estimate_, card->name, count, card->salePrice, card->vat);
        showEstimate();
        selectRow(n);
    }
    ui.DataGrid1->setFocus();
}

// Serves both price lists, which differ only in the window opened. It keeps reopening the list
// until it closes without a pick or a count of 0 is given.
void TfKalkul::addFromPriceList(const WindowId<items::PriceListRequest, items::CodeListPick>& list) {
    takeTyped();
    items::PriceListRequest request;
    request.allServices = true;
    while (const auto row = context_.windows.open(list, context_, request)) {
        const double count = AskCount(session_, 0, 1);
        if (count == 0)
            return;
        const int n = AddEstimateItem(session_, estimate_, row->name, count, row->price, row->vat);
        showEstimate();
        selectRow(n);
    }
    ui.DataGrid1->setFocus();
}

void TfKalkul::Button2Click() {
    addFromPriceList(items::ServicePriceList);
}

void TfKalkul::Button3Click() {
    addFromPriceList(items::MaterialPriceList);
}

void TfKalkul::addPackage(const EstimatePackage& package) {
    // Must come before the package is added: its name is used only when the procedure is empty, so
    // the estimate has to know what was typed.
    takeTyped();
    const auto last = AddEstimatePackage(session_, estimate_, package);
    showEstimate();
    // No value means a failed statement and 0 means no row was added; the selection is left alone
    // in both cases.
    if (last && *last > 0)
        selectRow(*last);
}

void TfKalkul::Button4Click(bool deworming) {
    // Opened to hand a package over: nothing is booked, whatever visit is current.
    clinical::VaccinationRequest request;
    request.deworming = deworming;
    request.bookOnVisit = false;
    const auto result = context_.windows.open(clinical::Vaccination, context_, request);
    // An empty text means there is no package to add.
    if (result && !result->packageText.isEmpty())
        addPackage(ReadVaccinationPackageText(result->packageText));
}

void TfKalkul::Button6Click() {
    items::PackageRequest request;
    request.bookOnVisit = false;
    const auto result = context_.windows.open(items::PackageList, context_, request);
    if (result && !result->packageContents.isEmpty())
        addPackage(ReadPackageContentsText(result->packageContents));
}

void TfKalkul::ButtonNClick() {
    takeTyped();
    const auto text = TfKalPolozka::run(session_, this);
    if (!text)
        return;
    // Taken only after the dialog has handed over an item, because finding a free row may append
    // one; a cancelled dialog leaves the rows alone.
    const int n = NextFreeRow(estimate_);
    SetEstimateRowFromItem(estimate_, n, ReadEstimateItemText(*text));
    showEstimate();
    selectRow(n);
}

void TfKalkul::ButtonOClick() {
    takeTyped();
    const int n = selectedRow();
    // The user has already been told which failure this is, so returning silently is enough.
    const auto values = EstimateRowValues(session_, estimate_, n);
    if (!values)
        return;
    const auto text = TfKalPolozka::run(session_, this, estimate_.row(n).name, values);
    if (!text)
        return;
    SetEstimateRowFromItem(estimate_, n, ReadEstimateItemText(*text));
    showEstimate();
    selectRow(n);
}

void TfKalkul::ButtonXClick() {
    takeTyped();
    const int n = selectedRow();
    DeleteEstimateRow(estimate_, n);
    showEstimate();
    // The same number now means the row that moved up into the gap.
    selectRow(n);
}

// ---- Euro ---------------------------------------------------------------------------------------

void TfKalkul::EuroBtnClick(bool pressed) {
    // After a failed press the estimate is unchanged, so only the button has to come back up; the
    // guard keeps that from running the release branch.
    if (pressed && !PressEstimateEuro(session_, estimate_)) {
        showing_ = true;
        ui.EuroBtn->setChecked(false);
        showing_ = false;
    } else if (!pressed) {
        ReleaseEstimateEuro(estimate_);
    }
    showEstimate();
}

void TfKalkul::KursBtnClick() {
    const double rate =
        AskNumber(session_, tr("Přepočet měny"), tr("Zadejte kurs přepočtu Eura"), 3, estimate_.euroRate);
    // Written as a negation so that a NaN is refused along with 0 and negative rates.
    if (!(rate > 0))
        return;
    ChangeEstimateEuroRate(session_, estimate_, rate);
    showEstimate();
}

// ---- Prints -------------------------------------------------------------------------------------

void TfKalkul::TiskBtnClick() {
    // The prints read the estimate, not the boxes, so the typed values have to be taken over
    // first.
    takeTyped();
    PrintEstimateTemplate(session_, estimate_);
}

void TfKalkul::NotepadBtnClick() {
    takeTyped();
    PrintEstimateText(session_, estimate_);
    ui.DataGrid1->setFocus();
}

void TfKalkul::SmlouvaBtnClick() {
    takeTyped();
    PrintEstimateContract(session_, estimate_);
}

void TfKalkul::HelpBtnClick() {
    ShowHelp(session_, kCostEstimateHelp);
}

// The window lives on the stack, so its estimate is gone once the modal call returns.
void ShowCostEstimate(CommandContext& context) {
    TfKalkul window(context, context.parent);
    window.FormShow();
    ShowCentredModal(context, window);
}

}  // namespace karmo
