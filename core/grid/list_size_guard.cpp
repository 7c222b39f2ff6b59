/*
 * Warns when a list read whole exceeds the limit, then passes its name and size to a replaceable
 * handler.
 */
#include "core/grid/list_size_guard.h"

#include <QtGlobal>

namespace karmo {

namespace {

// Created on first use, so a handler can be set even during static initialization.
WholeListHandler& handler() {
    static WholeListHandler current;
    return current;
}

}  // namespace

void CheckWholeListSize(const QString& list, qsizetype rows) {
    if (rows <= kUnkeyedListLimit)
        return;
    qWarning("The list %s read %lld rows whole; a list this large must page by a key.", qPrintable(list),
             static_cast<long long>(rows));
    if (handler())
        handler()(list, rows);
}

WholeListHandler SetWholeListHandler(WholeListHandler next) {
    WholeListHandler previous = std::move(handler());
    handler() = std::move(next);
    return previous;
}

}  // namespace karmo
