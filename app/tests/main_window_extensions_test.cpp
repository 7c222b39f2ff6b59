/*
 * Builds the main window with a hand-made provider set: a card index panel with two popups and
 * four added commands. During initialise() the window asks the panel factory for the card index
 * and places the commands in the top bar and the popups. The tests then find the buttons and items
 * by object name, trigger them and compare what the commands wrote into a shared list. The panel
 * pointer is set by the factory, so it may be used only after initialise().
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "app/main_window.h"
#include "app/menu_tree.h"
#include "app/tests/scripted_providers.h"
#include "core/plugin/window_host.h"
#include "core/settings/credentials.h"
#include "core/settings/workstation_registry.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

// A card index with an owner popup that shows one item of a later part disabled, a patient popup,
// and a record of where it was asked to move.
class PopupPanel : public MainPanel {
  public:
    // The waiting item bears the object name of an added command, which is what lets the window
    // take it over. Both menus are children of the panel and go with it.
    explicit PopupPanel(QWidget* parent) : MainPanel(parent) {
        owners = new QMenu(this);
        QAction* waiting = owners->addAction(QStringLiteral("První výzva"));
        waiting->setObjectName(QStringLiteral("PrvniVyzva"));
        waiting->setEnabled(false);
        patients = new QMenu(this);
    }
    // Null tells the window that this panel has no such popup, as for the case popup here.
    QMenu* extensionMenu(ExtensionPlace place) override {
        if (place == ExtensionPlace::OwnerPopup)
            return owners;
        return place == ExtensionPlace::PatientPopup ? patients : nullptr;
    }
    // Accepts owner 7 alone, so a test can see both answers come back to the caller.
    bool moveTo(int owner, int patient, int caseId) override {
        moves << QStringLiteral("%1 %2 %3").arg(owner).arg(patient).arg(caseId);
        return owner == 7;
    }

    QMenu* owners = nullptr;
    QMenu* patients = nullptr;
    QStringList moves;
};

class MainWindowExtensionsTest : public ::testing::Test {
  protected:
    MainWindowExtensionsTest() {
        // Keeps the pointer for the tests; the panel itself is created under the parent from the
        // context.
        providers.panels[MainPanel::Place::CardIndex] = [this](CommandContext& c) {
            panel = new PopupPanel(c.parent);
            return panel;
        };
        // Makes a command that notes its own label and the user from the context it is run with,
        // for example "lab" followed by a space and the user name. The label is captured by value
        // because the command outlives this call.
        const auto record = [this](const QString& what) {
            return [this, what](CommandContext& c) { ran << what + ' ' + c.session.CurrentUser.UserName; };
        };
        providers.extensions = {
            {Subsystem::Staff, ExtensionPlace::TopBar, "DochazkaBtn", "Docházka", record("top bar"), {}},
            {Subsystem::Takings,
             ExtensionPlace::OwnerPopup,
             "PrvniVyzva",
             "První výzva",
             record("reminder"),
             {}},
            {Subsystem::Clinical,
             ExtensionPlace::PatientPopup,
             "OckovaniPac",
             "Očkování",
             record("vaccination"),
             {}},
            // No place for it without a case popup: left out with a warning.
            {Subsystem::Lab, ExtensionPlace::CasePopup, "LabPripad", "Laboratoř", record("lab"), {}},
        };
    }

    // Looked up on each call, directly under the patient popup; null when the command was not
    // placed there.
    QAction* patientItem() const {
        return panel->patients->findChild<QAction*>("OckovaniPac", Qt::FindDirectChildrenOnly);
    }

    // Declared first because the registry and the credentials below take their paths from it, and
    // members are initialised in this order.
    TestDatabase t;
    MainWindowProviders providers = testing::ScriptedLoginProviders();
    WorkstationRegistry registry{t.home() + "/registry.ini"};
    Credentials credentials{t.paths().credentialsFile()};
    PopupPanel* panel = nullptr;
    QStringList ran;
};

TEST_F(MainWindowExtensionsTest, AddedCommandsAppearRunAndFollowTheRights) {
    Tfmain fmain(t.session(), registry, credentials, providers);
    ASSERT_TRUE(fmain.initialise());

    auto* button = fmain.findChild<QToolButton*>("DochazkaBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Docházka");
    QAction* reminder = panel->owners->findChild<QAction*>("PrvniVyzva", Qt::FindDirectChildrenOnly);
    ASSERT_NE(reminder, nullptr);
    // One action in the popup means that the disabled item and the added command became the same
    // item.
    EXPECT_EQ(panel->owners->actions().size(), 1) << "the waiting item is taken over, not added again";
    ASSERT_NE(patientItem(), nullptr);
    EXPECT_EQ(patientItem()->text(), "Očkování");

    // Nobody logged in yet: like every menu item, they do nothing.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(reminder->isEnabled());
    // Triggered although disabled: the command must leave no trace in the list.
    reminder->trigger();
    EXPECT_TRUE(ran.isEmpty());

    // Showing the window brings up the scripted login, and the rights of that user then enable the
    // commands.
    fmain.show();
    ASSERT_TRUE(t.session().LoggedIn);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(reminder->isEnabled());
    EXPECT_TRUE(patientItem()->isEnabled());
    button->click();
    reminder->trigger();
    patientItem()->trigger();
    const QString user = t.session().CurrentUser.UserName;
    EXPECT_EQ(ran, (QStringList{"top bar " + user, "reminder " + user, "vaccination " + user}));

    // Changing the flag is not enough for the buttons; applyUserRights() works out their state
    // again.
    t.session().LoggedIn = false;
    fmain.applyUserRights();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(patientItem()->isEnabled());
}

TEST_F(MainWindowExtensionsTest, TheCardIndexIsMovedWhereACommandAsks) {
    Tfmain fmain(t.session(), registry, credentials, providers);
    ASSERT_TRUE(fmain.initialise());
    // The same kind of context a command receives, here with the window as both parent and main
    // window.
    CommandContext c{t.session(), &fmain, fmain};
    EXPECT_TRUE(c.main.moveCardIndexTo(7, 12, 30));
    EXPECT_FALSE(c.main.moveCardIndexTo(8));
    // The second call named the owner alone, so patient and case arrive as 0.
    EXPECT_EQ(panel->moves, (QStringList{"7 12 30", "8 0 0"}));
}

TEST_F(MainWindowExtensionsTest, CommandsReachTheRegisteredWindowsAndOneHost) {
    Tfmain fmain(t.session(), registry, credentials, providers);
    ASSERT_TRUE(fmain.initialise());
    CommandContext first{t.session(), &fmain, fmain};
    CommandContext second{t.session(), &fmain, fmain};
    // Addresses are compared, not contents: two contexts must share one registry and one host.
    EXPECT_EQ(&first.windows, &second.windows);
    EXPECT_EQ(&first.host, &second.host);
    EXPECT_EQ(first.host.owner(), &fmain);
    // Every typed window the subsystems registered is there under its name.
    WindowRegistry all;
    // A second registry is filled from the same registrations, so the expected count grows with
    // them and no number has to be kept here.
    all.addRegistered();
    EXPECT_EQ(first.windows.names().size(), all.names().size());
}

}  // namespace
}  // namespace karmo
