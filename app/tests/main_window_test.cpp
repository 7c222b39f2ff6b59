/*
 * Drives the main window as a user would: it starts it on a test database, lets a scripted login
 * through and works the menu, timers, grids and dialogs. The fixture keeps the session, registry,
 * credentials and providers that the window is built from, and writes the workstation file before
 * the window reads it. create() stops before the login and start() goes on through it, so a test
 * can look at either state. Dialog answers are queued before the command that opens the dialog,
 * and results are read back from the database, the workstation file, the session and the recorded
 * messages.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include "testing/form_driver.h"

#include "app/language.h"
#include "app/main_window.h"
#include "app/menu_tree.h"
#include "app/startup.h"
#include "app/tests/scripted_providers.h"
#include "core/base/program_icon.h"
#include "core/grid/numeric_edit.h"
#include "core/help/help_window.h"
#include "core/notes/notes_store.h"
#include "core/plugin/window_host.h"
#include "core/settings/credentials.h"
#include "core/settings/ini_file.h"
#include "core/settings/workstation_registry.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

// The registered providers with a scripted login; the refreshes are recorded once a test adds
// its recording panels (addRecordingPanels).
struct RefreshPeers {
    QStringList calls;
    // Filled by a lambda that captures this object, so a RefreshPeers must stay where it was
    // built. calls is declared above because the recorders write into it.
    MainWindowProviders providers = [this] {
        MainWindowProviders p = testing::ScriptedLoginProviders();
        // Replaces the real update of the alert buttons by a note in calls, which shows when a
        // refresh reaches them.
        p.startup.updateAlertButtons = [this](Session&) { calls << "alerts"; };
        return p;
    }();
    void addRecordingPanels() {
        providers.panels[MainPanel::Place::CardIndex] = [this](CommandContext& c) {
            // Gets one text to note when the panel opens and another for each refresh. Tests clear
            // calls after the start to be rid of the opening texts.
            return new testing::RecordingPanel(calls, "card index opened", "card index", c.parent);
        };
        providers.panels[MainPanel::Place::AppointmentBook] = [this](CommandContext& c) {
            return new testing::RecordingPanel(calls, "appointments opened", "appointments", c.parent);
        };
    }
};

class MainWindowTest : public ::testing::Test {
  protected:
    // A workstation file that puts the workstation on the network database (the LAN menu) with
    // the given further lines.
    void writeNetworkIni(const QByteArray& more = {}) {
        QFile f(t.paths().iniFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The further lines land in [settings], the last section written, so "autorefresh=20"
        // needs no section of its own. Call this before create(): the window takes its settings
        // from the file as it starts.
        f.write("[global]\r\nNetworkDB=1\r\nIP=10.1.1.5\r\n[settings]\r\nArchivovat=0\r\n" + more);
    }
    // An ASSERT in a helper ends the helper only, not the test that called it. The window is not
    // shown yet, so nobody is logged in.
    void create() {
        fmain = std::make_unique<Tfmain>(t.session(), registry, credentials, peers.providers);
        ASSERT_TRUE(fmain->initialise());
    }
    // The login happens within show(); when it returns, the session has its user.
    void start() {
        create();
        fmain->show();
        ASSERT_TRUE(t.session().LoggedIn);
    }
    QString panel(int i) { return fmain->statusPanel(i)->text(); }
    QAction* item(const char* name) { return fmain->menu().action(name); }

    // First of the members, since the paths of the registry and the credentials come from it.
    TestDatabase t;
    RefreshPeers peers;
    WorkstationRegistry registry{t.home() + "/registry.ini"};
    Credentials credentials{t.paths().credentialsFile()};
    // Last of the members and so destroyed first, while the session, registry and credentials it
    // was given still exist.
    std::unique_ptr<Tfmain> fmain;
};

TEST_F(MainWindowTest, StatusBarShowsTheClockTheUserAndTheDatabase) {
    create();
    // The test clock stands at 15 March 2026, 10:30:00, a Sunday, until a test moves it.
    EXPECT_EQ(panel(0), "15.3.2026");
    EXPECT_EQ(panel(1), "Neděle");
    EXPECT_EQ(panel(2), "10:30:00");
    EXPECT_EQ(panel(4), "");  // nobody logged in yet
    EXPECT_EQ(panel(5), "DB: " + t.paths().dataFolder() + "karmo.gdb");
    // The clock timer runs even before a login, whereas the refresh timer stays off because no
    // interval is set.
    EXPECT_TRUE(fmain->findChild<QTimer*>("Timer1")->isActive());
    EXPECT_FALSE(fmain->findChild<QTimer*>("Timer2")->isActive());
    EXPECT_TRUE(item("Konec")->isEnabled());
    EXPECT_FALSE(item("ConnectUsersLog")->isEnabled());

    fmain->show();
    EXPECT_EQ(panel(4), "Administrátor");
    t.clock().set(QDateTime(QDate(2026, 3, 16), QTime(8, 5, 9)));
    // Called directly, so the test need not wait for a tick. Hours show without a leading zero,
    // minutes and seconds with two digits: 8:05:09.
    fmain->Timer1Timer();
    EXPECT_EQ(panel(0), "16.3.2026");
    EXPECT_EQ(panel(1), "Pondělí");
    EXPECT_EQ(panel(2), "8:05:09");
    EXPECT_TRUE(t.ui().messages.isEmpty()) << t.ui().lastMessage().toStdString();
}

TEST_F(MainWindowTest, ConnectedUsersListsTheOpenConnections) {
    writeNetworkIni();
    auto addLog = [this](const QString& name, const QString& ip, const QDateTime& start, bool closed) {
        // An open connection is one without a stop time; a closed one ends 60 seconds after its
        // start.
        ASSERT_TRUE(
            t.db().execute(Sql("INSERT INTO ConnectLogs (username, userid, ipaddress, starttime, stoptime) "
                               "VALUES (:u, 5, :ip, :start, :stop)")
                               .bind("u", name)
                               .bind("ip", ip)
                               .bind("start", start)
                               .bind("stop", closed ? QVariant(start.addSecs(60)) : QVariant())));
    };
    addLog("Novák", "10.0.0.2", QDateTime(QDate(2026, 3, 15), QTime(8, 0)), false);
    // Its 32 characters are more than the name column holds, and its start is the earliest
    // although it is added second.
    addLog("Marie Terezie Nováková-Dvořáková", "10.0.0.7", QDateTime(QDate(2026, 3, 14), QTime(17, 45, 30)),
           false);
    // Closed, so it must be missing from the list.
    addLog("Svoboda", "10.0.0.9", QDateTime(QDate(2026, 3, 15), QTime(7, 0)), true);
    start();
    // Drops what the start may have said, so that the check below sees the command's messages
    // alone.
    t.ui().messages.clear();

    QString caption, shown;
    t.ui().modalRuns.push_back([&](QDialog& d) {
        caption = d.windowTitle();
        shown = d.findChild<QLabel*>("Label1")->text();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(fmain->menu().run("ConnectUsersLog"));
    // One row as the window should write it: the name filled up or cut to 28 characters, the
    // address filled to 15 and the start to 20, with two spaces between them. The long name is
    // thus cut to "Marie Terezie Nováková-Dvořá".
    auto line = [](const QString& user, const QString& ip, const QString& started) {
        return user.leftJustified(28, ' ', true) + "  " + ip.leftJustified(15) + "  " +
               started.leftJustified(20) + "\n";
    };
    EXPECT_EQ(caption, "Seznam aktivních uživatelů");
    // Rows come in order of their start, not of their insertion. The last one is this window's own
    // connection, written at the login with the address from the workstation file.
    EXPECT_EQ(shown, "Uživatel                      počítač          připojen\n" + QString(66, '-') + "\n" +
                         line("Marie Terezie Nováková-Dvořáková", "10.0.0.7", "14.3.2026 17:45:30") +
                         line("Novák", "10.0.0.2", "15.3.2026 8:00:00") +
                         line("Administrátor", "10.1.1.5", "15.3.2026 10:30:00"));
    EXPECT_TRUE(t.ui().messages.isEmpty());
    // The busy state was ended as often as it was begun.
    EXPECT_EQ(t.ui().busyDepth, 0);
}

TEST_F(MainWindowTest, LocksAreResetOrTheFailureIsSaid) {
    writeNetworkIni();
    start();
    // A lock held from another computer, which the command must remove as well.
    ASSERT_TRUE(
        t.db().execute(Sql("INSERT INTO ZamkyPr (navsteva, IPaddress, pripad) VALUES (1, '10.0.0.2', 7)")));
    t.ui().messages.clear();
    ASSERT_TRUE(fmain->menu().run("VynulovatZamky"));
    EXPECT_EQ(t.db().select(Sql("SELECT COUNT(*) FROM ZamkyPr"))->first().value(0).toInt(), 0);
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Zámky byly vynulovány.\r\nZavřete karty případu na všech "
                                                 "běžících klientech v síti."});

    // With the database closed the delete cannot succeed. The single expected text shows that the
    // command reports the failure itself.
    t.db().close();
    t.ui().messages.clear();
    fmain->menu().run("VynulovatZamky");
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Zámky se nepodařilo vynulovat."});  // no SQL error box
}

TEST_F(MainWindowTest, RefreshCommandsAndAutomaticRefresh) {
    writeNetworkIni("autorefresh=20\r\n");
    peers.addRecordingPanels();
    start();
    QTimer* timer2 = fmain->findChild<QTimer*>("Timer2");
    EXPECT_EQ(item("AutoRefresh")->text(), "Autorefresh zapnut (20 sec)");
    EXPECT_TRUE(item("AutoRefresh")->isChecked());
    EXPECT_TRUE(timer2->isActive());
    // The setting is in seconds and the timer in milliseconds: 20 becomes 20000.
    EXPECT_EQ(timer2->interval(), 20000);

    // Forgets the opening of the panels and any refresh during the start.
    peers.calls.clear();
    item("RefreshKaret")->trigger();
    item("RefreshObjednavek")->trigger();
    item("RefreshObou")->trigger();
    // The first two commands refresh one panel each. The third refreshes both and then the alert
    // buttons, which accounts for the last three entries.
    EXPECT_EQ(peers.calls,
              (QStringList{"card index", "appointments", "card index", "appointments", "alerts"}));
    EXPECT_EQ(t.ui().busyDepth, 0);

    // The timer refreshes only while the main window is the active window.
    peers.calls.clear();
    QDialog dialog(fmain.get());
    dialog.show();
    // Set by hand, so the result does not hang on how the desktop hands out the focus.
    QApplication::setActiveWindow(&dialog);
    fmain->Timer2Timer();
    EXPECT_TRUE(peers.calls.isEmpty());
    dialog.hide();
    QApplication::setActiveWindow(fmain.get());
    fmain->Timer2Timer();
    EXPECT_EQ(peers.calls, (QStringList{"card index", "appointments", "alerts"}));

    // Opens the file anew at each call. The default of -1 tells a missing key from a stored 0,
    // which means off.
    auto storedInterval = [this] {
        return IniFile(t.paths().iniFile()).readInteger("settings", "autorefresh", -1);
    };
    item("AutoRefresh")->trigger();  // on: turns it off
    EXPECT_EQ(item("AutoRefresh")->text(), "Autorefresh vypnut");
    EXPECT_FALSE(item("AutoRefresh")->isChecked());
    EXPECT_FALSE(timer2->isActive());
    EXPECT_EQ(storedInterval(), 0);

    // Queues the answer for the interval window, so it must be called before the item is
    // triggered. The value is entered first and the named button clicked after it, also when
    // cancelling: the 30 typed before Button2 must be thrown away.
    auto answerInterval = [this](const char* button, double seconds) {
        t.ui().modalRuns.push_back([button, seconds](QDialog& d) {
            d.findChild<TFnpNumericEdit*>("pocet")->setValue(seconds);
            d.findChild<QPushButton*>(button)->click();
            return d.result();
        });
    };
    answerInterval("Button2", 30);  // cancelling the interval leaves it off
    item("AutoRefresh")->trigger();
    EXPECT_FALSE(item("AutoRefresh")->isChecked());
    EXPECT_EQ(storedInterval(), 0);

    // Accepted this time: 7 seconds show in the caption, as 7000 ms in the timer and as 7 in the
    // file.
    answerInterval("Button1", 7);
    item("AutoRefresh")->trigger();
    EXPECT_EQ(item("AutoRefresh")->text(), "Autorefresh zapnut (7 sec)");
    EXPECT_TRUE(item("AutoRefresh")->isChecked());
    EXPECT_EQ(timer2->interval(), 7000);
    EXPECT_EQ(storedInterval(), 7);
    EXPECT_TRUE(t.ui().unexpected.isEmpty());
}

// The help menu and the help button turn the one help window to their topics.
TEST_F(MainWindowTest, HelpOpensTheHelpWindowAtItsTopic) {
    start();
    // Cuts the address down to the part after "/doc/", so the folder of the installation does not
    // matter: ".../doc/pages/method.html" gives "pages/method.html". Without a help window the
    // result is empty.
    const auto page = [] {
        HelpWindow* help = HelpWindow::find();
        return help ? help->currentPage().toString().section(QStringLiteral("/doc/"), 1) : QString();
    };
    ASSERT_TRUE(fmain->menu().run("Obsah"));
    EXPECT_EQ(page(), "index.html");
    EXPECT_EQ(HelpWindow::find()->notice(), QString());
    fmain->menu().run("Metodika");
    EXPECT_EQ(page(), "pages/method.html");
    fmain->findChild<QToolButton*>("HelpBtn")->click();
    EXPECT_EQ(page(), "pages/main_window.html");
    EXPECT_TRUE(t.ui().messageTexts().isEmpty());
    // Found through HelpWindow::find() rather than held by the test, so it is deleted here and
    // later tests start without one.
    delete HelpWindow::find();
}

TEST_F(MainWindowTest, WheelMovesTheGridsCurrentRowOneRowPerNotch) {
    create();
    QTableView* grid = fmain->ownerGrid();
    // Six rows leave room for every move below, so no step is stopped at an end of the grid.
    QStandardItemModel model(6, 1);
    grid->setModel(&model);
    grid->setCurrentIndex(model.index(1, 0));
    // Sends one wheel turn to the viewport, which is where a view receives its wheel events, and
    // returns the row it led to. Qt counts 120 units to a notch, negative towards the user.
    auto turn = [grid](int delta) {
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &wheel);
        return grid->currentIndex().row();
    };
    EXPECT_EQ(turn(-120), 2);  // towards the user: down
    EXPECT_EQ(turn(120), 1);
    // Two notches in one event move two rows, from 1 to 3.
    EXPECT_EQ(turn(-240), 3);
    EXPECT_EQ(turn(-60), 3);  // half a notch of a fine wheel waits for the other half
    // The two halves add up to -120, so only now does the row go from 3 to 4.
    EXPECT_EQ(turn(-60), 4);
    // The other grids of the window must behave alike, each starting from row 0 of the same model.
    for (const char* name : {"DBGrid2", "DBGrid3", "OrderGrid"}) {
        QTableView* other = fmain->findChild<QTableView*>(name);
        ASSERT_TRUE(other) << name;
        other->setModel(&model);
        other->setCurrentIndex(model.index(0, 0));
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(other->viewport(), &wheel);
        EXPECT_EQ(other->currentIndex().row(), 1) << name;
        other->setModel(nullptr);
    }
    // The model is local and the window outlives it, so each grid lets go of it before the test
    // ends.
    grid->setModel(nullptr);
}

TEST_F(MainWindowTest, LanguageSwitchesTheOpenWindowToEnglishAndBack) {
    // The language belongs to the whole program, so Czech is restored even if an ASSERT ends the
    // test early; other tests expect Czech texts.
    struct BackToCzech {
        ~BackToCzech() { SwitchLanguage(Language::Czech); }
    } backToCzech;
    // The language menu is the institutions' option.
    ASSERT_TRUE(t.db().execute(Sql("UPDATE config SET CiselnaRada = 1")));
    start();
    ASSERT_TRUE(item("Jazyk")->isEnabled());

    ASSERT_TRUE(fmain->menu().run("English"));
    EXPECT_EQ(CurrentLanguage(), Language::English);
    EXPECT_EQ(fmain->windowTitle(), "KARMO office - veterinary practice software");
    EXPECT_EQ(fmain->menu().menu("mRegistrace")->title(), "&Register");
    EXPECT_EQ(item("Konec")->text(), "Exit");
    // This item and the menu mSluzby have the same Czech caption, "Služby", yet different English
    // ones. A translation looked up by the caption alone would give both the same text.
    EXPECT_EQ(item("Sluzby")->text(), "Duty roster");
    EXPECT_EQ(fmain->menu().menu("mSluzby")->title(), "Services");
    EXPECT_EQ(panel(1), "Sunday");
    // The selection panel is written again at once, not at the next move in the card index.
    EXPECT_TRUE(panel(3).contains(" case: ")) << panel(3).toStdString();
    EXPECT_EQ(fmain->findChild<QPushButton*>("KartaPripBtn")->text(), "Case card");
    EXPECT_EQ(fmain->findChild<QLabel*>("LKartoteka")->text(), "Card index");
    // The number of the store is part of the title, so translating it must keep the number.
    EXPECT_EQ(fmain->menu().menu("AktualniSklad")->title(), "Current stock:  0");

    // The way back matters as much: Czech texts must return in the window that is already open.
    ASSERT_TRUE(fmain->menu().run("Cesky"));
    EXPECT_EQ(CurrentLanguage(), Language::Czech);
    EXPECT_EQ(fmain->windowTitle(), "KARMO office - program pro veterinární ordinaci");
    EXPECT_EQ(item("Konec")->text(), "Konec");
    EXPECT_EQ(panel(1), "Neděle");
    EXPECT_TRUE(panel(3).contains(" př: ")) << panel(3).toStdString();
    EXPECT_EQ(fmain->menu().menu("AktualniSklad")->title(), "Aktuální sklad:   0");
}

// "Společný adresář" stores the folder of the chosen file; the item needs rights bit 4.
TEST_F(MainWindowTest, SpoolFolderIsChosenFromTheLanMenu) {
    writeNetworkIni();
    start();
    ASSERT_TRUE(item("SpoolDirectory")->isEnabled());
    QDir(t.home()).mkpath("tisky");
    // Only the folder part is kept, with its closing slash. The file itself need not exist, so
    // just the folder is created above.
    t.ui().fileNames.push_back(t.home() + "/tisky/sestava.txt");
    item("SpoolDirectory")->trigger();
    EXPECT_EQ(IniFile(t.paths().iniFile()).readString("settings", "spooldir"), t.home() + "/tisky/");
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();

    // A user without the settings right neither sees it enabled nor reaches it.
    t.session().CurrentUser.Rights &= ~16;
    fmain->applyUserRights();
    EXPECT_FALSE(item("SpoolDirectory")->isEnabled());
    EXPECT_FALSE(fmain->menu().run("SpoolDirectory"));
}

// The window's layout stored at its close comes back at the next start as it was, however often the
// program is started and closed, at a tall and at a low window.
TEST_F(MainWindowTest, StoredLayoutComesBackUnchangedStartAfterStart) {
    for (const QString stored :
         {"(00800,00580,00194,00180,00140,00000,00000)", "(00760,00470,00230,00130,00115,00010,00020)"}) {
        // Written once for each layout and not before each run. An error of a pixel at every start
        // would therefore add up over the five runs instead of being wiped out.
        IniFile(t.paths().iniFile()).writeString("Global", "Window", stored);
        IniFile(t.paths().iniFile()).writeString("settings", "Archivovat", "0");  // no backup offer
        for (int run = 1; run <= 5; ++run) {
            {
                // Lives in a block of its own, so it is closed and destroyed before the file is
                // read again.
                Tfmain window(t.session(), registry, credentials, peers.providers);
                ASSERT_TRUE(window.initialise());
                window.show();
                window.close();
            }
            EXPECT_EQ(IniFile(t.paths().iniFile()).readString("Global", "Window"), stored) << "start " << run;
        }
    }
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

// The list of the animals boarded now is a boarding window: a practice that keeps boarding services
// opens it from the register menu, one without them keeps the item disabled and unreachable.
TEST_F(MainWindowTest, BoardedAnimalsListFollowsTheBoardingServices) {
    // Stored before start(), so the window finds the option when it logs in.
    ASSERT_TRUE(t.db().execute(Sql("UPDATE config SET penzion = 1")));
    start();
    ASSERT_TRUE(item("miUbytovani")->isEnabled());
    QString opened;
    testing::AnswerNextModal(t.ui(), [&](testing::FormDriver& d) {
        // The class name tells which window was opened, whatever its caption says. reject() then
        // ends the modal run so that trigger() can return.
        opened = QString::fromLatin1(d.form().metaObject()->className());
        static_cast<QDialog&>(d.form()).reject();
    });
    item("miUbytovani")->trigger();
    EXPECT_EQ(opened, "karmo::TfHotel");

    // Here the option changes in the session only, and applyUserRights() carries it over to the
    // item.
    t.session().Settings.BoardingServices = false;
    fmain->applyUserRights();
    EXPECT_FALSE(item("miUbytovani")->isEnabled());
    EXPECT_FALSE(fmain->menu().run("miUbytovani"));
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

// The wizards start from the program folder, without a shell; one not installed stays disabled.
TEST_F(MainWindowTest, WizardsStartTheirProgramsWhenInstalled) {
    start();
    // Pairs of a menu item and its program, the path being relative to the program folder.
    const char* const wizards[][2] = {{"Pruvodce0", "pruvodci/Nastaveni.exe"},
                                      {"Pruvodce1", "pruvodci/MalaPraxe.exe"},
                                      {"Pruvodce2", "pruvodci/VelkaPraxe.exe"}};
    for (const auto& [name, file] : wizards) {
        SCOPED_TRACE(name);
        // The file is not there yet: the item is off, and running it by name is refused without
        // starting anything.
        EXPECT_FALSE(item(name)->isEnabled());
        EXPECT_FALSE(fmain->menu().run(name));
        EXPECT_TRUE(t.ui().startedPrograms.isEmpty());

        QDir(t.home()).mkpath("pruvodci");
        QFile program(t.paths().file(file));
        // An empty file will do, since the program is never really started, only noted.
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.close();
        // Needed for the item to notice the new file, as its state is not worked out by itself.
        fmain->applyUserRights();
        ASSERT_TRUE(item(name)->isEnabled());
        item(name)->trigger();
        // One start, with the path of the program alone and no arguments.
        EXPECT_EQ(t.ui().startedPrograms, QList<QStringList>{{t.paths().file(file)}});
        // Emptied for the next wizard, which begins by expecting that nothing was started.
        t.ui().startedPrograms.clear();
    }
}

// The notes button of the top bar keeps the practice's notes (group "P"), not the text templates.
TEST_F(MainWindowTest, NotesButtonOpensThePracticeNotes) {
    // One note in each group: the list must show this one and leave out the template added next.
    ASSERT_TRUE(
        t.db().execute(Sql("INSERT INTO notes (typ, nazev, text) VALUES (:typ, 'Objednat vakcíny', '')")
                           .bind("typ", QString(kNoteGroupNotes))));
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO notes (typ, nazev, text) VALUES (:typ, 'Anamnéza', '')")
                                   .bind("typ", QString(kNoteGroupTemplates))));
    create();
    auto* button = fmain->findChild<QToolButton*>("NotesBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Notes");
    EXPECT_FALSE(button->isEnabled());  // nobody logged in yet
    fmain->show();
    ASSERT_TRUE(button->isEnabled());

    QString caption;
    QStringList names;
    // Starts as true so that the final check fails if the window never opened.
    bool picking = true;
    testing::AnswerNextModal(t.ui(), [&](testing::FormDriver& d) {
        caption = d.form().windowTitle();
        // The button for choosing a note is hidden when the list is opened just to keep the notes.
        picking = d.child<QPushButton>("OKbtn")->isVisible();
        auto* grid = d.child<QTableView>("DBGrid1");
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            names << grid->model()->index(row, 0).data().toString();
        // Closes the list, which lets button->click() below return.
        d.click("BitBtn1");
    });
    button->click();
    EXPECT_EQ(caption, "Seznam poznámek");
    EXPECT_EQ(names, QStringList{"Objednat vakcíny"});
    EXPECT_FALSE(picking);
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

// A store item ticks its store alone and the menu shows the store; F6 moves on to the next one.
TEST_F(MainWindowTest, TheStoreItemsTickTheCurrentStore) {
    start();
    // Collects every ticked store, so a tick left behind on the former store would show as a
    // second name.
    auto ticked = [this] {
        QStringList items;
        for (const char* name : {"Sklad0", "Sklad1", "Sklad2", "Sklad3", "SkladP"}) {
            if (item(name)->isChecked())
                items << name;
        }
        return items;
    };
    EXPECT_EQ(ticked(), QStringList{"Sklad0"});
    item("Sklad2")->trigger();
    EXPECT_EQ(t.session().CurrentStoreTable, "sklad2");
    EXPECT_EQ(ticked(), QStringList{"Sklad2"});
    EXPECT_EQ(fmain->menu().menu("AktualniSklad")->title(), "Aktuální sklad:   2");
    // Back to store 0, so that F6 below has a known place to start from and leads to store 1.
    item("Sklad0")->trigger();
    EXPECT_EQ(ticked(), QStringList{"Sklad0"});

    // The key itself is compared, and the command is then run through its item.
    ASSERT_EQ(item("ZmenaSkladu")->shortcut(), QKeySequence(Qt::Key_F6));
    item("ZmenaSkladu")->trigger();
    EXPECT_EQ(t.session().CurrentStoreTable, "sklad1");
    EXPECT_EQ(ticked(), QStringList{"Sklad1"});
    EXPECT_EQ(t.ui().messageTexts().last(), "Aktuální sklad:   1");
}

TEST_F(MainWindowTest, TheWindowCarriesTheProgramsIcon) {
    create();
    // Compared as drawn pictures of 32 by 32 pixels, because QIcon has no comparison of its own.
    const QImage icon = ProgramIcon().pixmap(32, 32).toImage();
    // Two null images are equal, so without this check a missing icon would pass.
    ASSERT_FALSE(icon.isNull()) << "the SVG of the icon could not be drawn";
    EXPECT_EQ(fmain->windowIcon().pixmap(32, 32).toImage(), icon);
}

}  // namespace
}  // namespace karmo
