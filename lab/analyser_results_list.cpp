/*
 * Shows the stored results of one analyser in a grid, with the text of the current row beside it,
 * and packs the chosen one for the caller. AnalyserResultsList keeps results_ and the grid rows in
 * the same order, so a row number is also an index into results_; reopen() rebuilds both together.
 * The derived dialogs differ in when they read a file: TfVetLab in its constructor, TfExigo when
 * shown, after a file choice and when the units box changes. Either way listResults() must follow
 * the reading, or the grid still shows the earlier rows.
 */
#include "lab/analyser_results_list.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSqlField>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/grid/rows_model.h"
#include "core/settings/ini_file.h"
#include "lab/text_records.h"

namespace karmo {

namespace {

constexpr int kAnalyserResultsHelp = 337;

// Serve as grid fields, record fields and sort keys at once, so they must match the names that
// AnalyserResultsTable::list accepts; it ignores others.
const char* const kArFields[] = {"ReqID", "Pacient", "Datum", "Typ", "Id"};

QString arTitle(const QString& field) {
    return field;
}

}  // namespace

// The reopen() at the end runs before a derived constructor's body, so at this point the grid
// lists what the previous reading stored.
AnalyserResultsList::AnalyserResultsList(Session& session, AnalyserKind kind, QWidget* parent)
    : UiFormDialog(parent), session_(session), table_(session, kind) {
    setEnterKey(EnterKey::DefaultButton);
    ui.OkBtn->setDefault(true);
    for (const char* field : kArFields)
        fields_ << QLatin1String(field);
    countLabel_ = new QLabel(ui.StatusBar1);
    ui.StatusBar1->addWidget(countLabel_, 1);
    ui.DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(ui.DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &AnalyserResultsList::TitleClick);
    connect(ui.DBGrid1, &QTableView::doubleClicked, this, &AnalyserResultsList::OKBtnClick);
    connect(ui.OkBtn, &QPushButton::clicked, this, &AnalyserResultsList::OKBtnClick);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &AnalyserResultsList::HelpBtnClick);
    ui.DBGrid1->installEventFilter(this);
    reopen();
}

// Detaches the grid while the dialog is still whole; the model is a child of the dialog and is
// deleted later along with its other children.
AnalyserResultsList::~AnalyserResultsList() {
    ui.DBGrid1->setModel(nullptr);
}

int AnalyserResultsList::count() const {
    return int(results_.size());
}

QStringList AnalyserResultsList::columnFields() const {
    return fields_;
}

void AnalyserResultsList::listResults() {
    // Drops an earlier pick, so a dialog listed again cannot give back a result from before.
    picked_.reset();
    reopen();
    ui.DBGrid1->setFocus(Qt::OtherFocusReason);
}

void AnalyserResultsList::reopen() {
    // Names the leading column, the first sort key. In the initial order the list is sorted by
    // ReqID, Pacient, Datum and then Id.
    ui.trida->setText(arTitle(fields_.first()));
    // Ordered by the first three columns; a failure leaves the list as it was.
    if (auto listed = table_.list(fields_.mid(0, 3)))
        results_ = std::move(*listed);
    // One record per result in the order of results_; rowChanged() and OKBtnClick() rely on that
    // when they use the row number as an index.
    Rows rows;
    for (const AnalyserFileResult& r : results_) {
        QSqlRecord record;
        for (const char* name : kArFields)
            record.append(QSqlField(QLatin1String(name), QMetaType(QMetaType::QString)));
        record.setValue(QStringLiteral("ReqID"), r.reqId);
        record.setValue(QStringLiteral("Pacient"), r.patient);
        record.setValue(QStringLiteral("Datum"),
                        r.at.isValid() ? r.at.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString());
        record.setValue(QStringLiteral("Typ"), r.type);
        record.setValue(QStringLiteral("Id"), QString::number(r.id));
        rows << record;
    }
    QList<GridColumn> columns;
    for (const QString& field : fields_)
        columns.append(
            {.field = field, .title = arTitle(field), .width = field == QLatin1String("Typ") ? 200 : 100});
    // The new model is shown before the old one is deleted, so the view does not hold a deleted
    // model in between.
    auto* model = new RowsModel(columns, this);
    model->setRows(rows);
    ShowRows(ui.DBGrid1, model);
    delete model_;
    model_ = model;
    // Connected on each rebuild, because a Qt view gets a new selection model along with a new
    // model.
    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &AnalyserResultsList::rowChanged);
    if (!results_.isEmpty())
        ui.DBGrid1->setCurrentIndex(model_->index(0, 0));
    countLabel_->setText(QStringLiteral(" Počet záznamů: ") + QString::number(results_.size()));
    ui.OkBtn->setVisible(!results_.isEmpty());
    // Called directly as well, since an empty list sets no current row and the type and text of
    // the former one would stay visible.
    rowChanged();
}

