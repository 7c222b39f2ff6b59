#pragma once

#include <QString>
#include <QVariant>

#include "core/dialogs/list_window.h"

namespace karmo {

// The id (the field `idField`) of the row to make current once the current row of `list` is
// deleted: the row after it (a paged list reads its next window when the current row is the last
// read), else, when `orBefore`, the row before it; null when there is none.
inline QVariant NeighbourId(ListWindow& list, const QString& idField, bool orBefore) {
    const int at = list.currentRow();
    if (at + 1 >= list.count() && !list.endReached())
        list.extendDown();
    if (at + 1 < list.count())
        return list.rows().at(at + 1).value(idField);
    if (orBefore && at > 0)
        return list.rows().at(at - 1).value(idField);
    return {};
}

}  // namespace karmo
