#pragma once

#include <QCoreApplication>
#include <QList>
#include <optional>

#include "core/grid/list_rows_model.h"

class QLabel;

namespace karmo {

class Interaction;

// The rows of a keyed staff list (attendance, the trips of a vehicle) in declared columns: read a
// window at a time, extended as the grid scrolls, located by a row's id.
using StaffListModel = ColumnsListModel;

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
