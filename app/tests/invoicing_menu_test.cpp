/*
 * Runs a real main window on a test database and opens settings and list windows through their
 * menu items. A modal window blocks the call that opens it, so the code that will work it is
 * queued in the test's user interface before the item is triggered. The outcome is then read from
 * the database, the session and the captions noted on the way. Each test ends by checking that
 * nothing unexpected was shown and by closing the window.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>

#include "app/main_window.h"
#include "app/menu_tree.h"
#include "app/tests/scripted_providers.h"
#include "core/settings/credentials.h"
#include "core/settings/workstation_registry.h"
#include "testing/form_driver.h"
#include "testing/test_database.h"
#include "testing/workstation_files.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;

// The settings windows of invoicing from the main menu of the running program: Enter saves,
// Esc closes without saving.
TEST(InvoicingSettingsMenu, BothSettingsWindowsOpenFromTheirMenuItems) {
    testing::TestDatabase t;
    testing::WorkstationFiles files(t);
    Tfmain fmain(t.session(), files.registry, files.credentials, testing::ScriptedLoginProviders());
    ASSERT_TRUE(fmain.initialise());
    fmain.show();
    // Reads the column afresh from the table on each call. A failed query and a missing row both
    // give a null QVariant.
    const auto config = [&t](const char* column) {
        const auto row = t.db().selectFirst(Sql(QStringLiteral("SELECT %1 FROM config").arg(column)));
        return row && *row ? (*row)->value(0) : QVariant();
    };

    QStringList shown;
    AnswerNextModal(t.ui(), [&shown](FormDriver& d) {
        shown << d.form().windowTitle();
        d.type("edit1", "7");
        d.press("edit1", Qt::Key_Return);
    });
    QAction* vat = fmain.menu().action("RabataDPH");
    ASSERT_TRUE(vat->isEnabled());
    vat->trigger();
    EXPECT_DOUBLE_EQ(config("rabat").toDouble(), 7);
    // The saved rebate has to reach the running session too, not just the table.
    EXPECT_DOUBLE_EQ(t.session().Settings.DrugRebate, 7);

    // The box is clicked before Esc, so a window that saved on Esc would change this value.
    const QVariant bitsBefore = config("binsets");
    AnswerNextModal(t.ui(), [&shown](FormDriver& d) {
        shown << d.form().windowTitle();
        d.child<QCheckBox>("CheckBox2")->click();
        d.press(Qt::Key_Escape);
    });
    QAction* documentType = fmain.menu().action("TypUctenky");
    ASSERT_TRUE(documentType->isEnabled());
    documentType->trigger();
    EXPECT_EQ(config("binsets"), bitsBefore);
    EXPECT_EQ(shown, (QStringList{"Nastavení rabatu a DPH", "Nastavení typu účtenky"}));
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
    // Queued before close(), so that a question asked while closing finds its answer waiting.
    t.ui().answers.push_back(Answer::No);
    fmain.close();
}

// The list of veterinary administrations from its code-list menu item.
TEST(AdministrationsMenu, TheMenuItemOpensTheList) {
    testing::TestDatabase t;
    testing::WorkstationFiles files(t);
    Tfmain fmain(t.session(), files.registry, files.credentials, testing::ScriptedLoginProviders());
    ASSERT_TRUE(fmain.initialise());
    fmain.show();
    ASSERT_TRUE(fmain.menu().action("miOVSky")->isEnabled());
    QString caption;
    // The dialog is left untouched: the caption is noted and its current result handed back.
    t.ui().modalRuns.push_back([&](QDialog& d) {
        caption = d.windowTitle();
        return d.result();
    });
    EXPECT_TRUE(fmain.menu().run("miOVSky"));
    EXPECT_EQ(caption, "Seznam veterinárních správ");
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
    t.ui().answers.push_back(Answer::No);
    fmain.close();
}

}  // namespace
}  // namespace karmo
