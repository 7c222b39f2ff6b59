#pragma once

#include <QStringList>

#include "invoicing/invoice_draft.h"

namespace karmo {

// The names of the lines in their order: what the grid of the draft lists.
inline QStringList names(const QList<DraftItem>& items) {
    QStringList out;
    for (const DraftItem& i : items)
        out.append(i.name);
    return out;
}

}  // namespace karmo
