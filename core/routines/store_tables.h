#pragma once

#include <QString>
#include <span>

namespace karmo {

class Session;

// The practice keeps its stock cards in four stores and a shop, each a table with the same
// columns. This is the one list of their table names: SQL takes a store table only from here.
struct StoreTable {
    int number;            // StoreNumber: 0..3 the stores, 9 the shop
    const char* table;     // "sklad", "sklad1", "sklad2", "sklad3", "skladp"
    const char* menuItem;  // the main window's store menu item: "Sklad0" .. "Sklad3", "SkladP"
    const char* menuText;  // its text: "Sklad 0" .. "Sklad 3", "Sklad prodejna"
};

// The five stores in menu order: 0, 1, 2, 3, the shop.
std::span<const StoreTable> StoreTables();
// The store of a table name written exactly as in the list; nullptr for any other text.
const StoreTable* FindStoreTable(const QString& table);

// 1, 2, 3, 9 for "sklad1", "sklad2", "sklad3", "skladp"; 0 for anything else.
int GetStoreNumber(const QString& table);
// The same as text: "1", "2", "3", "9", else "0".
QString GetStoreNumberText(const QString& table);
// GetStoreNumberText of the workstation's current store.
QString GetCurrentStoreNumberText(const Session& session);
// "sklad1", "sklad2", "sklad3", "skladp" for 1, 2, 3, 9; "sklad" for any other number.
QString GetStoreTableName(int storeNumber);
// The store of a user account (users.sklad), which numbers the shop 4: 0..3 the stores, 4
// "skladp"; an empty text for any other number (the current store then stays as it is).
QString StoreTableForUserStore(int userStoreNo);

// The caption of the menu "Aktuální sklad" for the current store, at start-up, after a login and
// after every change ("Aktuální sklad:   0" .. "Aktuální sklad:   P"); an unknown table gives
// store 0's.
QString CurrentStoreCaption(const QString& table);
// The caption a change of the current store sets and shows ("Aktuální sklad:   0" ..
// "Aktuální sklad:   P"); empty for an unknown table.
QString StoreSwitchCaption(const QString& table);

// Makes the next store current (0, 1, 2, 3, the shop, and back to 0; from an unknown store to
// 0), shows its caption in a message and, when Karmo.ini exists, saves its number as
// [settings] sklad. The main window ticks the store's menu item and sets the menu caption from
// CurrentStoreTable. Returns the new store table.
QString SwitchToNextStore(Session& session);
// Makes the named store current without a message and without saving it. An unknown name
// changes nothing and gives false (the main window then clears the ticks of its store items).
bool SetCurrentStore(Session& session, const QString& table);
// Saves the current store's number as [settings] sklad of Karmo.ini, for the next start; a
// workstation without Karmo.ini saves nothing (false).
bool SaveCurrentStore(Session& session);

}  // namespace karmo
