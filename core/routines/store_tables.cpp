/*
 * Translates between a store's table name, its number and its position in one fixed list, and
 * moves the session from store to store. The position found by name also picks the caption and the
 * next store of the round. Lookups treat an unknown store differently: some fall back to store 0,
 * others answer with null, empty text or false.
 */
#include "core/routines/store_tables.h"

#include <QCoreApplication>
#include <array>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/settings/ini_file.h"

namespace karmo {

namespace {

// Position and number part at the shop, which has index 4 but number 9. The order sets the
// switching round, and the first entry is the fallback of GetStoreTableName.
constexpr std::array<StoreTable, 5> kStores{{
    {0, "sklad", "Sklad0", "Sklad 0"},
    {1, "sklad1", "Sklad1", "Sklad 1"},
    {2, "sklad2", "Sklad2", "Sklad 2"},
    {3, "sklad3", "Sklad3", "Sklad 3"},
    {9, "skladp", "SkladP", "Sklad prodejna"},
}};

// Indexed like kStores.
constexpr std::array<const char*, 5> kCaptions{
    QT_TRANSLATE_NOOP("Tfmain", "Aktuální sklad:   0"), QT_TRANSLATE_NOOP("Tfmain", "Aktuální sklad:   1"),
    QT_TRANSLATE_NOOP("Tfmain", "Aktuální sklad:   2"), QT_TRANSLATE_NOOP("Tfmain", "Aktuální sklad:   3"),
    QT_TRANSLATE_NOOP("Tfmain", "Aktuální sklad:   P")};

// The index is a pointer distance, so the pointer must point into kStores, as FindStoreTable's
// does, and not to a copy of an entry.
int indexOf(const StoreTable* store) {
    return store ? int(store - kStores.data()) : -1;
}

}  // namespace

std::span<const StoreTable> StoreTables() {
    return kStores;
}

// The match is exact, including case: "sklad1" is found, "Sklad1" is not.
const StoreTable* FindStoreTable(const QString& table) {
    for (const StoreTable& store : kStores) {
        if (table == QLatin1String(store.table))
            return &store;
    }
    return nullptr;
}

// 0 means either `sklad` or an unknown table; use FindStoreTable where the difference matters.
int GetStoreNumber(const QString& table) {
    const StoreTable* store = FindStoreTable(table);
    return store ? store->number : 0;
}

QString GetStoreNumberText(const QString& table) {
    return QString::number(GetStoreNumber(table));
}

QString GetCurrentStoreNumberText(const Session& session) {
    return GetStoreNumberText(session.CurrentStoreTable);
}

// Matches the number, not the index: 9 gives `skladp`, while 4 matches no entry and gives `sklad`.
QString GetStoreTableName(int storeNumber) {
    for (const StoreTable& store : kStores) {
        if (store.number == storeNumber)
            return QLatin1String(store.table);
    }
    return QLatin1String(kStores[0].table);
}

QString StoreTableForUserStore(int userStoreNo) {
    // The user record counts the stores in menu order, so the shop is its fifth: 4.
    if (userStoreNo >= 0 && userStoreNo < int(kStores.size()))
        return QLatin1String(kStores[userStoreNo].table);
    // No fallback to store 0 here: 9, the shop's store number, gives an empty name.
    return {};
}

QString CurrentStoreCaption(const QString& table) {
    const int index = indexOf(FindStoreTable(table));
    return QCoreApplication::translate("Tfmain", kCaptions[index < 0 ? 0 : index]);
}

QString StoreSwitchCaption(const QString& table) {
    const int index = indexOf(FindStoreTable(table));
    return index < 0 ? QString() : QCoreApplication::translate("Tfmain", kCaptions[index]);
}

QString SwitchToNextStore(Session& session) {
    const int current = indexOf(FindStoreTable(session.CurrentStoreTable));
    // After the shop, and from a store that is not in the list, the round starts again at 0.
    const StoreTable& next = kStores[current < 0 ? 0 : (current + 1) % int(kStores.size())];
    const QString table = QLatin1String(next.table);
    // Set before the save, because SaveCurrentStore takes the store from the session. The switch
    // holds for the session even when the save returns false.
    session.CurrentStoreTable = table;
    session.ui.message(Severity::Information, StoreSwitchCaption(table));
    SaveCurrentStore(session);
    return table;
}

bool SaveCurrentStore(Session& session) {
    // A workstation without Karmo.ini keeps its settings nowhere: the choice lasts until the end.
    IniFile ini(session.paths.iniFile());
    const int number = GetStoreNumber(session.CurrentStoreTable);
    if (!ini.exists() || !ini.writeInteger(QStringLiteral("settings"), QStringLiteral("sklad"), number))
        return false;
    // Changed only after the write succeeded, so a failed save leaves the old number.
    session.Workstation.StoreNumber = number;
    return true;
}

// Changes the session only, with no message and no save; an unknown table leaves the current store
// as it was.
bool SetCurrentStore(Session& session, const QString& table) {
    if (!FindStoreTable(table))
        return false;
    session.CurrentStoreTable = table;
    return true;
}

}  // namespace karmo
