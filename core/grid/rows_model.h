#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <functional>

#include "core/db/database.h"

class QTableView;

namespace karmo {

// A field value as grids show it: dates "d.M.yyyy" (a time only when there is one), numbers with
// the workstation's decimal separator.
QString ListFieldText(const QVariant& value);

// A row made in code from its fields' names and values (each field typed as its value), for a grid
// that shows values worked out rather than read.
QSqlRecord RecordOf(const QList<std::pair<QString, QVariant>>& values);

// One column of a grid that shows rows read from the database.
struct GridColumn {
    QString field;  // the result field shown (as the SELECT names it)
    QString title;
    int width = 0;  // pixels; 0 leaves the grid's default
    Qt::Alignment alignment = Qt::AlignLeft;
    // The cell text of a row; unset: the field's value as ListFieldText gives it.
    std::function<QString(const QSqlRecord&)> text;
};

// The columns of a grid declared in the current language (titles through tr()).
using GridColumnsDeclaration = std::function<QList<GridColumn>()>;

// Rows as a read-only table model: the columns are declared once, the rows are replaced whole
// whenever they are read again. The grids of histories, results, journals and items use it.
//
// Columns given by a declaration follow a language switch: the model is a child of its form, the
// form passes the switch on to it, and the model declares its columns again over the same rows.
class RowsModel : public QAbstractTableModel {
  public:
    // Columns whose titles never change (texts that are not translated).
    explicit RowsModel(QList<GridColumn> columns, QObject* parent = nullptr);
    // Columns declared by `declare`, asked again at every language switch.
    explicit RowsModel(GridColumnsDeclaration declare, QObject* parent = nullptr);

    const QList<GridColumn>& columns() const { return columns_; }
    const Rows& rows() const { return rows_; }
    // The row shown at `row`; an empty record outside the rows.
    QSqlRecord row(int row) const;
    // Shows these rows instead of the ones shown (the model is reset).
    void setRows(Rows rows);
    // The text a cell shows.
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  protected:
    bool event(QEvent* event) override;

  private:
    // Takes the columns of the declaration again; the rows and the column widths shown stay.
    void declareAgain();

    GridColumnsDeclaration declare_;
    QList<GridColumn> columns_;
    Rows rows_;
};

// Puts `model` into `view` as a grid of whole rows: one row selected at a time, the declared
// widths, no row headers, nothing edited in place.
void ShowRows(QTableView* view, RowsModel* model);

}  // namespace karmo
