/*
 * Runs each code list command through the registry on a fresh test database and checks the window
 * it opens. The dialog is reachable only while its modal run lasts, so a callback queued
 * beforehand copies its name, row count and pick mode into locals, then rejects it. The
 * expectations read those locals once the command has returned.
 */
#include <gtest/gtest.h>

#include <QDialog>

#include "clients/ordered_code_list.h"
#include "core/dialogs/list_window.h"
#include "core/plugin/commands.h"
#include "testing/recording_main_window.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

TEST(CodeListCommands, EachMenuItemOpensItsListFilled) {
    testing::TestDatabase t;
    // A new database brings the four sexes of the pet-passport registry.
    CommandRegistry registry;
    registry.addRegistered();
    testing::RecordingMainWindow main;
    CommandContext context{t.session(), nullptr, main};

    struct Case {
        const char* item;
        const char* window;
        int rows;
    };
    const Case cases[] = {
        {"DruhyZvirat", "fDruhy", 41},  // "chov" and the registry's species
        {"CiselnikPohlavi", "fSexy", 4},         {"CiselnikPlemen", "fPlemena", 0},
        {"CiselnikKatastru", "fCisKatastru", 0}, {"CiselnikPSC", "fCisPSC", 0},
    };
    for (const Case& c : cases) {
        QString opened;
        // The starting values, -1 rows and picking true, match no case, so a dialog that is not a
        // ListWindow fails the checks.
        int rows = -1;
        bool picking = true;
        t.ui().modalRuns.push_back([&](QDialog& dialog) {
            dialog.show();
            opened = dialog.objectName();
            if (auto* list = qobject_cast<ListWindow*>(&dialog)) {
                rows = list->count();
                picking = list->PickMode;
            }
            dialog.reject();
            return dialog.result();
        });
        EXPECT_TRUE(registry.run(c.item, context)) << c.item;
        EXPECT_EQ(opened, c.window) << c.item;
        EXPECT_EQ(rows, c.rows) << c.item;
        EXPECT_FALSE(picking) << c.item;
    }
}

}  // namespace
}  // namespace karmo
