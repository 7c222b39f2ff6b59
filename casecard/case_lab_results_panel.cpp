/*
 * Shows the examination results of the current case, with an editor for the selected result's
 * text. Edits are stored when the editor loses the focus, and the actions that open a dialog or
 * append text call saveMemo first, so that they work on stored text. Most changes end in reload,
 * which rebuilds results_ and the grid in the same order and refreshes the editor through
 * rowChanged. Results also come from analyser pick lists and from the station's file, and a menu
 * writes comparisons for the selected result's name.
 */
#include "casecard/case_lab_results_panel.h"

#include <QBrush>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

#include "casecard/case_lab.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/grid/rows_model.h"
#include "core/lab_results/lab_results.h"
#include "core/lab_results/result_files.h"
#include "core/plugin/commands.h"

namespace karmo {

namespace {

// The results as the grid shows them: a result kept in an outside file shows green.
class ResultRowsModel : public RowsModel {
  public:
    // The titles are translated in the context of CaseLabResultsPage, because this local class has
    // no Q_OBJECT and thus no translation context of its own.
    explicit ResultRowsModel(QObject* parent)
        : RowsModel(
              [] {
                  return QList<GridColumn>{
                      {.field = QStringLiteral("datum"),
                       .title = CaseLabResultsPage::tr("Datum "),
                       .text =
                           [](const QSqlRecord& r) {
                               return r.value("datum").toDateTime().toString(
                                   QStringLiteral("dd.MM.yyyy HH:mm"));
                           }},
                      {.field = QStringLiteral("nazev"), .title = CaseLabResultsPage::tr("Nazev ")},
                      {.field = QStringLiteral("typ"), .title = CaseLabResultsPage::tr("TYP")}};
              },
              parent) {}

    // Only the text colour is decided here, by type "E"; every other role goes to the base class.
    // An invalid index must not reach row(), hence the test.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::ForegroundRole && index.isValid())
            return QBrush(row(index.row()).value("typ").toString() == QLatin1String("E") ? Qt::darkGreen
                                                                                         : Qt::black);
        return RowsModel::data(index, role);
    }
};

}  // namespace

CaseLabResultsPage::CaseLabResultsPage(CommandContext& context, CaseCardView* card, QWidget* parent)
    : QWidget(parent), context_(context), session_(context.session), card_(card) {
    ui.setupUi(this);
    model_ = new ResultRowsModel(this);
    ShowRows(ui.VysledkyGrid, model_);
    ui.VysledkyGrid->horizontalHeader()->setStretchLastSection(true);
    // The filter lets the page see the editor's FocusOut event, which is what triggers the
    // automatic save.
    ui.Vysledek->installEventFilter(this);
    // This has to follow ShowRows, since the grid has no selection model before it has a model.
    connect(ui.VysledkyGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CaseLabResultsPage::rowChanged);
    connect(ui.VysledkyGrid, &QTableView::doubleClicked, this, &CaseLabResultsPage::openSelected);
    connect(ui.NvysledekBtn, &QPushButton::clicked, this, &CaseLabResultsPage::newResult);
    connect(ui.OvysledekBtn, &QPushButton::clicked, this, &CaseLabResultsPage::editResult);
    connect(ui.XvysledekBtn, &QPushButton::clicked, this, &CaseLabResultsPage::deleteResult);
    connect(ui.VetTestBtn, &QPushButton::clicked, this, [this] { pickFromAnalyser(lab::VetTestResults); });
    connect(ui.ExigoBtn, &QPushButton::clicked, this, [this] { pickFromAnalyser(lab::ExigoResults); });
    ui.NvysledekBtn->setEnabled(context_.windows.has(lab::ResultRecord));
    ui.VetTestBtn->setEnabled(context_.windows.has(lab::VetTestResults));
    ui.ExigoBtn->setEnabled(context_.windows.has(lab::ExigoResults));

    statistics_ = new QMenu(this);
    statistics_->setObjectName(QStringLiteral("PopupStatistiky"));
    // The position in this list is the number passed to statistics(), so the order must match the
    // cases of its switch: 0 is the list, 3 the XLS export and 4 the last entry.
    const QStringList items = {tr("seznam vybraných výsledků"),
                               tr("porovnání vybraných numerických výsledků"),
                               tr("porovnání vybraných nenumerických výsledků"),
                               tr("export porovnání vybraných numerických výsledků do XLS"), tr("moč")};
    for (int i = 0; i < items.size(); ++i)
        connect(statistics_->addAction(items[i]), &QAction::triggered, this, [this, i] { statistics(i); });
    connect(ui.StatVysledkuBtn, &QPushButton::clicked, this, [this] {
        statistics_->popup(ui.StatVysledkuBtn->mapToGlobal(QPoint(2, ui.StatVysledkuBtn->height() - 2)));
    });

    // The station's results file, on the context menu of both analyser buttons.
    analyser_ = new QMenu(this);
    analyser_->setObjectName(QStringLiteral("PopupVetTest"));
    QAction* fresh = analyser_->addAction(tr("Nový výsledek"));
    QAction* append = analyser_->addAction(tr("Připojit výsledek"));
    QAction* list = analyser_->addAction(tr("Seznam výsledků"));
    append->setObjectName(QStringLiteral("miVTPripojit"));
    // Appending needs an existing result, so the entry is checked each time the menu opens rather
    // than once at construction.
    connect(analyser_, &QMenu::aboutToShow, this,
            [this, append] { append->setEnabled(!results_.isEmpty()); });
    connect(fresh, &QAction::triggered, this, [this] {
        if (RunAnalyserAction(session_, AnalyserAction::NewResult))
            reload();
    });
    connect(append, &QAction::triggered, this, [this] {
        const int id = selectedId();
        if (id == 0)
            return;
        // The append reads the old text from the database and writes old plus new. An edit still
        // waiting in the editor has to be stored first, or it would be missing from the joined
        // text. The id was taken before, and saveMemo keeps the same result selected.
        saveMemo();
        if (RunAnalyserAction(session_, AnalyserAction::AppendResult, id))
            reload(id);
    });
    // Listing writes a file and changes no result, so no reload follows.
    connect(list, &QAction::triggered, this, [this] { RunAnalyserAction(session_, AnalyserAction::List); });
    for (QPushButton* b : {ui.VetTestBtn, ui.ExigoBtn}) {
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QWidget::customContextMenuRequested, this,
                [this, b](const QPoint& at) { analyser_->popup(b->mapToGlobal(at)); });
    }
}

