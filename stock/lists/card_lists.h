#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The lists of a store's cards that the register writes to files: the inventory spreadsheet
// ("E"), the cards with a fixed sale price, and the test of the suppliers' product codes ("T").
// Cards whose supplier is not in the register are listed with an empty supplier.
namespace karmo {

class Session;

// The inventory of the store (only cards with stock above 0 when `onlyInStock`) written to
// temp/sestava.xlsx, announced and opened; false when it was not (a failed statement is reported).
bool ExportInventorySpreadsheet(Session& session, const QString& storeTable, bool onlyInStock);

// The lines of the list of the store's cards with a fixed sale price; nullopt after a failed
// statement (reported).
std::optional<QStringList> FixedPriceCardLines(Session& session, const QString& storeTable);
// The list written to temp/sestava.txt, announced and opened.
bool ExportFixedPriceCards(Session& session, const QString& storeTable);

// The lines of the test of the suppliers' codes: one line per code of a supplier with its first
// card, the other cards of the code after it; nullopt after a failed statement (reported).
std::optional<QStringList> SupplierCodeTestLines(Session& session, const QString& storeTable);
bool ExportSupplierCodeTest(Session& session, const QString& storeTable);

}  // namespace karmo
