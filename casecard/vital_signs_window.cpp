/*
 * Lists the measurements of the current case beside a chart of them, and lets the user add,
 * correct, delete and print. FormShow must run before the window is shown; it loads the rows
 * through reload, which fills the grid model and rows_ from the same result and then redraws the
 * chart. Adding, correcting and deleting go to the database first and call reload only after
 * success, so grid and chart follow the stored rows. VisitSignsChanged tells the caller whether
 * the case card has to refresh its own values.
 */
#include "casecard/vital_signs_window.h"

#include <QChart>
#include <QChartView>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "casecard/vital_signs_entry_dialog.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/grid/rows_model.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"

namespace karmo {

TfTriasy::TfTriasy(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    model_ = new RowsModel(
        {{QStringLiteral("datum"), QStringLiteral("DATUM"), 0, Qt::AlignLeft,
          [](const Row& r) {
              return r.value("datum").toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
          }},
         {QStringLiteral("teplota"), QStringLiteral("TEPLOTA"), 0, Qt::AlignLeft,
          [](const Row& r) {
              // One decimal with a decimal comma: 38.5 is shown as 38,5.
              return DecimalPointToComma(QString::number(r.value("teplota").toDouble(), 'f', 1));
          }},
         {QStringLiteral("tep"), QStringLiteral("TEP"), 0, Qt::AlignLeft,
          [](const Row& r) { return QString::number(r.value("tep").toInt()); }},
         {QStringLiteral("dech"), QStringLiteral("DECH"), 0, Qt::AlignLeft,
          [](const Row& r) { return QString::number(r.value("dech").toInt()); }},
         {QStringLiteral("datum"), QStringLiteral("Den"), 0, Qt::AlignLeft,
          [](const Row& r) { return QString::number(r.value("datum").toDateTime().date().day()); }}},
        this);
    ShowRows(ui.DBGrid1, model_);
    ui.ComboBox1->addItems({tr("Teplota"), tr("Tep"), tr("Dech"), tr("Vše")});
    // The item order is the numbering of VitalSignsChartSettings::series, so index 3 preselects
    // all three values.
    ui.ComboBox1->setCurrentIndex(3);
    view_ = new QChartView(ui.ChartHost);
    view_->setObjectName(QStringLiteral("Chart"));
    view_->setRenderHint(QPainter::Antialiasing);
    auto* host = new QVBoxLayout(ui.ChartHost);
    host->setContentsMargins(0, 0, 0, 0);
    host->addWidget(view_);
    ui.ChartHost->setMinimumSize(420, 320);

    connect(ui.NBtn, &QPushButton::clicked, this, &TfTriasy::NBtnClick);
    connect(ui.OBtn, &QPushButton::clicked, this, &TfTriasy::OBtnClick);
    connect(ui.XBtn, &QPushButton::clicked, this, &TfTriasy::XBtnClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfTriasy::TiskBtnClick);
    connect(ui.ExitBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Connected last, because redrawChart needs view_ and the preselection above must not start a
    // redraw.
    connect(ui.ComboBox1, &QComboBox::currentIndexChanged, this, &TfTriasy::redrawChart);
    connect(ui.AutoRange, &QCheckBox::toggled, this, &TfTriasy::redrawChart);
    connect(ui.ZobrazitHodnoty, &QCheckBox::toggled, this, &TfTriasy::redrawChart);
    connect(ui.YMin, &QSpinBox::editingFinished, this, &TfTriasy::redrawChart);
    connect(ui.YMax, &QSpinBox::editingFinished, this, &TfTriasy::redrawChart);
}

VitalSignsChartSettings TfTriasy::chartSettings() const {
    return {ui.ComboBox1->currentIndex(), ui.AutoRange->isChecked(), ui.YMin->value(), ui.YMax->value(),
            ui.ZobrazitHodnoty->isChecked()};
}

void TfTriasy::FormShow() {
    session_.ui.setBusy(true);
    VisitSignsChanged = false;
    reload(0);
    session_.ui.setBusy(false);
}

// Selects the row with selectId after loading, or the first row when that id is not in the list. A
// failed read leaves the list empty.
void TfTriasy::reload(int selectId) {
    model_->setRows(ReadCaseVitalSignRows(session_, session_.CurrentCase.Id).value_or(Rows()));
    // Kept in the model's order, since current() uses the grid's row number as an index into
    // rows_.
    rows_.clear();
    for (const Row& row : model_->rows())
        rows_.append(VitalSignsOf(row));
    int select = rows_.isEmpty() ? -1 : 0;
    for (int r = 0; r < rows_.size(); ++r) {
        if (rows_[r].id == selectId)
            select = r;
    }
    if (select >= 0)
        ui.DBGrid1->selectRow(select);
    redrawChart();
}

// Builds a new chart each time, so a pointer obtained from chart() is valid only until the next
// redraw.
void TfTriasy::redrawChart() {
    QChart* chart = BuildVitalSignsChart(rows_, chartSettings());
    QChart* old = view_->chart();
    view_->setChart(chart);
    chart_ = chart;
    // A chart view owns only the chart it was given; the replaced one goes here.
    if (old && old != chart)
        delete old;
}

// The pointer leads into rows_ and is valid only until the next reload; null when no row is
// selected.
const VitalSigns* TfTriasy::current() const {
    const int row = ui.DBGrid1->currentIndex().row();
    return row >= 0 && row < rows_.size() ? &rows_[row] : nullptr;
}

void TfTriasy::NBtnClick() {
    const VitalSigns* row = current();
    const int keep = row ? row->id : 0;
    TfTrias dialog(session_, this);
    dialog.IsNew = 1;
    dialog.FormShow();
    session_.ui.runModal(dialog);
    // The selection stays on the row chosen before, not on the new one. The new row is tied to no
    // visit, so VisitSignsChanged is left as it is.
    if (dialog.saved)
        reload(keep);
    ui.DBGrid1->setFocus();
}

void TfTriasy::OBtnClick() {
    const VitalSigns* row = current();
    if (!row)
        return;
    // Copied, because reload empties rows_ while the id and visit are needed after the dialog.
    const VitalSigns v = *row;
    TfTrias dialog(session_, this);
    dialog.setMeasurement(v);
    dialog.IsNew = 0;
    dialog.MeasurementId = v.id;
    dialog.FormShow();
    session_.ui.runModal(dialog);
    if (dialog.saved) {
        if (v.visitId == session_.CurrentVisitId)
            VisitSignsChanged = true;
        reload(v.id);
    }
}

void TfTriasy::XBtnClick() {
    const VitalSigns* row = current();
    if (!row)
        return;
    const VitalSigns v = *row;
    // Taken before the deletion, while the grid and rows_ still contain the row.
    const int index = ui.DBGrid1->currentIndex().row();
    if (session_.ui.ask(tr("Chcete záznam opravdu smazat?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    if (!DeleteVitalSigns(session_, v.id))
        return;
    if (v.visitId == session_.CurrentVisitId)
        VisitSignsChanged = true;
    // The next row keeps the place; after the last one the new last row.
    const int next = index + 1 < rows_.size() ? rows_[index + 1].id : 0;
    // With ids 11, 12, 13, deleting 12 gives next = 13, which is then selected in the second row.
    // Deleting 13 gives next = 0; reload falls back to the first row, and the step below moves the
    // selection to 12.
    reload(next);
    if (next == 0 && !rows_.isEmpty())
        ui.DBGrid1->selectRow(int(rows_.size()) - 1);
}

void TfTriasy::TiskBtnClick() {
    // The report gets the series, range and value display chosen in the window at this moment.
    VitalSignsReport report(session_, chartSettings());
    PreviewReport(session_, report);
}

}  // namespace karmo
