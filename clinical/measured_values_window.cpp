/*
 * Lets the user edit the measured values of the current case in a grid, chart one column against
 * another and print both. While the window is open the grid holds the texts and widths, and
 * `columns_` the titles, kinds and alignment; table() joins them into a MeasuredTable and
 * showTable() writes one back. Row and fill commands go through change(), which reads the grid,
 * applies the table's rule and shows the result. Edits reach the database only through save(),
 * which printing calls first because the report reads the stored rows.
 */
#include "clinical/measured_values_window.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/report/preview_form.h"

namespace karmo {

namespace {

constexpr int kMeasuredValuesHelp = 8112;

TColumnFormat formatOf(MeasuredKind kind) {
    switch (kind) {
        case MeasuredKind::Date:
            return cfDate;
        case MeasuredKind::Number:
            return cfNumber;
        case MeasuredKind::Time:
        case MeasuredKind::Text:
            break;
    }
    return cfString;
}

}  // namespace

TfNumHodnoty::TfNumHodnoty(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setEnterKey(EnterKey::Ignored);
    ui.Grid->setClock(&session.clock);
    ui.Grid->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing |
                        goEditing | goTabs);
    ui.Grid->setDataGridOptions(dgoAppendRow);

    CellsMenu = new QMenu(this);
    CellsMenu->setObjectName(QStringLiteral("CellsMenu"));
    LinesMenu = new QMenu(this);
    LinesMenu->setObjectName(QStringLiteral("LinesMenu"));
    ChartPopup = new QMenu(this);
    ChartPopup->setObjectName(QStringLiteral("ChartPopup"));
    const auto item = [](QMenu* menu, const char* name, const QString& text, auto slot) {
        QAction* action = menu->addAction(text, slot);
        action->setObjectName(QString::fromLatin1(name));
    };
    item(CellsMenu, "VlozDatum", tr("Vlož datum"), [this] { insertDate(); });
    item(CellsMenu, "VlozCas", tr("Vlož čas"), [this] { insertTime(); });
    item(CellsMenu, "FormatMena", tr("Formát měna"), [this] { moneyFormat(); });
    item(CellsMenu, "VlozCasPoHodine", tr("Vlož čas po hodině"), [this] { insertHours(1); });
    item(CellsMenu, "VlozCasPoDvou", tr("Vlož čas po dvou hod."), [this] { insertHours(2); });
    item(LinesMenu, "VlozitRadek", tr("Vložit řádek"), [this] { insertRow(); });
    item(LinesMenu, "SmazatRadek", tr("Smazat řádek"), [this] { deleteRow(); });
    item(LinesMenu, "PridatRadek", tr("Přidat řádek"), [this] { addRow(); });
    item(LinesMenu, "VlozitRadky", tr("Vložit řádky"), [this] { insertRows(); });
    item(LinesMenu, "PridatRadky", tr("Přidat řádky"), [this] { addRows(); });
    item(ChartPopup, "SkrytGraf", tr("Skrýt graf"), [this] { hideChart(); });

