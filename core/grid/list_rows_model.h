#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "core/grid/list_rows.h"
#include "core/grid/rows_model.h"

class QTableView;

namespace karmo {

// How a row is drawn: the text colour and font.
struct RowLook {
    QColor text;
    QFont font;
};

// The rows of a list (ListRows) as a table model for a grid: a paged list reads its next window
// when the view scrolls past the rows read (Qt's canFetchMore/fetchMore) and the window above when
// the view reaches the top or the user moves up from the first row (attach()). Subclasses give the
// columns and the cells.
//
// A view asks for every role of every cell at every paint. What a row shows — its cells' texts and
// its look — is therefore worked out once per row of a reading (rowText(), rowLook()) and kept until
// the rows change: a new reading, rows added or removed, or dataChanged of the row.
class ListRowsModel : public QAbstractTableModel {
  public:
    explicit ListRowsModel(QObject* parent = nullptr);
    ~ListRowsModel() override;

    // The reading shown; none before the first.
    ListRows* listRows() const { return rows_.get(); }
    // The rows read (empty before the first reading).
    const Rows& rows() const;
    // Shows a new reading (the model is reset).
    void setListRows(std::unique_ptr<ListRows> rows);
    // The view shows the rows again as they are (columns changed, for example).
    void refresh();

    // Reads the window beyond an end and adds it: the number of rows added, nullopt on failure.
    std::optional<int> extend(ListRows::Direction direction);
    // Scrolling to the top of this view, or Up, Page Up from its first row, extends upward and
    // keeps the rows the user sees in place.
    void attach(QTableView* view);

    // The text of a cell (row, column) as rowText() gives it, kept for the row.
    QString shownText(int row, int column) const;
    // The look of a row (highlighted: selected while the grid has the focus) as rowLook() gives it
    // from `preset`, kept for the row; nothing for a model without a look of its rows.
    const RowLook* shownLook(int row, bool highlighted) const;
    // Forgets what the rows show (the columns, their texts or the rows' look changed).
    void forgetShown();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    // The text of a cell of this row in the column at `column`.
    virtual QString rowText(const QSqlRecord& row, int column) const;
    // The look of the row, changed from `look` (the grid's colour and font); false for a model whose
    // rows all look alike (the default).
    virtual bool rowLook(const QSqlRecord& row, bool highlighted, RowLook& look) const;
    // The colour and font a row starts from (the grid's, or the application's before a view is
    // attached).
    virtual RowLook presetLook(bool highlighted) const;

  private:
    // What a row shows, filled as the view asks for it.
    struct ShownRow {
        std::vector<std::optional<QString>> texts;
        std::optional<std::optional<RowLook>> look[2];  // unhighlighted, highlighted
    };
    ShownRow& shown(int row) const;
    void extendUpIn(QTableView* view);

    std::unique_ptr<ListRows> rows_;
    QTableView* view_ = nullptr;
    mutable std::vector<ShownRow> shown_;  // by row of the reading
};

// A keyed list in declared columns: read a window at a time, extended as the grid scrolls, located
// by a row's id. The lists that show their rows as the columns declare them use it as it is.
class ColumnsListModel : public ListRowsModel {
  public:
    ColumnsListModel(GridColumnsDeclaration declare, QObject* parent);

    // Opens the list at its start; false when the statement failed (reported; the list is empty).
    bool open(Database& db, const ListRowsQuery& query);
    // Empties the list (no statement).
    void clear();
    // The row of the id, the window opened around it when needed; -1 when the list has no such row.
    int locateId(int id);
    // How many rows the list has (read only when asked).
    std::optional<int> count();

    QString cellText(int row, int column) const;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The columns declared again in the current language.
    void retranslate();

  private:
    GridColumnsDeclaration declare_;
    QList<GridColumn> columns_;
};

}  // namespace karmo