// selectId 0 selects the last row; any other id selects its own row, or the first one if it is not
// found. With ids 9, 7, 4, reload(7) selects row 1, reload(0) row 2 and reload(99) row 0. A failed
// read gives an empty list, which disables the editor and the buttons for edit, delete and
// statistics.
void CaseLabResultsPage::reload(int selectId) {
    const auto rows = ReadCaseLabResults(session_, session_.CurrentCase.Id);
    QTableView* grid = ui.VysledkyGrid;
    // Selection signals stay blocked to the end of the function, because rowChanged must not index
    // results_ while it is being refilled. The direct call at the end updates the editor once
    // instead.
    QSignalBlocker block(grid->selectionModel());
    results_.clear();
    int selectRow = 0;
    for (int r = 0; rows && r < rows->size(); ++r) {
        const Row& row = rows->at(r);
        results_.append({row.value("id").toInt(), row.value("nazev").toString(), row.value("typ").toString(),
                         row.value("text").toString(), row.value("soubor").toString()});
        if (results_.last().id == selectId)
            selectRow = r;
    }
    model_->setRows(rows.value_or(Rows()));
    const bool any = !results_.isEmpty();
    if (any)
        grid->selectRow(selectId == 0 ? int(results_.size()) - 1 : selectRow);
    ui.Vysledek->setEnabled(any);
    ui.OvysledekBtn->setEnabled(any && context_.windows.has(lab::ResultRecord));
    ui.XvysledekBtn->setEnabled(any);
    ui.StatVysledkuBtn->setEnabled(any);
    rowChanged();
}

int CaseLabResultsPage::currentRow() const {
    return ui.VysledkyGrid->currentIndex().row();
}

int CaseLabResultsPage::selectedId() const {
    const int row = currentRow();
    return row >= 0 && row < results_.size() ? results_[row].id : 0;
}

// Loading a text replaces what the editor holds, including changes not yet stored. The modified
// flag is then cleared, so that it stands for the user's typing and not for this load.
void CaseLabResultsPage::rowChanged() {
    const int row = currentRow();
    ui.Vysledek->setPlainText(row >= 0 && row < results_.size() ? results_[row].text : QString());
    ui.Vysledek->document()->setModified(false);
}

