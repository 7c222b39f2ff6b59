#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <optional>

#include "core/grid/list_rows.h"

class QTableView;

namespace karmo {

// The rows of a list (ListRows) as a table model for a grid: a paged list reads its next window
// when the view scrolls past the rows read (Qt's canFetchMore/fetchMore) and the window above when
// the view reaches the top or the user moves up from the first row (attach()). Subclasses give the
// columns and the cells.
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

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    void extendUpIn(QTableView* view);

    std::unique_ptr<ListRows> rows_;
    QTableView* view_ = nullptr;
};

}  // namespace karmo
