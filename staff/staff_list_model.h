#pragma once

#include <QCoreApplication>
#include <QList>
#include <optional>

#include "core/grid/list_rows_model.h"
#include "core/grid/rows_model.h"

class QLabel;

namespace karmo {

class Interaction;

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

// The record count under a staff list: "0 záznamů" while no list is open, " Počet záznamů: ?" once
// one is (counting is a statement of its own, run only when asked), and the number after a click
// on the label asked for it.
class StaffListCount {
    Q_DECLARE_TR_FUNCTIONS(karmo::StaffListCount)

  public:
    StaffListCount(QLabel* label, StaffListModel* model) : label_(label), model_(model) {}

    // A list opened (or none): the number is unknown again. Returns `opened`.
    bool reset(bool opened);
    bool opened() const { return opened_; }
    // Counts the rows of the open list and shows the number; nothing without a list.
    void count(Interaction& ui);
    void show();

  private:
    QLabel* label_;
    StaffListModel* model_;
    bool opened_ = false;
    std::optional<int> count_;
};

}  // namespace karmo
