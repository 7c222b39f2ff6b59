#pragma once

#include "core/base/form_dialog.h"
#include "core/service/ui_sql_result_window.h"

namespace karmo {

class Session;
class SqlConsole;

// TfDBGrid: the SQL console. A statement typed in the command editor runs with "Provést" (or
// Ctrl+Enter) on the console's own connection; the rows it returns fill the grid as it scrolls,
// and "Export" writes them all to a spreadsheet. "Generátor sestav" opens it empty; the service
// command "Služba" opens it on the rows of the statement it ran.
class TfDBGrid : public UiFormDialog<Ui::TfDBGrid> {
    Q_OBJECT

  public:
    TfDBGrid(Session& session, SqlConsole& console, QWidget* parent = nullptr);

    // The caption stays as given ("Generátor sestav", "Výsledek: " + the statement).
    void setCaption(const QString& caption);
    // Puts the statement into the command editor and shows the console's current rows.
    void showStatement(const QString& statement);

    QTableView* grid() const { return ui.DBGrid1; }

  protected:
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ProvestBtnClick();
    void XLSExportBtnClick();
    void showRows();

    Session& session_;
    SqlConsole& console_;
    QString caption_;
};

}  // namespace karmo
