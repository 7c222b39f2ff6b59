#include <gtest/gtest.h>

#include "stock/routines/stock_routines.h"

namespace karmo {
namespace {

TEST(StockRoutines, StoreDisplayNamesAndMovementTexts) {
    const std::pair<QString, QString> names[] = {
        {"sklad", "sklad 0"},  {"sklad1", "sklad 1"}, {"sklad2", "sklad 2"}, {"sklad3", "sklad 3"},
        {"skladp", "sklad P"}, {"", "sklad 0"},       {"Sklad1", "sklad 0"},
    };
    for (const auto& [table, name] : names)
        EXPECT_EQ(GetStoreDisplayName(table), name) << table.toStdString();
    const std::pair<QString, QString> parsed[] = {
        {"sklad 0", "sklad"}, {"stock 1", "sklad"}, {"sklad P", "skladp"}, {"sklad 3", "sklad3"}};
    for (const auto& [name, table] : parsed)
        EXPECT_EQ(ParseStoreDisplayName(name), table) << name.toStdString();
    EXPECT_EQ(GetStockMovementText(19), "převod na/z externího skladu");
    EXPECT_EQ(GetStockMovementText(21), "");
    EXPECT_EQ(GetStockMovementText(-1), "");
}

}  // namespace
}  // namespace karmo
