/*
 * Edits the half-hour surcharge table, the billing mode and the price of the basic examination in
 * one dialog. FormShow loads the rows into two equal lists: the grid writes into edited_, while
 * stored_ keeps what the database holds, so their difference is what still has to be saved. A row
 * is posted when the selection moves to another row or the dialog closes, and a successful save
 * makes the two lists agree again. The mode and the price are saved at once by their own handlers,
 * which show the session's value again when a save fails.
 */
#include "items/surcharges_dialog.h"

#include <QHeaderView>
#include <QRadioButton>
#include <QTableWidgetItem>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"

namespace karmo {

namespace {

constexpr int kSurchargeHelp = 74;
constexpr int kSurchargeFirstDay = 2;  // the grid column of Monday

// The order must match the grid columns: start, name, then the days as SurchargeRow::amounts holds
// them. The texts are just marked for translation here and pass through tr() in the constructor.
const char* const kSurchargeTitles[] = {
    QT_TRANSLATE_NOOP("karmo::TfPriplatky", "DOBA"), QT_TRANSLATE_NOOP("karmo::TfPriplatky", "NÁZEV"),
    QT_TRANSLATE_NOOP("karmo::TfPriplatky", "PO"),   QT_TRANSLATE_NOOP("karmo::TfPriplatky", "ÚT"),
    QT_TRANSLATE_NOOP("karmo::TfPriplatky", "ST"),   QT_TRANSLATE_NOOP("karmo::TfPriplatky", "ČT"),
    QT_TRANSLATE_NOOP("karmo::TfPriplatky", "PÁ"),   QT_TRANSLATE_NOOP("karmo::TfPriplatky", "SO"),
    QT_TRANSLATE_NOOP("karmo::TfPriplatky", "NE"),   QT_TRANSLATE_NOOP("karmo::TfPriplatky", "SVÁTEK"),
};

}  // namespace

TfPriplatky::TfPriplatky(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    ui.DBGrid1->setColumnCount(10);
    QStringList titles;
    for (const char* title : kSurchargeTitles)
        titles.append(tr(title));
    ui.DBGrid1->setHorizontalHeaderLabels(titles);
    ui.DBGrid1->setColumnWidth(1, 170);
    for (int column = kSurchargeFirstDay; column < 10; ++column)
        ui.DBGrid1->setColumnWidth(column, 55);
    ui.DBGrid1->verticalHeader()->hide();
    ui.DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(ui.DBGrid1, &QTableWidget::cellChanged, this, &TfPriplatky::cellChanged);
    // Moves within one row post nothing. previousRow is -1 when there was no current cell before.
    connect(ui.DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (previousRow >= 0 && previousRow != row)
            postRow(previousRow);
    });
    // clicked comes from the user's action and not from setChecked, so showMode can set the
    // buttons without starting a save.
    for (QRadioButton* radio : {ui.Uctovat0, ui.Uctovat1, ui.Uctovat2})
        connect(radio, &QRadioButton::clicked, this, &TfPriplatky::UctovatClick);
    for (QRadioButton* radio : {ui.KamUcto0, ui.KamUcto1})
        connect(radio, &QRadioButton::clicked, this, &TfPriplatky::KamUctoClick);
    connect(ui.Pzaklad, &QLineEdit::editingFinished, this, &TfPriplatky::PzakladExit);
    connect(ui.ChancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfPriplatky::HelpBtnClick);
    setEnterKey(EnterKey::Ignored);
}

TfPriplatky::~TfPriplatky() = default;

void TfPriplatky::FormShow() {
    showMode(session_.Settings.SurchargeMode);
    ui.Pzaklad->setValue(session_.Settings.BasicExamPrice);
    auto rows = LoadSurchargeRows(session_);
    // A failed reading gives nullopt and is not taken for an empty table, so nothing is seeded
    // then.
    if (rows && rows->isEmpty() && SeedSurchargeRows(session_))
        rows = LoadSurchargeRows(session_);
    stored_ = rows.value_or(QList<SurchargeRow>{});
    edited_ = stored_;
    showRows();
}

