#pragma once

#include <QString>

#include "core/grid/list_rows_model.h"

namespace karmo {

// The stock cards a transfer window lists: a keyset list read a window at a time (ListRows), shown
// in declared columns, located by a typed prefix of the name or by a card's id.
class TransferCardsModel : public ColumnsListModel {
  public:
    using ColumnsListModel::ColumnsListModel;

    // The row of the first card whose name begins with `prefix` (ignoring case), the window opened
    // there; -1 when no card begins with it.
    int locatePrefix(const QString& prefix);
};

}  // namespace karmo
