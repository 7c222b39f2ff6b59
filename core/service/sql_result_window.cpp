#include "core/service/sql_result_window.h"

#include <QKeyEvent>

#include "core/base/help.h"
#include "core/service/sql_console.h"

namespace karmo {

namespace {

// The page of the console in the program's help.
constexpr int kSqlConsoleHelpTopic = 14127;

}  // namespace

TfDBGrid::TfDBGrid(Session& session, SqlConsole& console, QWidget* parent)
    : UiFormDialog(parent), session_(session), console_(console) {
    // Enter belongs to the command editor (a new line); Esc closes the window.
    setEnterKey(EnterKey::Ignored);
    ui.Splitter1->setStretchFactor(0, 1);
    ui.Splitter1->setStretchFactor(1, 4);
    connect(ui.ProvestBtn, &QPushButton::clicked, this, &TfDBGrid::ProvestBtnClick);
    connect(ui.XLSExportBtn, &QPushButton::clicked, this, &TfDBGrid::XLSExportBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, kSqlConsoleHelpTopic); });
    ui.Memo1->installEventFilter(this);
    resize(760, 520);
    showRows();
}

bool TfDBGrid::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+Enter in the command editor runs the command; a plain Enter starts a new line.
    if (watched == ui.Memo1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ControlModifier)) {
            ProvestBtnClick();
            return true;
        }
    }
    return UiFormDialog::eventFilter(watched, event);
}

void TfDBGrid::setCaption(const QString& caption) {
    caption_ = caption;
    setWindowTitle(caption_);
}

void TfDBGrid::showStatement(const QString& statement) {
    ui.Memo1->setPlainText(statement);
    showRows();
}

void TfDBGrid::retranslate() {
    UiFormDialog::retranslate();
    if (!caption_.isEmpty())
        setWindowTitle(caption_);
}

void TfDBGrid::showRows() {
    ui.DBGrid1->setModel(console_.rows());
}

void TfDBGrid::ProvestBtnClick() {
    // The grid lets go of the previous rows before the console ends their statement.
    ui.DBGrid1->setModel(nullptr);
    switch (console_.run(ui.Memo1->toPlainText())) {
        case SqlConsole::Outcome::Empty:
            ui.Memo1->setFocus();
            break;
        case SqlConsole::Outcome::Rows:
            showRows();
            ui.DBGrid1->setFocus();
            break;
        case SqlConsole::Outcome::Done:
        case SqlConsole::Outcome::Failed:
            break;
    }
}

void TfDBGrid::XLSExportBtnClick() {
    ui.DBGrid1->setFocus();
    console_.exportRows();
}

}  // namespace karmo