void TfPriplatky::showRows() {
    // setItem emits cellChanged; the flag keeps that handler from writing back into edited_ while
    // the grid is being filled.
    filling_ = true;
    ui.DBGrid1->setRowCount(int(edited_.size()));
    for (int row = 0; row < edited_.size(); ++row) {
        const SurchargeRow& r = edited_[row];
        auto* time = new QTableWidgetItem;
        time->setData(Qt::EditRole, r.start);
        time->setData(Qt::DisplayRole, r.start.toString(QStringLiteral("HH:mm")));
        ui.DBGrid1->setItem(row, 0, time);
        ui.DBGrid1->setItem(row, 1, new QTableWidgetItem(r.name));
        for (int day = 0; day < 8; ++day) {
            auto* amount = new QTableWidgetItem;
            amount->setData(Qt::EditRole, r.amounts[day]);
            amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            ui.DBGrid1->setItem(row, kSurchargeFirstDay + day, amount);
        }
    }
    filling_ = false;
}

void TfPriplatky::cellChanged(int row, int column) {
    if (filling_ || row < 0 || row >= edited_.size())
        return;
    const QTableWidgetItem* item = ui.DBGrid1->item(row, column);
    SurchargeRow& r = edited_[row];
    if (column == 0) {
        const QVariant value = item->data(Qt::EditRole);
        QTime time = value.toTime();
        // toTime reads 08:30; a one-digit hour such as 8:30 needs the second pattern. Text that is
        // no time leaves the start as it was.
        if (!time.isValid())
            time = QTime::fromString(value.toString(), QStringLiteral("H:mm"));
        if (time.isValid())
            r.start = time;
    } else if (column == 1) {
        r.name = item->text().left(30);
    } else {
        // Column 2 goes to amounts[0], Monday, and column 9 to amounts[7].
        r.amounts[column - kSurchargeFirstDay] = item->data(Qt::EditRole).toDouble();
    }
}

void TfPriplatky::postRow(int row) {
    if (row < 0 || row >= edited_.size() || edited_[row] == stored_[row])
        return;
    // The save finds the row by its stored start, so stored_ may change only after success; a
    // failed row still differs and is tried again at the next posting.
    if (SaveSurchargeRow(session_, stored_[row], edited_[row]))
        stored_[row] = edited_[row];
}

void TfPriplatky::done(int result) {
    // A pending change is written on closing.
    for (int row = 0; row < edited_.size(); ++row)
        postRow(row);
    UiFormDialog::done(result);
}

void TfPriplatky::showMode(int mode) {
    const int billing = SurchargeBilling(mode);
    QRadioButton* billingRadios[] = {ui.Uctovat0, ui.Uctovat1, ui.Uctovat2};
    // A billing above 2 would index past the array, so it is shown as 2.
    billingRadios[qBound(0, billing, 2)]->setChecked(true);
    (SurchargeTarget(mode) ? ui.KamUcto1 : ui.KamUcto0)->setChecked(true);
    ui.KamUcto->setEnabled(billing != 0);
}

int TfPriplatky::chosenMode() const {
    const int billing = ui.Uctovat2->isChecked() ? 2 : ui.Uctovat1->isChecked() ? 1 : 0;
    return SurchargeModeValue(billing, ui.KamUcto1->isChecked() ? 1 : 0);
}

void TfPriplatky::UctovatClick() {
    // Without billing the target goes back to materials, so the saved mode is 0 and not 4.
    if (ui.Uctovat0->isChecked())
        ui.KamUcto0->setChecked(true);
    ui.KamUcto->setEnabled(!ui.Uctovat0->isChecked());
    KamUctoClick();
}

void TfPriplatky::KamUctoClick() {
    const int mode = chosenMode();
    if (mode == session_.Settings.SurchargeMode)
        return;
    if (!SaveSurchargeMode(session_, mode))
        showMode(session_.Settings.SurchargeMode);
}

void TfPriplatky::PzakladExit() {
    const double price = ui.Pzaklad->value();
    if (price == session_.Settings.BasicExamPrice)
        return;
    if (!SaveBasicExamPrice(session_, price))
        ui.Pzaklad->setValue(session_.Settings.BasicExamPrice);
}

void TfPriplatky::HelpBtnClick() {
    ShowHelp(session_, kSurchargeHelp);
}

}  // namespace karmo
