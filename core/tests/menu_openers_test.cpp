/*
 * Runs menu items through a command table and checks which windows open, under what condition and
 * in what order. The fixture fills its own CommandRegistry, and each run gets a context built on
 * the same session and services. Answers for modal windows are queued beforehand and used up in
 * order, so the one for a password box has to come before the one for the window behind it. A run
 * also succeeds when the user cancels, so the tests judge by the windows and messages recorded.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "core/dialogs/code_list_dialog.h"
#include "core/plugin/openers.h"
#include "core/settings/registration_data.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;
using testing::TestDatabase;

class MenuOpenersTest : public ::testing::Test {
  protected:
    // Without this the table would have none of the application's own items for run to find.
    MenuOpenersTest() { commands.addRegistered(); }

    // True means that the item was handled, not that a window was opened. The context is new for
    // each call but services is shared, so its counts add up over a test.
    bool run(const QString& item) {
        CommandContext context{t.session(), nullptr, services};
        return commands.run(item, context);
    }
    // Answers the next modal with the password box, typed and confirmed or cancelled.
    void answerPassword(const QString& text, const char* button = "OKBtn") {
        // Captures by value, because the script runs later, when the box opens, and the caller's
        // text may be gone by then.
        AnswerNextModal(t.ui(), [text, button](FormDriver& d) {
            d.type("edit1", text);
            d.click(button);
        });
    }
    // Records the title of the next window shown, which it closes.
    void recordWindow(QStringList& shown) {
        // Keeps a reference to the list, which therefore has to outlive the run. Rejected makes
        // the window end as if it had been closed without confirming.
        t.ui().modalRuns.push_back([&shown](QDialog& d) {
            shown << d.objectName() + ": " + d.windowTitle();
            return int(QDialog::Rejected);
        });
    }

    TestDatabase t;
    CommandRegistry commands;
    testing::RecordingMainWindow services;
};

TEST_F(MenuOpenersTest, RegistrationDataOpensOnlyAfterTheRightAccessPassword) {
    ASSERT_TRUE(SetAccessPassword(t.session(), "pokladna"));
    QStringList shown;

    // Storno of the password box shows nothing at all.
    answerPassword("pokladna", "StornoBtn");
    // The password typed is the right one, so only the Storno button keeps the window shut.
    ASSERT_TRUE(run("RegistraUdaje"));
    EXPECT_TRUE(t.ui().messages.isEmpty());

    // A wrong password is told and opens nothing.
    answerPassword("Pokladna");
    // It differs from the right password only in the capital P, so case counts.
    ASSERT_TRUE(run("RegistraUdaje"));
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Špatné heslo."});
    // Only the password box had an answer queued; an entry here would mean that a further window
    // was opened.
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();

    answerPassword("pokladna");
    // Queued second, as the password box comes up first.
    recordWindow(shown);
    ASSERT_TRUE(run("RegistraUdaje"));
    EXPECT_EQ(shown, QStringList{"fRegistrace: Registrační údaje"});
    // Still only the message about the wrong password; the successful run added none.
    EXPECT_EQ(t.ui().messages.size(), 1);
}

TEST_F(MenuOpenersTest, CodeListItemsOpenTheGenericEditorsOnTheirLists) {
    struct Case {
        const char* item;
        const char* window;
    } cases[] = {
        {"CiselnikSmeru", "fCiselnik: Seznam směrů jízd"},
        {"CiselnikUceluJizd", "fCiselnik: Seznam účelů jízd"},
        {"CiselnikDuvodu", "fCiselnik: Seznam důvodů odpisů ze skladu"},
        {"SeznamReferentu", "fHodnoty: Seznam referentů"},
    };
    // Gives the first list a row, so the test can see that the editor shows the right table and
    // not only the right title.
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO smery (nazev) VALUES ('Brno - Kuřim')")));
    for (const Case& c : cases) {
        QStringList shown;
        QString memo;
        t.ui().modalRuns.push_back([&shown, &memo](QDialog& d) {
            shown << d.objectName() + ": " + d.windowTitle();
            // Read here while the dialog still exists. The list of clerks opens another kind of
            // window, for which the cast gives null and the memo stays empty.
            if (auto* editor = qobject_cast<TfCiselnik*>(&d))
                memo = editor->ItemsMemo->toPlainText();
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(run(c.item)) << c.item;
        EXPECT_EQ(shown, QStringList{c.window});
        if (QString(c.item) == "CiselnikSmeru") {
            // The editor puts a line end after each item, the last one included.
            EXPECT_EQ(memo, "Brno - Kuřim\n");
        }
    }
    EXPECT_TRUE(t.ui().messages.isEmpty()) << t.ui().messageTexts().join("; ").toStdString();
}

TEST_F(MenuOpenersTest, PasswordChangeOpensOnlyAfterASuccessfulSwitch) {
    // A cancelled switch opens nothing.
    AnswerNextModal(t.ui(), [](FormDriver& d) { d.press(Qt::Key_Escape); });
    ASSERT_TRUE(run("miZmenaHesla"));
    // afterLogin follows a successful switch only.
    EXPECT_EQ(services.count("afterLogin"), 0);
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();

    QStringList shown;
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        d.type("heslo", testing::kAdminPassword);
        d.click("OkBtn");
    });
    recordWindow(shown);
    ASSERT_TRUE(run("miZmenaHesla"));
    // One call in all: the cancelled attempt above added nothing to the count.
    EXPECT_EQ(services.count("afterLogin"), 1);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("fHesloZmena")) << shown[0].toStdString();
}

TEST_F(MenuOpenersTest, AttendanceTrackingIsOffOnlyDuringTheSwitch) {
    // Both starting values are tried, because the switch has to restore the earlier value and not
    // simply turn tracking on.
    for (const bool tracking : {true, false}) {
        t.session().Settings.TrackAttendance = tracking;
        // Starts as true so that the check below fails if the script never runs.
        bool trackingDuringSwitch = true;
        AnswerNextModal(t.ui(), [&](FormDriver& d) {
            trackingDuringSwitch = t.session().Settings.TrackAttendance;
            d.press(Qt::Key_Escape);
        });
        CommandContext context{t.session(), nullptr, services};
        EXPECT_FALSE(SwitchUserWithoutAttendance(context));
        EXPECT_FALSE(trackingDuringSwitch);
        // Restored even though the switch was cancelled with Escape.
        EXPECT_EQ(t.session().Settings.TrackAttendance, tracking);
    }
    EXPECT_EQ(services.count("afterLogin"), 0);
}

TEST_F(MenuOpenersTest, ALongLivedWindowIsCentredOnlyWhenSmallerThanTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    CommandContext context{t.session(), nullptr, services};
    struct Case {
        QSize size;
        // A window as high as the screen already counts as not smaller, so the third case stays
        // where it was.
        bool centred;
    } cases[] = {{QSize(200, 100), true},
                 {QSize(screen.width() + 10, 100), false},
                 {QSize(200, screen.height()), false}};
    for (const Case& c : cases) {
        QDialog window;
        window.resize(c.size);
        // A position of its own, by which a window that was not moved can be told from a centred
        // one.
        window.move(3, 4);
        t.ui().modalRuns.push_back([](QDialog& d) { return d.result(); });
        ShowLongLivedModal(context, window);
        // On a screen of 1920 x 1080 at the origin the centre is (959, 539). The 200 x 100 window
        // has its own centre at (99, 49), so it goes to (860, 490).
        const QPoint expected = c.centred ? screen.center() - window.rect().center() : QPoint(3, 4);
        EXPECT_EQ(window.pos(), expected) << c.size.width() << "x" << c.size.height();
    }
}

TEST_F(MenuOpenersTest, ASubsystemsRowsJoinTheTableAndRunBeforeShowAndAfter) {
    QStringList steps;
    SubsystemCommands r(commands, Subsystem::Staff);
    // Builds a row whose three steps write down when they run; proceed is what the first step
    // answers.
    const auto row = [&steps](const char* item, bool proceed) {
        return Opener{
            item,
            "TfTest",
            Opener::Life::PerUse,
            [&steps, proceed](CommandContext&) {
                steps << "before";
                return proceed;
            },
            [&steps](CommandContext&) {
                steps << "show";
                return true;
            },
            [&steps](CommandContext&, bool reported) { steps << QString("after %1").arg(reported); }};
    };
    ASSERT_TRUE(r.addOpeners({row("TestItemA", true), row("TestItemB", false)}));
    // The second row is refused and the first stays in force, so the run below shows each step
    // once.
    EXPECT_FALSE(r.addOpener(row("TestItemA", true)));  // a second row for one item
    ASSERT_TRUE(run("TestItemA"));
    // The last step is told the outcome of the show step, and true is written as 1.
    EXPECT_EQ(steps, QStringList({"before", "show", "after 1"}));
    steps.clear();
    // The first step says no, which skips both the window and the last step, yet the item still
    // counts as handled.
    ASSERT_TRUE(run("TestItemB"));
    EXPECT_EQ(steps, QStringList{"before"});
    // The last row is still TestItemB, so the refused duplicate was not added to the table.
    EXPECT_EQ(commands.openers().back().item, "TestItemB");
}

}  // namespace
}  // namespace karmo
