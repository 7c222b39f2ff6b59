/*
 * Checks how store numbers, table names and captions map to each other, and how the current store
 * in a session changes. The mapping tests call plain functions, while the others work on a session
 * from TestDatabase and read the results back from that session, the recorded messages and
 * Karmo.ini. Switching is stateful: each call moves on from the store the last one left in
 * CurrentStoreTable.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/routines/store_tables.h"
#include "core/settings/ini_file.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

TEST(StoreTables, NumbersAndTablesMapBothWays) {
    const std::pair<int, const char*> stores[] = {
        {0, "sklad"}, {1, "sklad1"}, {2, "sklad2"}, {3, "sklad3"}, {9, "skladp"}};
    for (const auto& [number, table] : stores) {
        EXPECT_EQ(GetStoreTableName(number), table);
        EXPECT_EQ(GetStoreNumber(table), number);
        EXPECT_EQ(GetStoreNumberText(table), QString::number(number));
    }
    // A number outside the list falls back to the main table instead of failing.
    for (int number : {-1, 4, 5, 8, 10})
        EXPECT_EQ(GetStoreTableName(number), "sklad") << number;
    // Names match exactly: other case or a trailing space makes them unknown. GetStoreNumber then
    // gives 0, the same as for "sklad", so only FindStoreTable's null tells the two apart.
    for (const char* table : {"", "SKLAD1", "sklad4", "sklad1 ", "users"}) {
        EXPECT_EQ(GetStoreNumber(table), 0) << table;
        EXPECT_EQ(FindStoreTable(table), nullptr) << table;
    }

    // A user account numbers the shop 4.
    const char* userStores[] = {"sklad", "sklad1", "sklad2", "sklad3", "skladp"};
    // The index is the account's number, so 4 gives "skladp", which GetStoreNumber numbers 9.
    // Numbers outside 0 to 4 give an empty name, with no fallback to "sklad".
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(StoreTableForUserStore(n), userStores[n]);
    EXPECT_EQ(StoreTableForUserStore(9), "");
    EXPECT_EQ(StoreTableForUserStore(-1), "");
}

TEST(StoreTables, SwitchingCyclesThroughTheStoresAndTheShop) {
    TestDatabase t;
    Session& s = t.session();
    s.CurrentStoreTable = "sklad";
    // Starting from "sklad", the fifth switch wraps from the shop back to store 0 and the sixth
    // begins a new round.
    const QStringList expected{"sklad1", "sklad2", "sklad3", "skladp", "sklad", "sklad1"};
    for (const QString& table : expected) {
        EXPECT_EQ(SwitchToNextStore(s), table);
        EXPECT_EQ(s.CurrentStoreTable, table);
        EXPECT_EQ(GetCurrentStoreNumberText(s), QString::number(GetStoreNumber(table)));
    }
    EXPECT_EQ(t.ui().messageTexts(),
              (QStringList{"Aktuální sklad:   1", "Aktuální sklad:   2", "Aktuální sklad:   3",
                           "Aktuální sklad:   P", "Aktuální sklad:   0", "Aktuální sklad:   1"}));
    // Without Karmo.ini the choice is kept nowhere: no file is made.
    EXPECT_FALSE(QFile::exists(t.paths().iniFile()));

    // From a store outside the list the round starts at 0.
    s.CurrentStoreTable = "jiny";
    EXPECT_EQ(SwitchToNextStore(s), "sklad");
}

TEST(StoreTables, SwitchingSavesTheStoreWhenKarmoIniExists) {
    TestDatabase t;
    Session& s = t.session();
    {
        // The inner block closes the file, so its text is on disk before the switch looks for it.
        QFile file(t.paths().iniFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[settings]\r\nsklad=3\r\n");
    }
    s.CurrentStoreTable = "sklad3";
    EXPECT_EQ(SwitchToNextStore(s), "skladp");
    // The default of -1 can't be mistaken for a saved store, so a missing key would show, also
    // where 0 is expected below.
    EXPECT_EQ(IniFile(t.paths().iniFile()).readInteger("settings", "sklad", -1), 9);
    EXPECT_EQ(s.Workstation.StoreNumber, 9);
    SwitchToNextStore(s);
    EXPECT_EQ(IniFile(t.paths().iniFile()).readInteger("settings", "sklad", -1), 0);
}

TEST(StoreTables, SettingTheStoreTakesOnlyKnownTablesAndNeitherAsksNorSaves) {
    TestDatabase t;
    Session& s = t.session();
    {
        QFile file(t.paths().iniFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file exists and holds 0, so a save of store 2 would show in the last read.
        file.write("[settings]\r\nsklad=0\r\n");
    }
    EXPECT_TRUE(SetCurrentStore(s, "sklad2"));
    EXPECT_EQ(s.CurrentStoreTable, "sklad2");
    EXPECT_FALSE(SetCurrentStore(s, "Sklad3"));
    EXPECT_FALSE(SetCurrentStore(s, ""));
    EXPECT_EQ(s.CurrentStoreTable, "sklad2");
    EXPECT_TRUE(t.ui().messages.isEmpty());
    EXPECT_EQ(IniFile(t.paths().iniFile()).readInteger("settings", "sklad", -1), 0);

    EXPECT_EQ(StoreSwitchCaption("skladp"), "Aktuální sklad:   P");
    EXPECT_EQ(StoreSwitchCaption("Sklad3"), "");
    // For an unknown table this caption falls back to store 0, while StoreSwitchCaption gives an
    // empty text.
    EXPECT_EQ(CurrentStoreCaption("jiny"), "Aktuální sklad:   0");
}

// The menu's caption and the message of a change read the same, with the accents, whichever store
// the change arrives at.
TEST(StoreTables, TheCaptionOfTheCurrentStoreKeepsItsAccentsAfterAChange) {
    TestDatabase t;
    Session& s = t.session();
    s.CurrentStoreTable = "sklad";
    for (const char* expected : {"Aktuální sklad:   1", "Aktuální sklad:   2", "Aktuální sklad:   3",
                                 "Aktuální sklad:   P", "Aktuální sklad:   0"}) {
        SwitchToNextStore(s);
        EXPECT_EQ(CurrentStoreCaption(s.CurrentStoreTable), expected);
        EXPECT_EQ(t.ui().lastMessage(), expected);
    }
}

}  // namespace
}  // namespace karmo
