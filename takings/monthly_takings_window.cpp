/*
 * Runs the window in which the user picks years, edits the grid and asks for a chart, a print or a
 * spreadsheet. FormCreate has to succeed before FormShow, since it fills the year boxes and reads
 * the D-series setting that the queries use. Choosing a year loads its sums into the box's twelve
 * grid rows, and from then on the grid's texts are the data from which the chart, print and export
 * are built. Loading a block hides the chart, and printing is enabled only while the chart is
 * shown. The number k, 1 to 5, ties together a year box, a colour and a block.
 */
#include "takings/monthly_takings_window.h"

#include <QChart>
#include <QChartView>
#include <QColorDialog>
#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/report/preview_form.h"
#include "core/routines/accounting_filters.h"

namespace karmo {

namespace {

constexpr int kMonthlyTakingsHelp = 13106;
// The oldest year the boxes offer.
constexpr int kMtwFirstYear = 2000;

}  // namespace

TfStatistiky::TfStatistiky(Session& session, QWidget* parent)
    : UiFormDialog(parent),
      session_(session),
      colours_{QColor(0, 120, 215), QColor(128, 0, 0), QColor(0, 128, 128), QColor(192, 192, 192),
               QColor(128, 128, 0)} {
    setEnterKey(EnterKey::Ignored);
    TFDataGrid& g = *ui.Grid;
    g.setClock(&session.clock);
    g.setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goEditing |
                 goTabs);
    // No row operations: the print and the export read the blocks of twelve rows by position.
    g.setDataGridOptions({});
    g.setColCount(kTakingsGridColumns);
    // One title row and five blocks make 61 rows. Block k starts at row 1 + 12 * (k - 1), that is
    // at 1, 13, 25, 37 or 49.
    g.setRowCount(1 + 12 * kTakingsYearBlocks);
    g.setFixedRows(1);
    const QStringList titles = MonthlyTakingsTitles();
    for (int c = 0; c < kTakingsGridColumns; ++c) {
        g.setCell(c, 0, titles[c]);
        if (TColumn* column = g.columns()[c])
            column->setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        g.setColWidth(c, c == 0 ? 70 : 85);
    }

    ChartPopup = new QMenu(this);
    ChartPopup->setObjectName(QStringLiteral("ChartPopup"));
    ChartPopup->addAction(tr("Skrýt graf"), this, &TfStatistiky::SkrytGrafClick)
        ->setObjectName(QStringLiteral("SkrytGraf"));
    view_ = new QChartView(ui.ChartHost);
    view_->setObjectName(QStringLiteral("Chart1"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ChartPopup->popup(view_->mapToGlobal(at)); });
    auto* host = new QVBoxLayout(ui.ChartHost);
    host->setContentsMargins(0, 0, 0, 0);
    host->addWidget(view_);

    for (int k = 1; k <= kTakingsYearBlocks; ++k) {
        // The lambdas copy k, so each box and swatch keeps its own number after the loop has
        // ended.
        connect(yearBox(k), &QComboBox::currentIndexChanged, this, [this, k] { RokBoxChange(k); });
        connect(swatch(k), &QToolButton::clicked, this, [this, k] { LCMouseUp(k); });
        paintSwatch(k);
    }
    ui.Xosa->setRange(0, 0);
    // The range and the first value are set before valueChanged is connected; otherwise the
    // constructor itself would already draw a chart. The minimum of 1 keeps the column of month
    // labels from being chosen.
    ui.Yosa->setRange(1, kTakingsGridColumns - 1);
    ui.Yosa->setValue(1);
    connect(ui.Yosa, &QSpinBox::valueChanged, this, &TfStatistiky::GrafBtnClick);
    // editingFinished waits until the entry is complete, so the chart is not rebuilt at each
    // keystroke.
    for (QDoubleSpinBox* bound : {ui.Xmin, ui.Xmax, ui.Ymin, ui.Ymax})
        connect(bound, &QDoubleSpinBox::editingFinished, this, &TfStatistiky::AxisExit);
    // clicked reports only the user's action, not setChecked. GrafBtnClick can therefore reset
    // both check boxes without setting off further redraws.
    connect(ui.AutoRange, &QCheckBox::clicked, this, &TfStatistiky::AutoRangeClick);
    connect(ui.ZobrazitHodnoty, &QCheckBox::clicked, this, &TfStatistiky::ZobrazitHodnotyClick);
    connect(ui.GrafBtn, &QPushButton::clicked, this, &TfStatistiky::GrafBtnClick);
    connect(ui.PrintBtn, &QPushButton::clicked, this, &TfStatistiky::PrintBtnClick);
    connect(ui.ExportBtn, &QPushButton::clicked, this, &TfStatistiky::ExportBtnClick);
    connect(ui.ExitBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, kMonthlyTakingsHelp); });
}

