/*
 * Shows the stored DASTA results in a grid with the current row's text in an editor, and hands one
 * text back to the caller. FormShow has to run before the dialog is shown, as pick does: it
 * forgets an earlier choice, reads the start folder and fills the grid through reopen. The text is
 * loaded in rowChanged, by the id of the current row. A successful import fills the grid again the
 * same way, and the picked text is taken from the editor.
 */
#include "lab/dasta_form.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/grid/rows_model.h"
#include "core/settings/ini_file.h"
#include "lab/text_records.h"

namespace karmo {

namespace {

constexpr int kDastaHelp = 40;

}  // namespace

TfDasta::TfDasta(Session& session, QWidget* parent)
    : UiFormDialog(parent), session_(session), results_(session) {
    setEnterKey(EnterKey::Ignored);
    QList<GridColumn> columns;
    // Titled by the fields' names.
    for (const char* field : {"Zvire", "Klient", "Datnar", "Sex", "Datum"})
        columns.append({.field = QLatin1String(field), .title = QLatin1String(field), .width = 110});
    model_ = new RowsModel(columns, this);
    // The rows have to be in the view before the connections below: a view gets a new selection
    // model with its model, and a connection to the earlier one would hear nothing.
    ShowRows(ui.DBGrid1, model_);
    countLabel_ = new QLabel(ui.StatusBar1);
    ui.StatusBar1->addWidget(countLabel_, 1);
    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfDasta::rowChanged);
    connect(ui.DBGrid1, &QTableView::doubleClicked, this, &TfDasta::OkBtnClick);
    connect(ui.ImportBtn, &QPushButton::clicked, this, &TfDasta::ImportBtnClick);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfDasta::OkBtnClick);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    ui.DBGrid1->installEventFilter(this);
}

TfDasta::~TfDasta() = default;

int TfDasta::count() const {
    return model_->rowCount();
}

void TfDasta::FormShow() {
    picked_.reset();
    const IniFile ini(session_.paths.iniFile());
    // Without an ini file the folder is empty and the file dialog gets no start folder from here.
    folder_ = ini.exists() ? ini.readString(QStringLiteral("Dasta"), QStringLiteral("respath")) : QString();
    reopen();
    ui.DBGrid1->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> TfDasta::pick(Session& session, QWidget* parent) {
    TfDasta form(session, parent);
    form.FormShow();
    session.ui.runModal(form);
    return form.picked();
}

void TfDasta::reopen() {
    const auto rows = results_.list();
    {
        // The signals are held back while the rows are replaced, so that no text is read for a row
        // in passing; the one call of rowChanged at the end reads it.
        const QSignalBlocker block(ui.DBGrid1->selectionModel());
        // A list that could not be read shows as an empty grid with the count 0.
        model_->setRows(rows.value_or(Rows()));
        if (model_->rowCount() > 0)
            ui.DBGrid1->setCurrentIndex(model_->index(0, 0));
    }
    countLabel_->setText(QStringLiteral(" Počet záznamů: ") + QString::number(model_->rowCount()));
    rowChanged();
}

void TfDasta::rowChanged() {
    const QModelIndex index = ui.DBGrid1->currentIndex();
    if (!index.isValid()) {
        ui.vysledek->clear();
        return;
    }
    // The id is no column of the grid, but the row carries it, and the text is fetched by it only
    // when its row becomes current.
    const int id = model_->row(index.row()).value(QStringLiteral("id")).toInt();
    ui.vysledek->setPlainText(EditorLines(results_.text(id).value_or(QString())));
}

void TfDasta::ImportBtnClick() {
    const auto path = session_.ui.openFileName(
        QString(), folder_, QString(),
        QStringLiteral("XML Files (*.xml);;DTD Files (*.dtd);;XSL Files (*.xsl);;All Files (*.*)"));
    if (!path || path->isEmpty())
        return;
    session_.ui.setBusy(true);
    const auto stored = ImportDastaFile(session_, *path);
    session_.ui.setBusy(false);
    ui.DBGrid1->setFocus(Qt::OtherFocusReason);
    if (!stored)
        return;  // said; the previous results stay
    reopen();
    folder_ = QDir::toNativeSeparators(QFileInfo(*path).absolutePath() + QLatin1Char('/'));
    IniFile ini(session_.paths.iniFile());
    if (ini.exists())
        ini.writeString(QStringLiteral("Dasta"), QStringLiteral("respath"), folder_);
}

void TfDasta::OkBtnClick() {
    // Without a current row the dialog stays open and nothing is picked.
    if (!ui.DBGrid1->currentIndex().isValid())
        return;
    picked_ = StoredLines(ui.vysledek->toPlainText());
    accept();
}

bool TfDasta::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OkBtnClick();
            // The key ends here, so that neither the grid nor the dialog handles the same Enter
            // again.
            return true;
        }
    }
    return UiFormDialog::eventFilter(watched, event);
}

void TfDasta::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelp(session_, kDastaHelp);
        return;
    }
    UiFormDialog::keyPressEvent(event);
}

}  // namespace karmo
