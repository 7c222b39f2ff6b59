#include "stock/routines/stock_routines.h"

#include <array>
#include <utility>

#include "core/routines/stock_movements.h"

namespace karmo {

namespace {

constexpr std::array<std::pair<const char*, const char*>, 4> kDisplayNames{{
    {"sklad1", "sklad 1"},
    {"sklad2", "sklad 2"},
    {"sklad3", "sklad 3"},
    {"skladp", "sklad P"},
}};

}  // namespace

QString GetStoreDisplayName(const QString& storeTable) {
    for (const auto& [table, name] : kDisplayNames) {
        if (storeTable == QLatin1String(table))
            return QString::fromLatin1(name);
    }
    return QStringLiteral("sklad 0");
}

QString ParseStoreDisplayName(const QString& displayName) {
    for (const auto& [table, name] : kDisplayNames) {
        if (displayName == QLatin1String(name))
            return QString::fromLatin1(table);
    }
    return QStringLiteral("sklad");
}

QString GetStockMovementText(int kind) {
    return StockMovementKindText(kind);
}

}  // namespace karmo
