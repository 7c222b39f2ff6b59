#pragma once

#include <QString>

namespace karmo {

// The name a window shows for a store table, in the current language: "sklad 1", "sklad 2",
// "sklad 3", "sklad P" for "sklad1", "sklad2", "sklad3", "skladp"; "sklad 0" for any other text
// ("stock 1" ... "stock 0" in English).
QString GetStoreDisplayName(const QString& storeTable);
// The inverse for the Czech names: "sklad1", "sklad2", "sklad3", "skladp" for "sklad 1",
// "sklad 2", "sklad 3", "sklad P"; "sklad" for any other text (an English name included). Names
// compare exactly.
QString ParseStoreDisplayName(const QString& displayName);
// The text of a movement kind 0..20 in the current language; empty for any other value.
QString GetStockMovementText(int kind);

}  // namespace karmo