    view_ = new QChartView(ui.ChartHost);
    view_->setObjectName(QStringLiteral("Chart"));
    view_->setRenderHint(QPainter::Antialiasing);
    // With this policy the view emits customContextMenuRequested, which the connection below needs
    // to open the menu.
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ChartPopup->popup(view_->mapToGlobal(at)); });
    auto* host = new QVBoxLayout(ui.ChartHost);
    host->setContentsMargins(0, 0, 0, 0);
    host->addWidget(view_);

    connect(ui.SaveBtn, &QPushButton::clicked, this, &TfNumHodnoty::SaveBtnClick);
    connect(ui.Button1, &QPushButton::clicked, this, &TfNumHodnoty::Button1Click);
    connect(ui.GrafBtn, &QPushButton::clicked, this, &TfNumHodnoty::GrafBtnClick);
    connect(ui.PrintBtn, &QPushButton::clicked, this, &TfNumHodnoty::PrintBtnClick);
    connect(ui.ExitBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, kMeasuredValuesHelp); });
    // A change of either box draws and shows the chart, so code that sets them itself has to block
    // their signals, as FormShow() does.
    connect(ui.Xosa, &QSpinBox::valueChanged, this, [this] { drawChart(); });
    connect(ui.Yosa, &QSpinBox::valueChanged, this, [this] { drawChart(); });
    // editingFinished comes on Enter or when focus leaves, so a half-typed bound does not rebuild
    // the chart.
    for (QDoubleSpinBox* bound : {ui.Xmin, ui.Xmax, ui.Ymin, ui.Ymax})
        connect(bound, &QDoubleSpinBox::editingFinished, this, &TfNumHodnoty::applyBounds);
    connect(ui.AutoRange, &QCheckBox::toggled, this, &TfNumHodnoty::applyBounds);
    // Switches the labels on the chart already drawn, so it is not rebuilt and its axes stay as
    // they are.
    connect(ui.ZobrazitHodnoty, &QCheckBox::toggled, this, [this](bool on) {
        if (QChart* chart = view_->chart()) {
            for (QAbstractSeries* series : chart->series()) {
                if (auto* line = qobject_cast<QLineSeries*>(series))
                    line->setPointLabelsVisible(on);
            }
        }
    });
}

void TfNumHodnoty::FormShow() {
    session_.ui.setBusy(true);
    setWindowTitle(QString());
    setChartShown(false);
    MeasuredTable table;
    // Three outcomes: a stored table is shown, a case without one starts from the template, and a
    // failed read leaves the table without columns, so that the template does not stand in for
    // data that may exist.
    const auto stored = ReadMeasuredTable(session_, session_.CurrentCase.Id);
    if (stored && *stored) {
        table = **stored;
    } else if (stored) {
        setWindowTitle(TemplateFile);
        QString error;
        if (auto fromTemplate = MeasuredTable::fromTemplate(TemplateFile, &error)) {
            table = *fromTemplate;
        } else {
            session_.ui.setBusy(false);
            session_.ui.message(Severity::Error, error);
            session_.ui.setBusy(true);
        }
    }
    if (table.rows.isEmpty())
        table.appendRow();
    showTable(table);
    ui.Grid->setCurrentCell(1, 1);
    for (QSpinBox* axis : {ui.Xosa, ui.Yosa}) {
        // Unblocked, setRange() or setValue() could trigger drawChart() and show the panel hidden
        // above. The range runs from 0, the row numbers, to the last value column.
        const QSignalBlocker quiet(axis);
        axis->setRange(0, ui.Grid->colCount() - 1);
        axis->setValue(0);
    }
    session_.ui.setBusy(false);
}

void TfNumHodnoty::showTable(const MeasuredTable& table) {
    // table() takes titles, kinds and alignment from here, so this copy has to change together
    // with the grid.
    columns_ = table.columns;
    TFDataGrid& g = *ui.Grid;
    g.setColCount(table.columnCount() + 1);
    g.setRowCount(table.rowCount() + 1);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setCell(0, 0, QString());
    g.setColWidth(0, MeasuredTable::kRowNumberWidth);
    if (TColumn* numbers = g.columns()[0]) {
        numbers->setReadOnly(true);
        numbers->setPopupMenu(LinesMenu);
    }
    for (int c = 0; c < table.columnCount(); ++c) {
        const MeasuredColumn& column = table.columns[c];
        g.setCell(c + 1, 0, column.title);
        if (TColumn* gc = g.columns()[c + 1]) {
            gc->setFormat(formatOf(column.kind));
            gc->setAlignment(column.rightAligned ? Qt::AlignRight : Qt::AlignLeft);
            gc->setPopupMenu(CellsMenu);
        }
        g.setColWidth(c + 1, column.width);
    }
    for (int r = 0; r < table.rowCount(); ++r) {
        // Numbers are written anew each time, because inserted or deleted rows shift those below.
        g.setCell(0, r + 1, QString::number(r + 1));
        for (int c = 0; c < table.columnCount(); ++c)
            g.setCell(c + 1, r + 1, table.cell(r, c));
    }
}

