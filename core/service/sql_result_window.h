#pragma once

#include "core/base/form_dialog.h"
#include "core/service/ui_sql_result_window.h"

class QAbstractItemModel;

namespace karmo {

// TfDBGrid: the rows a statement typed by the administrator returned, below the statement.
class TfDBGrid : public UiFormDialog<Ui::TfDBGrid> {
    Q_OBJECT

  public:
    TfDBGrid(const QString& statement, QAbstractItemModel* rows, QWidget* parent = nullptr);

    QTableView* grid() const { return ui.DBGrid1; }

  protected:
    void retranslate() override;

  private:
    QString statement_;
};

}  // namespace karmo