// The order of the array links box k to block k and to colours_[k - 1]. k is not checked and must
// be 1 to 5; swatch() works by the same rule.
QComboBox* TfStatistiky::yearBox(int k) const {
    QComboBox* boxes[] = {ui.RokBox1, ui.RokBox2, ui.RokBox3, ui.RokBox4, ui.RokBox5};
    return boxes[k - 1];
}

QToolButton* TfStatistiky::swatch(int k) const {
    QToolButton* swatches[] = {ui.LC1, ui.LC2, ui.LC3, ui.LC4, ui.LC5};
    return swatches[k - 1];
}

void TfStatistiky::paintSwatch(int k) {
    // name() gives the colour in the form the style sheet expects: QColor(0, 120, 215) becomes
    // "#0078d7".
    swatch(k)->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; border: 1px solid gray; }")
                                 .arg(colours_[k - 1].name()));
}

bool TfStatistiky::FormCreate() {
    const int thisYear = session_.clock.now().date().year();
    for (int k = 1; k <= kTakingsYearBlocks; ++k) {
        QComboBox* box = yearBox(k);
        // Filling the box changes its current index. Unblocked, that signal would run RokBoxChange
        // and query the database before leaveOutDSeries_ has been read.
        const QSignalBlocker quiet(box);
        box->clear();
        for (int year = thisYear; year >= kMtwFirstYear; --year)
            box->addItem(QString::number(year));
        // The empty item lets the user clear a block again.
        box->addItem(QString());
        // Adding to an empty box selects its first item. Going back to -1 leaves the box without a
        // year until one is chosen.
        box->setCurrentIndex(-1);
    }
    const std::optional<bool> leaveOut = ReadDSeriesLeftOut(session_);
    if (!leaveOut)
        return false;
    leaveOutDSeries_ = *leaveOut;
    return true;
}

void TfStatistiky::FormShow() {
    setChartShown(false);
    ui.LCaption->setText(MonthlyTakingsTitles().value(1));
    QComboBox* first = yearBox(1);
    const int current = first->findText(QString::number(session_.clock.now().date().year()));
    // setCurrentIndex sends no signal when the index stays the same, as when the window is shown
    // again with the current year still chosen, so the block is then loaded directly.
    if (first->currentIndex() == current)
        RokBoxChange(1);
    else
        first->setCurrentIndex(current);  // fills the block
}

void TfStatistiky::RokBoxChange(int k) {
    // A cell edit still open is finished first, before the block's cells are written anew.
    ui.Grid->commitEditor();
    // The chart was built from the old figures, so it is hidden until the user asks for a new one.
    setChartShown(false);
    TFDataGrid& g = *ui.Grid;
    const int firstRow = 1 + 12 * (k - 1);
    bool isYear = false;
    const int year = yearBox(k)->currentText().toInt(&isYear);
    // The empty item, or no selection, fails the conversion to a number. The month labels are
    // cleared along with the sums.
    if (!isYear) {
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < kTakingsGridColumns; ++c)
                g.setCell(c, firstRow + r, QString());
        return;
    }
    session_.ui.setBusy(true);
    const std::optional<MonthlyTakingsYear> sums = ReadMonthlyTakings(session_, year, leaveOutDSeries_);
    session_.ui.setBusy(false);
    if (!sums)
        return;  // reported; the block keeps what it showed
    for (int r = 0; r < 12; ++r) {
        g.setCell(0, firstRow + r, MonthlyTakingsLabel(year, r + 1));
        for (int c = 1; c < kTakingsGridColumns; ++c)
            g.setCell(c, firstRow + r, MonthlyTakingsCell((*sums)[r][c - 1]));
    }
}

QStringList TfStatistiky::blockCells(int k, int column) const {
    // Row 0 holds the titles, so block 2, for example, is read from rows 13 to 24.
    QStringList cells;
    for (int r = 0; r < 12; ++r)
        cells.append(ui.Grid->cell(column, 1 + 12 * (k - 1) + r));
    return cells;
}

TakingsChart TfStatistiky::chartData() const {
    // Everything is taken from the controls and the grid at the moment of the call. GrafBtnClick
    // and PrintBtnClick commit an open cell edit beforehand so that it is included.
    TakingsChart chart;
    const int column = ui.Yosa->value();
    chart.title = MonthlyTakingsTitles().value(column);
    for (int k = 1; k <= kTakingsYearBlocks; ++k) {
        chart.series[k - 1].colour = colours_[k - 1];
        chart.series[k - 1].bars = MonthlyTakingsBars(blockCells(k, column));
    }
    chart.settings = {ui.AutoRange->isChecked(), ui.Xmin->value(), ui.Xmax->value(),
                      ui.Ymin->value(),          ui.Ymax->value(), ui.ZobrazitHodnoty->isChecked()};
    return chart;
}

