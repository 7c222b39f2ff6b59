/*
 * Checks the store-name, movement-text and spool-folder routines against tables of inputs and
 * expected results. The folder cases share one TestDatabase, so each case first puts Karmo.ini and
 * the temp folder into the state it describes, then compares both the returned folder and the
 * message shown.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/settings/ini_file.h"
#include "stock/routines/stock_routines.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

TEST(StockRoutines, StoreDisplayNamesAndMovementTexts) {
    const std::pair<QString, QString> names[] = {
        {"sklad", "sklad 0"},  {"sklad1", "sklad 1"}, {"sklad2", "sklad 2"}, {"sklad3", "sklad 3"},
        {"skladp", "sklad P"}, {"", "sklad 0"},       {"Sklad1", "sklad 0"},
    };
    for (const auto& [table, name] : names)
        EXPECT_EQ(GetStoreDisplayName(table), name) << table.toStdString();
    // Parsing does not undo every display name: "sklad 0" matches no entry and falls back to
    // "sklad", the same answer an unknown text such as "stock 1" gets.
    const std::pair<QString, QString> parsed[] = {
        {"sklad 0", "sklad"}, {"stock 1", "sklad"}, {"sklad P", "skladp"}, {"sklad 3", "sklad3"}};
    for (const auto& [name, table] : parsed)
        EXPECT_EQ(ParseStoreDisplayName(name), table) << name.toStdString();
    EXPECT_EQ(GetStockMovementText(19), "převod na/z externího skladu");
    EXPECT_EQ(GetStockMovementText(21), "");
    EXPECT_EQ(GetStockMovementText(-1), "");
}

TEST(StockRoutines, SpoolDirectoryIsTheSettingOrTempAndMustExist) {
    testing::TestDatabase t;
    const QString home = t.home();
    // Of the two folders the cases name, only tisky is created; chybi has to stay absent for the
    // refusal to be seen.
    ASSERT_TRUE(QDir(home).mkpath("tisky"));
    struct Case {
        const char* name;
        std::optional<QString> spooldir;  // nullopt: no Karmo.ini
        bool tempExists;
        QString folder;   // "" when refused
        QString message;  // the message shown, "" for none
    };
    const Case cases[] = {
        {"no Karmo.ini", std::nullopt, true, home + "/temp/", ""},
        {"blank value", QString("   "), true, home + "/temp/", ""},
        {"no trailing slash", home + "/tisky", true, home + "/tisky/", ""},
        {"trailing slash", home + "/tisky/", true, home + "/tisky/", ""},
        {"missing folder", home + "/chybi", true, "", "Adresář " + home + "/chybi/ nenalezen!"},
        {"temp missing", std::nullopt, false, "", "Adresář " + home + "/temp/ nenalezen!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a case that has no spooldir would still read the value written by the case
        // before it.
        QFile::remove(t.session().paths.iniFile());
        if (c.spooldir) {
            ASSERT_TRUE(
                IniFile(t.session().paths.iniFile()).writeString("settings", "spooldir", *c.spooldir));
        }
        if (c.tempExists) {
            ASSERT_TRUE(QDir(home).mkpath("temp"));
        } else {
            ASSERT_TRUE(QDir(home + "/temp").removeRecursively());
        }
        // Emptied for each case, so the message compared below comes from this call and not from
        // an earlier refusal.
        t.ui().messages.clear();
        EXPECT_EQ(GetSpoolDirectory(t.session()), c.folder);
        EXPECT_EQ(t.ui().lastMessage(), c.message);
    }
}

}  // namespace
}  // namespace karmo
