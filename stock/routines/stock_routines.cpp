#include "stock/routines/stock_routines.h"

#include <QCoreApplication>
#include <array>
#include <utility>

#include "core/routines/stock_movements.h"

namespace karmo {

namespace {

// The texts are translated under this context ("stock 1" in English).
constexpr char kNamesContext[] = "karmo::StoreNames";

constexpr std::array<std::pair<const char*, const char*>, 4> kDisplayNames{{
    {"sklad1", QT_TRANSLATE_NOOP("karmo::StoreNames", "sklad 1")},
    {"sklad2", QT_TRANSLATE_NOOP("karmo::StoreNames", "sklad 2")},
    {"sklad3", QT_TRANSLATE_NOOP("karmo::StoreNames", "sklad 3")},
    {"skladp", QT_TRANSLATE_NOOP("karmo::StoreNames", "sklad P")},
}};

}  // namespace

QString GetStoreDisplayName(const QString& storeTable) {
    for (const auto& [table, name] : kDisplayNames) {
        if (storeTable == QLatin1String(table))
            return QCoreApplication::translate(kNamesContext, name);
    }
    return QCoreApplication::translate(kNamesContext, QT_TRANSLATE_NOOP("karmo::StoreNames", "sklad 0"));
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