void AnalyserResultsList::rowChanged() {
    const QModelIndex index = ui.DBGrid1->currentIndex();
    // Covers the empty list, where there is no current row to show.
    if (!index.isValid() || index.row() >= results_.size()) {
        ui.Label2->clear();
        ui.Memo1->clear();
        return;
    }
    const AnalyserFileResult& r = results_[index.row()];
    ui.Label2->setText(r.type);
    ui.Memo1->setPlainText(EditorLines(r.text));
}

void AnalyserResultsList::TitleClick(int position) {
    if (position < 0 || position >= fields_.size())
        return;
    // The grid columns are built from fields_ in order, so the clicked position is an index here.
    // Clicking Datum at 2 gives Datum, ReqID, Pacient, Typ, Id; the others keep their relative
    // order.
    fields_.move(position, 0);
    reopen();
    ui.DBGrid1->setFocus(Qt::OtherFocusReason);
}

void AnalyserResultsList::OKBtnClick() {
    const QModelIndex index = ui.DBGrid1->currentIndex();
    // Enter in the grid arrives here even when the list is empty and the button hidden; nothing is
    // picked then and the dialog stays open.
    if (!index.isValid() || index.row() >= results_.size())
        return;
    const AnalyserFileResult& r = results_[index.row()];
    picked_ = AnalyserPickText(r.at, r.type, r.text);
    accept();
}

void AnalyserResultsList::HelpBtnClick() {
    ShowHelp(session_, kAnalyserResultsHelp);
}

bool AnalyserResultsList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OKBtnClick();
            // Consumes the key, so the same press does not go on to the grid or the default
            // button.
            return true;
        }
    }
    return UiFormDialog::eventFilter(watched, event);
}

TfVetLab::TfVetLab(Session& session, QWidget* parent)
    : AnalyserResultsList(session, AnalyserKind::VetLab, parent) {
    setObjectName(QStringLiteral("fVetLab"));
    // The controls for choosing a file and for units have no use here, as the path comes from the
    // ini file.
    for (QWidget* w : std::initializer_list<QWidget*>{ui.Label3, ui.soubor, ui.OpenBtn, ui.ChkUnits})
        w->hide();
    // The file is read as the form is made; a file that cannot be read leaves the previous results.
    ReadVetLabFile(session_);
}

// Lists again because the constructor read the file after the base class had filled the grid.
void TfVetLab::FormShow() {
    listResults();
}

TfExigo::TfExigo(Session& session, QWidget* parent)
    : AnalyserResultsList(session, AnalyserKind::Exigo, parent) {
    setObjectName(QStringLiteral("fExigo"));
    connect(ui.OpenBtn, &QPushButton::clicked, this, &TfExigo::OpenBtnClick);
    // settingUnits_ separates a change made by FormShow() from one made by the user; only the
    // latter is saved and reads the file again.
    connect(ui.ChkUnits, &QCheckBox::toggled, this, [this] {
        if (!settingUnits_)
            ChkUnitsClick();
    });
}

void TfExigo::FormShow() {
    const IniFile ini(session_.paths.iniFile());
    if (ini.exists()) {
        folder_ = ini.readString(QStringLiteral("Exigo"), QStringLiteral("respath"));
        // Holds only to the end of this block. Without it, restoring the saved state would fire
        // toggled, write the setting back and reread a file before one was chosen.
        const QScopedValueRollback setting(settingUnits_, true);
        ui.ChkUnits->setChecked(ini.readInteger(QStringLiteral("Exigo"), QStringLiteral("units"), 0) == 1);
    }
    OpenBtnClick();
}

// After a cancel the previously named file is read again. If none was ever named, readFile() does
// nothing and the results stored earlier are listed.
void TfExigo::OpenBtnClick() {
    const auto path =
        session_.ui.openFileName(QString(), folder_.isEmpty() ? session_.paths.home() : folder_, QString(),
                                 QStringLiteral("Soubory xls (*.xls);;Všechny soubory (*.*)"));
    // A cancelled dialog keeps the previous name.
    if (path && !path->isEmpty())
        ui.soubor->setText(*path);
    readFile();
    listResults();
}

void TfExigo::readFile() {
    if (ui.soubor->text().isEmpty())
        return;
    session_.ui.setBusy(true);
    ReadExigoFile(session_, ui.soubor->text(), ui.ChkUnits->isChecked());
    session_.ui.setBusy(false);
}

// The units are part of the stored text, so changing them takes a new reading of the workbook and
// not just a redraw. Without an ini file the choice is not saved and none is created.
void TfExigo::ChkUnitsClick() {
    IniFile ini(session_.paths.iniFile());
    if (ini.exists())
        ini.writeInteger(QStringLiteral("Exigo"), QStringLiteral("units"), ui.ChkUnits->isChecked() ? 1 : 0);
    readFile();
    listResults();
}

}  // namespace karmo
