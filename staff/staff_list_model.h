#pragma once

#include <QList>
#include <optional>

#include "core/grid/list_rows_model.h"
#include "core/grid/rows_model.h"

namespace karmo {

// The rows of a keyed staff list (attendance, the trips of a vehicle) in declared columns: read a
// window at a time, extended as the grid scrolls, located by a row's id.
class StaffListModel : public ListRowsModel {
  public:
    StaffListModel(GridColumnsDeclaration declare, QObject* parent);

    // Opens the list at its start; false when the statement failed (reported; the list is empty).
    bool open(Database& db, const ListRowsQuery& query);
    // Empties the list (no statement).
    void clear();
    // The row of the id, the window opened around it when needed; -1 when the list has no such row.
    int locateId(int id);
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