void TfStatistiky::replaceChart() {
    QChart* chart = BuildTakingsChart(chartData());
    // setChart hands the previous chart back to the caller, so it must be deleted here or each
    // redraw would leave one behind. It is deleted only after the view has let go of it.
    QChart* old = view_->chart();
    view_->setChart(chart);
    if (old && old != chart)
        delete old;
}

void TfStatistiky::GrafBtnClick() {
    ui.Grid->commitEditor();
    ui.LCaption->setText(MonthlyTakingsTitles().value(ui.Yosa->value()));
    // A new chart starts on automatic axes without the value marks.
    ui.AutoRange->setChecked(true);
    // Both boxes are reset before replaceChart, because chartData reads them for the new chart. As
    // the column box is connected here too, choosing another column also starts with fresh axes.
    ui.ZobrazitHodnoty->setChecked(false);
    replaceChart();
    setChartShown(true);
}

void TfStatistiky::AxisExit() {
    // The bounds have no effect on an automatic range, and a hidden chart needs no redraw.
    // isVisibleTo asks about the panel's own state relative to this window, whether or not the
    // window itself is on screen.
    if (ui.AutoRange->isChecked() || !ui.ChartPanel->isVisibleTo(this))
        return;
    replaceChart();
}

void TfStatistiky::AutoRangeClick() {
    // Switching the automatic range off brings the four bounds into effect; switching it on makes
    // the new chart ignore them.
    if (ui.ChartPanel->isVisibleTo(this))
        replaceChart();
}

void TfStatistiky::ZobrazitHodnotyClick() {
    if (ui.ChartPanel->isVisibleTo(this))
        replaceChart();
}

void TfStatistiky::SkrytGrafClick() {
    setChartShown(false);
}

void TfStatistiky::LCMouseUp(int k) {
    QColorDialog dialog(colours_[k - 1], this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    if (session_.ui.runModal(dialog) != QDialog::Accepted)
        return;
    // Only the stored colour and the swatch change here. chartData picks the colour up when the
    // next chart or print is built.
    colours_[k - 1] = dialog.selectedColor();
    paintSwatch(k);
}

// The buttons exclude each other: a shown chart can be printed, a hidden one has to be drawn
// first.
void TfStatistiky::setChartShown(bool shown) {
    ui.ChartPanel->setVisible(shown);
    ui.PrintBtn->setEnabled(shown);
    ui.GrafBtn->setEnabled(!shown);
}

void TfStatistiky::PrintBtnClick() {
    ui.Grid->commitEditor();
    TfrepStatiGraf report(session_, chartData());
    const int column = ui.Yosa->value();
    for (int k = 1; k <= kTakingsYearBlocks; ++k) {
        TakingsPrintRow& row = report.rows[k - 1];
        bool isYear = false;
        const int year = yearBox(k)->currentText().toInt(&isYear);
        row.year = isYear ? year : 0;
        const QStringList cells = blockCells(k, column);
        // The cells are checked even in a block without a year, so a stray text there also stops
        // the print. The preview opens only when all five blocks have passed.
        for (int m = 0; m < 12; ++m) {
            const auto value = MonthlyTakingsCellValue(cells[m]);
            if (!value) {
                session_.ui.message(Severity::Error, MonthlyTakingsCellError(cells[m]));
                return;
            }
            // Edited cells may hold fractions, which are rounded as in the grid: 12.5 prints as 12
            // and 13.5 as 14. An empty cell counts as 0.
            row.months[m] = qint64(std::nearbyint(value->value));
        }
    }
    PreviewReport(session_, report);
}

void TfStatistiky::ExportBtnClick() {
    ui.Grid->commitEditor();
    QList<TakingsExportBlock> blocks;
    for (int k = 1; k <= kTakingsYearBlocks; ++k) {
        // Blocks without a year leave no gap in the spreadsheet: with only boxes 1 and 3 filled,
        // their blocks are written one after the other.
        if (yearBox(k)->currentText().trimmed().isEmpty())
            continue;
        TakingsExportBlock block;
        for (int r = 0; r < 12; ++r)
            block[r] = ui.Grid->rowCells(1 + 12 * (k - 1) + r);
        blocks.append(block);
    }
    ExportMonthlyTakings(session_, blocks);
}

}  // namespace karmo
