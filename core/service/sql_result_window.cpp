#include "core/service/sql_result_window.h"

#include <QAbstractItemModel>

namespace karmo {

TfDBGrid::TfDBGrid(const QString& statement, QAbstractItemModel* rows, QWidget* parent)
    : UiFormDialog(parent), statement_(statement) {
    ui.Memo1->setPlainText(statement);
    ui.DBGrid1->setModel(rows);
    resize(700, 450);
    retranslate();
}

void TfDBGrid::retranslate() {
    UiFormDialog::retranslate();
    setWindowTitle(tr("Výsledek: ") + statement_);
}

}  // namespace karmo