MeasuredTable TfNumHodnoty::table() const {
    const TFDataGrid& g = *ui.Grid;
    MeasuredTable table;
    table.columns = columns_;
    // The user can drag the widths in the grid, so they are read back from there and not from
    // `columns_`.
    for (int c = 0; c < table.columnCount(); ++c)
        table.columns[c].width = g.colWidth(c + 1);
    for (int r = 1; r < g.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table.columnCount(); ++c)
            row.append(g.cell(c + 1, r));
        table.rows.append(row);
    }
    return table;
}

void TfNumHodnoty::change(const std::function<void(MeasuredTable&, int row, int column)>& changeFn, int row,
                          int col) {
    // table() reads the cells, so a text still in the editor has to be written to its cell first.
    ui.Grid->commitEditor();
    MeasuredTable t = table();
    // Grid row 4 and column 3 become value row 3 and column 2. A cursor on the titles or the row
    // numbers counts as the first value row or column.
    const int currentRow = std::max(ui.Grid->row(), 1);
    const int currentCol = std::max(ui.Grid->col(), 1);
    changeFn(t, currentRow - 1, currentCol - 1);
    showTable(t);
    // A negative row or col keeps the cursor. rowCount() is also the last grid row: deleting the
    // fifth of five rows moves the cursor from 5 to 4.
    ui.Grid->setCurrentCell(col >= 0 ? col : currentCol, std::min(row >= 0 ? row : currentRow, t.rowCount()));
}

bool TfNumHodnoty::save() {
    ui.Grid->commitEditor();
    const MeasuredTable t = table();
    session_.ui.setBusy(true);
    const bool saved = SaveMeasuredTable(session_, session_.CurrentCase.Id, t);
    session_.ui.setBusy(false);
    if (saved)
        session_.ui.message(Severity::Information, tr("Hodnoty byly uloženy."));
    return saved;
}

void TfNumHodnoty::SaveBtnClick() {
    save();
}

void TfNumHodnoty::Button1Click() {
    // The window closes only after a successful delete; otherwise it stays open with the grid as
    // it was.
    if (DeleteMeasuredTable(session_, session_.CurrentCase.Id))
        accept();
}

void TfNumHodnoty::PrintBtnClick() {
    // A table that could not be stored is not printed: the print reads what is stored.
    if (!save())
        return;
    // save() has just stored the grid, so the chart built from it matches the rows the report
    // reads; the chosen axes and value marks are printed too.
    MeasuredValuesReport report(session_, session_.CurrentCase.Id, chartData());
    PreviewReport(session_, report, true);
}

// Reads cells and controls as they stand and does not commit the editor; drawChart() and save() do
// that themselves.
MeasuredChart TfNumHodnoty::chartData() const {
    const MeasuredTable t = table();
    MeasuredChart chart;
    chart.title = t.gridTitle(ui.Yosa->value());
    chart.points = t.chartPoints(ui.Xosa->value(), ui.Yosa->value());
    // The order is that of the fields of MeasuredChartSettings; the four bounds are all doubles,
    // so a swap would still compile.
    chart.settings = {ui.AutoRange->isChecked(), ui.Xmin->value(), ui.Xmax->value(),
                      ui.Ymin->value(),          ui.Ymax->value(), ui.ZobrazitHodnoty->isChecked()};
    return chart;
}

void TfNumHodnoty::GrafBtnClick() {
    drawChart();
}