bool CaseLabResultsPage::eventFilter(QObject* watched, QEvent* event) {
    // The event is not swallowed: after the save it goes on to the base class, so the editor still
    // handles its loss of focus.
    if (watched == ui.Vysledek && event->type() == QEvent::FocusOut)
        saveMemo();
    return QWidget::eventFilter(watched, event);
}

// The text is written to the result selected at this moment, so the save has to run before the
// selection moves. Unchanged text causes no update and no reload.
void CaseLabResultsPage::saveMemo() {
    const int id = selectedId();
    if (id == 0 || !ui.Vysledek->document()->isModified())
        return;
    // Cleared before the update, so another loss of focus during it finds nothing to save and does
    // not write the same text twice.
    ui.Vysledek->document()->setModified(false);
    if (UpdateResultText(session_, id, ui.Vysledek->toPlainText()))
        reload(id);
}

void CaseLabResultsPage::openSelected() {
    const int row = currentRow();
    if (row < 0 || row >= results_.size())
        return;
    // Type "E" keeps its content in an outside file, which is opened. For other types the message
    // shows the editor's present text, stored or not.
    if (results_[row].typ == QLatin1String("E"))
        OpenResultFile(session_, results_[row].file);
    else
        session_.ui.message(Severity::Information, ui.Vysledek->toPlainText());
}

void CaseLabResultsPage::newResult() {
    saveMemo();
    // Dated by the visit or now, as the practice dates its requests; to the minute.
    const QDateTime now = session_.clock.now();
    // With the setting on, the time comes from the first five characters of the visit's time, so
    // "14:35:20" gives 14:35. Otherwise the clock is cut to the minute and 14:35:42 becomes
    // 14:35:00.
    const QDateTime at =
        session_.Settings.configBit(0)
            ? QDateTime(QDate::fromString(session_.CurrentVisitDate, QStringLiteral("dd.MM.yyyy")),
                        QTime::fromString(session_.CurrentVisitTime.left(5), QStringLiteral("hh:mm")))
            : QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
    if (const auto stored = context_.windows.open(lab::ResultRecord, context_, {.id = 0, .at = at}))
        reload(stored->id);
}

void CaseLabResultsPage::editResult() {
    // The dialog receives only the id, so the typed text is stored beforehand. If that save
    // reloads the list, it selects the same result again and selectedId() still names it.
    saveMemo();
    const int id = selectedId();
    if (id == 0)
        return;
    if (context_.windows.open(lab::ResultRecord, context_, {.id = id}))
        reload(id);
}

void CaseLabResultsPage::deleteResult() {
    const int id = selectedId();
    if (id == 0)
        return;
    if (session_.ui.ask(tr("Chcete opravdu smazat záznam?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    // The deleted id cannot be selected any more, so 0 is passed and the last remaining row
    // becomes current.
    if (DeleteResult(session_, id))
        reload(0);
}

// Serves both analysers, which differ only in the window id. The chosen entry arrives as one
// packed string that InsertPickedResult splits; if nothing was picked or the insert failed, the
// list stays as it was.
void CaseLabResultsPage::pickFromAnalyser(const WindowId<Nothing, lab::AnalyserPick>& analyser) {
    saveMemo();
    if (const auto pick = context_.windows.open(analyser, context_))
        if (const auto id = InsertPickedResult(session_, pick->packed))
            reload(*id);
}

void CaseLabResultsPage::statistics(int item) {
    const int row = currentRow();
    if (row < 0 || row >= results_.size())
        return;
    // The comparisons work by the result's name together with patient and case, not by its id.
    const QString name = results_[row].name;
    const int patient = session_.CurrentPatient.Id;
    const int caseId = session_.CurrentCase.Id;
    switch (item) {
        case 0:
            WriteResultHistory(session_, patient, caseId, name);
            break;
        case 1:
            WriteResultTrendTable(session_, patient, caseId, name);
            break;
        case 2:
            WriteResultTrendTableWithUnits(session_, patient, caseId, name);
            break;
        case 3:
            ExportResultTrendToXls(session_, patient, caseId, name);
            break;
        // Takes the last menu entry, number 4, and would also take a sixth entry added without a
        // case of its own.
        default:
            WriteFixedColumnResultTrend(session_, patient, caseId, name);
            break;
    }
}

}  // namespace karmo
