/*
 * Runs menu commands of the main window against a test database and checks the session, the menu's
 * ticks and the stored configuration. Dialog handlers and answers are queued on t.ui() before the
 * action that asks for them. Both tests queue a No before fmain.close(), because closing can ask
 * whether to archive.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "app/main_window.h"
#include "app/menu_tree.h"
#include "app/tests/scripted_providers.h"
#include "core/settings/credentials.h"
#include "core/settings/workstation_registry.h"
#include "core/users/password.h"
#include "testing/test_database.h"
#include "testing/workstation_files.h"

namespace karmo {
namespace {

TEST(CoreCommands, UserSwitchFromTheMenuLogsTheOtherUserIn) {
    testing::TestDatabase t;
    // The row holds the hash, while the dialog handler below types the plain "jana".
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO users (heslo, jmeno, prava, aktivni, archiv, cfg) "
                                   "VALUES (:h, 'Sestra Jana', 4, 1, 0, 1)")
                                   .bind("h", HashPassword("jana"))));
    testing::WorkstationFiles files(t);
    Tfmain fmain(t.session(), files.registry, files.credentials, testing::ScriptedLoginProviders());
    ASSERT_TRUE(fmain.initialise());
    fmain.show();
    // Confirms who is logged in before the switch, so that the name checked later proves a change.
    ASSERT_EQ(t.session().CurrentUser.UserName, "Administrátor");

    // Takes the place of the modal run: it receives the dialog, fills it in, presses its button
    // and hands back the result code.
    t.ui().modalRuns.push_back([](QDialog& d) {
        d.findChild<QLineEdit*>("heslo")->setText("jana");
        d.findChild<QPushButton*>("OkBtn")->click();
        return d.result();
    });
    EXPECT_TRUE(fmain.menu().run("ZmenaUzivatele"));
    EXPECT_EQ(t.session().CurrentUser.UserName, "Sestra Jana");
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
    t.ui().answers.push_back(Answer::No);
    fmain.close();
}

TEST(CoreCommands, SettingsSwitchTicksWhatItStoredAndOpenersWithoutTheirWindowStayOff) {
    testing::TestDatabase t;
    testing::WorkstationFiles files(t);
    Tfmain fmain(t.session(), files.registry, files.credentials, testing::ScriptedLoginProviders());
    ASSERT_TRUE(fmain.initialise());
    fmain.show();
    QAction* item = fmain.menu().action("HromadneVybery");
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    // Queries afresh at each call. A failed query or an empty table gives -1, which cannot be
    // mistaken for the switch's 0 or 1.
    const auto stored = [&t] {
        const auto row = t.db().selectFirst(Sql("SELECT multi FROM config"));
        return row && *row ? (*row)->value(0).toInt() : -1;
    };
    EXPECT_EQ(stored(), 1);

    // A write that fails leaves the tick on, as the option still is.
    ASSERT_TRUE(t.db().executeRaw("ALTER TABLE config DROP multi", nullptr));
    // Triggering a checkable action flips its tick to off by itself, so the tick found below must
    // have been set back from the unchanged option.
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(t.session().Settings.BulkPickEnabled);
    EXPECT_FALSE(t.ui().messages.isEmpty());

    // Stores per user: the current store is no longer chosen from the menu.
    ASSERT_TRUE(fmain.menu().menu("AktualniSklad")->menuAction()->isEnabled());
    fmain.menu().action("UzivSklad")->trigger();
    EXPECT_TRUE(fmain.menu().action("UzivSklad")->isChecked());
    EXPECT_FALSE(fmain.menu().menu("AktualniSklad")->menuAction()->isEnabled());

    for (const char* name :
         {"RegistraUdaje", "CiselnikSmeru", "SeznamReferentu", "miKopieDL", "SablonaStitku", "Priplatky", "DnyVolna",
          "Dochazka", "KnihaJizd"})
        EXPECT_TRUE(fmain.menu().action(name)->isEnabled()) << name;
    t.ui().answers.push_back(Answer::No);
    fmain.close();
}

}  // namespace
}  // namespace karmo