void TfNumHodnoty::drawChart() {
    ui.Grid->commitEditor();
    {
        // A new chart starts on automatic axes without the value marks.
        const QSignalBlocker a(ui.AutoRange), v(ui.ZobrazitHodnoty);
        ui.AutoRange->setChecked(true);
        ui.ZobrazitHodnoty->setChecked(false);
    }
    // applyBounds() does not run while the signals are blocked, so the bounds are switched off
    // here.
    for (QDoubleSpinBox* bound : {ui.Xmin, ui.Xmax, ui.Ymin, ui.Ymax})
        bound->setEnabled(false);
    QChart* chart = BuildMeasuredChart(chartData());
    // setChart() takes over the new chart and gives the old one up to the caller, so it is fetched
    // first and deleted afterwards.
    QChart* old = view_->chart();
    view_->setChart(chart);
    if (old && old != chart)
        delete old;
    setChartShown(true);
}

void TfNumHodnoty::applyBounds() {
    const bool automatic = ui.AutoRange->isChecked();
    for (QDoubleSpinBox* bound : {ui.Xmin, ui.Xmax, ui.Ymin, ui.Ymax})
        bound->setEnabled(!automatic);
    // isVisibleTo() goes by the panel's own state, also while the window is not yet on screen. A
    // hidden chart is not rebuilt; drawChart() makes a new one when it is shown again.
    if (!ui.ChartPanel->isVisibleTo(this))
        return;
    QChart* chart = BuildMeasuredChart(chartData());
    QChart* old = view_->chart();
    view_->setChart(chart);
    if (old && old != chart)
        delete old;
}

void TfNumHodnoty::setChartShown(bool shown) {
    ui.ChartPanel->setVisible(shown);
    // The two buttons exclude each other: print needs the chart on show, and the chart button
    // brings it back once hidden.
    ui.PrintBtn->setEnabled(shown);
    ui.GrafBtn->setEnabled(!shown);
}

void TfNumHodnoty::hideChart() {
    setChartShown(false);
}

// ---- Rows ----

void TfNumHodnoty::insertRow() {
    change([](MeasuredTable& t, int row, int) { t.insertRowsBefore(row, 1); });
}

void TfNumHodnoty::deleteRow() {
    change([](MeasuredTable& t, int row, int) { t.deleteRow(row); });
}

// Adds below the cursor's row, whereas addRows() adds at the end of the table.
void TfNumHodnoty::addRow() {
    change([](MeasuredTable& t, int row, int) { t.insertRowsAfter(row, 1); });
}

void TfNumHodnoty::insertRows() {
    int count = 1;
    if (!AskInteger(session_, QString(), tr("Zadejte počet řádků"), count))
        return;
    change([count](MeasuredTable& t, int row, int) { t.insertRowsBefore(row, count); });
}

void TfNumHodnoty::addRows() {
    int count = 1;
    const bool asked = AskInteger(session_, QString(), tr("Zadejte počet řádků"), count);
    // With five value rows `last` is 5 and the target 6, the first new row; without an answer
    // nothing is added and change() pulls the target back to 5.
    const int last = ui.Grid->rowCount() - 1;
    // The cursor goes to the first row added; without an answer to the last row.
    change(
        [asked, count](MeasuredTable& t, int, int) {
            if (asked)
                t.insertRowsAfter(t.rowCount() - 1, count);
        },
        last + 1, 1);
}

// ---- Cell fills ----

void TfNumHodnoty::insertDate() {
    const QDate today = session_.clock.now().date();
    change([today](MeasuredTable& t, int row, int col) { t.fillDate(row, col, today); });
}

void TfNumHodnoty::insertTime() {
    const QTime now = session_.clock.now().time();
    change([now](MeasuredTable& t, int row, int col) { t.fillTime(row, col, now); });
}

void TfNumHodnoty::insertHours(int stepHours) {
    // The menu passes 1 or 2 for stepHours; the date is taken once, so all filled rows get the
    // same day.
    const QDate today = session_.clock.now().date();
    change(
        [today, stepHours](MeasuredTable& t, int row, int col) { t.fillHours(row, col, stepHours, today); });
}

// Rewrites the cursor's whole column, whatever row is current; showTable() then applies the new
// alignment.
void TfNumHodnoty::moneyFormat() {
    change([](MeasuredTable& t, int, int col) { t.formatMoney(col); });
}

}  // namespace karmo
