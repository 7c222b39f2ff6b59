#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "app/main_window.h"
#include "app/menu_tree.h"
#include "app/tests/scripted_providers.h"
#include "core/settings/credentials.h"
#include "core/settings/workstation_registry.h"
#include "core/users/password.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

TEST(CoreCommands, UserSwitchFromTheMenuLogsTheOtherUserIn) {
    testing::TestDatabase t;
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO users (heslo, jmeno, prava, aktivni, archiv, cfg) "
                                   "VALUES (:h, 'Sestra Jana', 4, 1, 0, 1)")
                                   .bind("h", HashPassword("jana"))));
    WorkstationRegistry registry(t.home() + "/registry.ini");
    Credentials credentials(t.paths().credentialsFile());
    Tfmain fmain(t.session(), registry, credentials, testing::ScriptedLoginProviders());
    ASSERT_TRUE(fmain.initialise());
    fmain.show();
    ASSERT_EQ(t.session().CurrentUser.UserName, "Administrátor");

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

}  // namespace
}  // namespace karmo
