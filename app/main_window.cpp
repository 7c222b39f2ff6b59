/*
 * Runs the application's main window: it joins the form, the menu, the status bar, the two timers
 * and any panels or extensions that providers supply. The constructor only builds the parts;
 * initialise() then reads the workstation settings, connects the database and ends in
 * afterLogin(), and showing the window starts the session through ShowMainWindow(). Menu items and
 * bound buttons reach their handlers through the commands registered on MainMenu, while the work
 * on lists, alerts and layouts goes through MainWindowParts. Whatever changes the user or the
 * database has to end in afterLogin(), which brings rights, user name and alerts back in line with
 * the session. Closing runs the closing sequence once and then quits the event loop.
 */
#include "app/main_window.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include "app/language.h"
#include "app/main_window_queries.h"
#include "app/menu_tree.h"
#include "app/new_database_dialog.h"
#include "app/startup.h"
#include "app/ui_main_window.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_icon.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/db/index_statistics.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/formatted_message_dialog.h"
#include "core/messages/user_alerts.h"
#include "core/plugin/window_host.h"
#include "core/routines/store_tables.h"
#include "core/settings/credentials.h"
#include "core/settings/ini_file.h"
#include "core/settings/window_layout_text.h"
#include "core/settings/workstation_registry.h"
#include "core/settings/workstation_settings.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// Needs a valid date: dayOfWeek() gives 1 for Monday to 7 for Sunday, so Wednesday (3) reads
// names[2], but an invalid date gives 0 and would read before the array.
QString weekdayName(const QDate& date) {
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("karmo::Tfmain", "Pondělí"), QT_TRANSLATE_NOOP("karmo::Tfmain", "Úterý"),
        QT_TRANSLATE_NOOP("karmo::Tfmain", "Středa"),  QT_TRANSLATE_NOOP("karmo::Tfmain", "Čtvrtek"),
        QT_TRANSLATE_NOOP("karmo::Tfmain", "Pátek"),   QT_TRANSLATE_NOOP("karmo::Tfmain", "Sobota"),
        QT_TRANSLATE_NOOP("karmo::Tfmain", "Neděle")};
    // The table holds only the Czech source texts; translating at each call lets the name follow a
    // language switch.
    return QCoreApplication::translate("karmo::Tfmain", names[date.dayOfWeek() - 1]);
}

// The set-up wizards of "Průvodci": outside programs in the program folder.
constexpr const char* kWizards[][2] = {{"Pruvodce0", "pruvodci/Nastaveni.exe"},
                                       {"Pruvodce1", "pruvodci/MalaPraxe.exe"},
                                       {"Pruvodce2", "pruvodci/VelkaPraxe.exe"}};

// The buttons of the card index that run the commands of the same names.
constexpr const char* kCardIndexButtons[] = {"NovyPripBtn", "NavstevaBtn", "KartaPripBtn", "NovaStZakBtn",
                                             "pKarta",      "eDokument",   "ExpDoc"};

}  // namespace

// ---- Mouse wheel ---------------------------------------------------------------------------------

RowPerNotchWheel::RowPerNotchWheel(QAbstractItemView* view) : QObject(view), view_(view) {}

// Qt delivers wheel events of a scroll area to its viewport, so the filter sits there and not on
// the view. The view is the filter's parent and deletes it.
void RowPerNotchWheel::install(QAbstractItemView* view) {
    view->viewport()->installEventFilter(new RowPerNotchWheel(view));
}

// Turns the wheel into Up and Down key presses, so that one notch moves the current row by one
// instead of scrolling the view. Returning true keeps the event from the viewport, which would
// otherwise scroll as well.
bool RowPerNotchWheel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    if (delta == 0)
        return false;  // a sideways turn scrolls as usual
    constexpr int notch = QWheelEvent::DefaultDeltasPerStep;
    // Fine wheels and touchpads send parts of a notch (120), so the parts are added up across
    // events. Three turns of 50 make 50, 100 and 150: the third sends one Up key and leaves 30 for
    // the next event.
    pendingDelta_ += delta;
    while (pendingDelta_ >= notch || pendingDelta_ <= -notch) {
        const bool up = pendingDelta_ > 0;
        // Takes one notch off towards zero, so the loop ends with less than a notch left in either
        // direction. A turn of -240 from zero gives two Down keys.
        pendingDelta_ += up ? -notch : notch;
        QKeyEvent key(QEvent::KeyPress, up ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        // The key goes to the view itself, which handles the arrow keys. sendEvent() returns only
        // after delivery, so the event may live on the stack.
        QCoreApplication::sendEvent(view_, &key);
    }
    return true;
}

// ---- Creation --------------------------------------------------------------------------------------

Tfmain::Tfmain(Session& session, WorkstationRegistry& registry, const Credentials& credentials,
               const MainWindowProviders& providers, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      registry_(registry),
      credentials_(credentials),
      ui_(std::make_unique<Ui::Tfmain>()),
      windows_(std::make_unique<WindowRegistry>()),
      host_(std::make_unique<WindowHost>(this)),
      ini_(std::make_unique<IniFile>(session.paths.iniFile())),
      statisticsRefresh_(std::make_unique<IndexStatisticsRefresh>()) {
    // Creates the widgets that ui_ points to, so it comes before everything below that uses them.
    ui_->setupUi(this);
    // Only the third part of the splitter, the case panel, takes up extra height; applyGeometry()
    // relies on this.
    ui_->cardIndexSplitter->setStretchFactor(2, 1);
    setWindowIcon(ProgramIcon());
    windows_->addRegistered();
    // Has to precede embedPanels(), which connects the card index to status panel 3.
    buildStatusBar();

    // Both timers are only prepared here. initialise() starts this one, and until then
    // retranslate() leaves the clock panels alone.
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(1000);
    connect(Timer1_, &QTimer::timeout, this, &Tfmain::Timer1Timer);
    Timer2_ = new QTimer(this);
    Timer2_->setObjectName(QStringLiteral("Timer2"));
    // A starting value only: setAutoRefresh() sets the real interval before it starts the timer.
    Timer2_->setInterval(60000);
    connect(Timer2_, &QTimer::timeout, this, &Tfmain::Timer2Timer);

    // The menu is built from its data, not from the .ui file (see MainMenu).
    menu_ = new MainMenu(session_, ui_->menubar, this);
    menu_->setCommandContext(this, this);
    // Panels come before the extensions, which may be placed in the card index's popup menus, and
    // before the searches by name and for grids below, which must find a provided panel's controls
    // and not those it replaced.
    embedPanels(providers);
    addExtensions(providers.extensions);
    menu_->bindButton(ui_->HelpBtn, Subsystem::Core);
    menu_->bindButton(ui_->AtentABtn, Subsystem::Core);
    menu_->bindButton(ui_->AtentNBtn, Subsystem::Core);
    ui_->AtentABtn->hide();  // until a login finds a message waiting
    for (const char* name : kCardIndexButtons) {
        // A card index need not have all of these buttons; a name that is not found is passed
        // over.
        if (auto* button = findChild<QPushButton*>(QLatin1String(name)))
            menu_->bindButton(button, Subsystem::Clients);
    }
    // Every grid of the window, its own or a panel's, moves its row by the wheel (not the headers).
    for (QAbstractItemView* grid : ui_->mainSplitter->findChildren<QAbstractItemView*>()) {
        // Table headers are item views too and would be found by the same search.
        if (!qobject_cast<QHeaderView*>(grid))
            RowPerNotchWheel::install(grid);
    }
    registerCommands();
    menu_->commands().addRegistered();

    // Also gives the extension buttons and actions their first caption; addExtensions() only
    // remembers the texts.
    retranslate();
    // Gives the window a usable layout even without an ini file; initialise() applies the stored
    // one when the file exists.
    applyGeometry(DefaultWindowGeometry());
    applyUserRights();
}

// Defined here because deleting what the unique_ptr members own needs the complete types, which
// the includes above supply.
Tfmain::~Tfmain() = default;

// Puts the provided appointment book and card index in the place of the window's own grids and
// hands both to MainWindowParts. A place without a provider keeps the form's grids and leaves its
// panel pointer null, which the rest of the class tests for. A provider that is registered must
// return a panel, since the result is used at once.
void Tfmain::embedPanels(const MainWindowProviders& providers) {
    CommandContext context{session_, this, *this};
    // A provided panel takes its place instead of the window's own grids.
    if (const auto it = providers.panels.find(MainPanel::Place::AppointmentBook);
        it != providers.panels.end()) {
        appointmentBook_ = it->second(context);
        setAside(ui_->OrderGrid);
        ui_->Panel14->layout()->addWidget(appointmentBook_);
        if (QWidget* part = appointmentBook_->topBarPart())
            ui_->OrderBar->layout()->addWidget(part);
    }
    if (const auto it = providers.panels.find(MainPanel::Place::CardIndex); it != providers.panels.end()) {
        cardIndex_ = it->second(context);
        // Position 1 of the main splitter is the card index. The replacement comes before
        // setAside() hides the old widget, because the new one inherits the visible state of the
        // widget it replaces.
        ui_->mainSplitter->replaceWidget(1, cardIndex_);
        setAside(ui_->cardIndexSplitter);
        cardIndex_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Status panel 3 belongs to the card index: it shows whatever selection text the panel
        // reports.
        connect(cardIndex_, &MainPanel::selectionTextChanged, statusPanels_[3], &QLabel::setText);
        ui_->mainSplitter->setStretchFactor(1, 1);
    }
    // Without a provider of its own, the message buttons are the window's two buttons.
    StartupProviders startup = providers.startup;
    // The default goes into the local copy, so the caller's providers stay as they were passed.
    if (!startup.updateAlertButtons)
        startup.updateAlertButtons = [this](Session& s) {
            UpdateAlertButtons(s, ui_->AtentABtn, ui_->AtentNBtn);
        };
    // Created last, because it takes the final panel pointers and the completed set of startup
    // functions.
    parts_ = std::make_unique<MainWindowParts>(startup, appointmentBook_, cardIndex_);
}

// Gives each extension a control, binds it to the menu's rules and registers its command under the
// same name. The place decides the control: a tool button in the top bar, or an action in a popup
// of the provided card index.
void Tfmain::addExtensions(const std::vector<MainWindowExtension>& extensions) {
    for (const MainWindowExtension& extension : extensions) {
        QObject* added = nullptr;
        if (extension.place == ExtensionPlace::TopBar) {
            auto* button = new QToolButton(ui_->TopPanel);
            button->setObjectName(extension.name);
            auto* bar = qobject_cast<QBoxLayout*>(ui_->TopPanel->layout());
            // Inserts just before the help button, so extensions appear in the order given: with A
            // and then B, the bar ends in A, B, HelpBtn.
            bar->insertWidget(bar->indexOf(ui_->HelpBtn), button);
            menu_->bindButton(button, extension.subsystem);
            added = button;
        } else if (QMenu* popup = cardIndex_ ? cardIndex_->extensionMenu(extension.place) : nullptr) {
            // An item the popup shows disabled until its subsystem is there is taken over.
            QAction* action = popup->findChild<QAction*>(extension.name, Qt::FindDirectChildrenOnly);
            // An action is reused only when the popup really shows it; being its child under the
            // right name is not enough. Otherwise a new one is appended, still without text.
            if (!action || !popup->actions().contains(action)) {
                action = popup->addAction(QString());
                action->setObjectName(extension.name);
            }
            menu_->bindAction(action, extension.subsystem);
            added = action;
        } else {
            // Reached for a place the card index has no popup for, and for every place but the top
            // bar when no card index is provided. The remaining extensions are still added.
            qWarning("The command %s has no place in the main window.", qPrintable(extension.name));
            continue;
        }
        if (!menu_->commands().add(extension.subsystem, extension.name, extension.command,
                                   extension.available))
            continue;
        // The caption is kept as source text beside its control, so that retranslate() can
        // translate it anew at each language switch. A command that add() refuses gets no entry.
        extensionCaptions_.emplace_back(added, extension.caption);
    }
}

// Answers false when no card index panel is provided; the window's own grids cannot be moved this
// way.
bool Tfmain::moveCardIndexTo(int ownerId, int patientId, int caseId) {
    return cardIndex_ && cardIndex_->moveTo(ownerId, patientId, caseId);
}

void Tfmain::setAside(QWidget* ownContent) {
    // Out of the window, so that nothing finds it by name; kept alive for retranslateUi.
    ownContent->hide();
    // Without a parent, no other widget deletes this one any more, so setAside_ has to keep hold
    // of it.
    ownContent->setParent(nullptr);
    setAside_.emplace_back(ownContent);
}

// The panels are addressed by number throughout the class: 0 date, 1 weekday, 2 time, 3 the card
// index's selection, 4 the user name or a passing status text, 5 the database. Changing the order
// means changing those uses too.
void Tfmain::buildStatusBar() {
    // Designer places no widgets in a status bar: its six panels and the gauge are added here. The
    // bar ignores their widths when the window is narrower (its size policy in the .ui file).
    QStatusBar* bar = statusBar();
    static const int widths[] = {70, 60, 60, 420, 200, 100};
    for (int i = 0; i < 6; ++i) {
        statusPanels_[i] = new QLabel(bar);
        statusPanels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        statusPanels_[i]->setMinimumWidth(widths[i]);
        // Only panel 3 stretches; the others stay near their minimum widths when the window grows.
        bar->addWidget(statusPanels_[i], i == 3 ? 1 : 0);
    }
    // The progress of some exports, shown over the status bar while they run.
    GaugeT_ = new QProgressBar(bar);
    GaugeT_->setObjectName(QStringLiteral("GaugeT"));
    GaugeT_->hide();
    // A permanent widget stands at the right end and is not covered by the bar's temporary
    // messages.
    bar->addPermanentWidget(GaugeT_);
}

// Connects command names to the window's methods and tells the menu where ticks and changing
// captions come from. The handlers keep pointers to this window and its session, so both have to
// exist for as long as a command can run.
void Tfmain::registerCommands() {
    MainMenu& m = *menu_;
    const auto core = Subsystem::Core;
    m.registerHandler(core, "Cesky", [] { SwitchLanguage(Language::Czech); });
    m.registerHandler(core, "English", [] { SwitchLanguage(Language::English); });
    m.registerHandler(core, "Konec", [this] { KonecClick(); });
    m.registerHandler(core, "RefreshKaret", [this] { RefreshKaretClick(); });
    m.registerHandler(core, "RefreshObjednavek", [this] { RefreshObjednavekClick(); });
    m.registerHandler(core, "RefreshObou", [this] { RefreshObouClick(); });
    m.registerHandler(core, "AutoRefresh", [this] { AutoRefreshClick(); });
    m.registerHandler(core, "VynulovatZamky", [this] { VynulovatZamkyClick(); });
    m.registerHandler(core, "ConnectUsersLog", [this] { ConnectUsersLogClick(); });
    // The two items differ only in how the folder is asked for: false lets the user type it, true
    // opens a file dialog.
    m.registerHandler(core, "ZmenaDB1", [this] { ZmenaDBClick(false); });
    m.registerHandler(core, "ZmenaDB2", [this] { ZmenaDBClick(true); });
    m.registerHandler(core, "Obsah", [this] { ObsahClick(); });
    m.registerHandler(core, "Metodika", [this] { MetodikaClick(); });
    m.registerHandler(core, "Inventarizace", [this] { InventarizaceClick(); });
    m.registerHandler(core, "HelpBtn", [this] { HelpBtnClick(); });
    m.registerHandler(core, "SpoolDirectory", [this] { ChooseSpoolDirectory(session_); });
    // A wizard that is not installed (none is, outside Windows) leaves its item disabled.
    for (const auto& wizard : kWizards) {
        // The path is fixed at registration, but the second function looks for the file each time
        // it is called, so it answers for the disk as it is then.
        const QString program = session_.paths.file(QLatin1String(wizard[1]));
        m.registerHandler(
            core, QLatin1String(wizard[0]), [this, program] { StartProgram(session_, program, {}); },
            [program] { return QFileInfo(program).isFile(); });
    }

    // Items whose tick or caption shows a workstation value (read from Karmo.ini at creation).
    WorkstationSettings& w = session_.Workstation;
    // These functions read the session when the menu calls them. Code that changes such a value
    // therefore has to refresh the menu, as setAutoRefresh() does.
    m.setCheckSource("AutoRefresh", [&w] { return w.AutoRefreshSeconds > 0; });
    m.setCaptionSource("AutoRefresh", [&w] {
        return w.AutoRefreshSeconds > 0 ? tr("Autorefresh zapnut (%1 sec)").arg(w.AutoRefreshSeconds)
                                        : tr("Autorefresh vypnut");
    });
    m.setCaptionSource("AktualniSklad", [this] { return CurrentStoreCaption(session_.CurrentStoreTable); });
    static const char* const stores[][2] = {{"Sklad0", "sklad"},
                                            {"Sklad1", "sklad1"},
                                            {"Sklad2", "sklad2"},
                                            {"Sklad3", "sklad3"},
                                            {"SkladP", "skladp"}};
    for (const auto& store : stores) {
        const QString table = QLatin1String(store[1]);
        // The whole table name is compared, so "sklad1" ticks Sklad1 and not Sklad, whose name it
        // begins with.
        m.setCheckSource(QLatin1String(store[0]),
                         [this, table] { return session_.CurrentStoreTable == table; });
    }
}

// Brings the window from built to ready for use, and returns false when the program should end:
// after a failed update script or when the session asks for termination. The order matters:
// settings come before the values taken from them, the connection before the update script, and
// the script before the rights and alerts of afterLogin().
bool Tfmain::initialise() {
    ReadWorkstationSettings(*ini_, session_);
    // Without an ini file the default layout from the constructor stays.
    if (ini_->exists())
        readIniLayout();
    setAutoRefresh(session_.Workstation.AutoRefreshSeconds);
    session_.RfidChipBuffer.clear();

    // Fills the clock panels now; the timer's first tick comes only a second later.
    Timer1Timer();
    Timer1_->start();
    // Kept as text with two-digit day and month, for example 05.03.2024.
    session_.CalendarDate = session_.clock.today().toString(QStringLiteral("dd.MM.yyyy"));
    session_.ReportImprint = tr("Vytištěno programem KARMO-office ver. 5.0");

    // Before the connection: a server that refuses the login then has its reason already said.
    ReportCredentialsAtStart(credentials_, session_.ui);
    const QString dataFolder = DataFolderFor(session_, registry_);
    const DatabaseLogin login = DatabaseLoginFor(registry_, credentials_);
    const DatabaseLocation location = DatabaseLocation::fromDataFolder(dataFolder);
    statusPanels_[5]->setText(QStringLiteral("DB: ") + location.displayName());
    // Only an embedded database is a file this machine can look for; with a server location a
    // missing file proves nothing. The offer comes before the connection, so that a database
    // created now is the one opened.
    if (location.embedded() && !QFile::exists(location.file))
        OfferNewDatabase(session_, dataFolder, login);
    ConnectDatabase(session_, dataFolder, login);
    // One workstation of the practice counts the index statistics once a week, in the background.
    statisticsRefresh_->startWhenDue(session_.db, dataFolder, login, session_.clock.now());

    if (RunPendingUpdateScript(session_) == UpdateScriptResult::Failed)
        return false;
    afterLogin();
    return !session_.TerminationRequested;
}

void Tfmain::readIniLayout() {
    // A stored text that cannot be parsed counts as none, and the default layout is used.
    applyGeometry(
        ParseWindowGeometry(ini_->readString("global", "window")).value_or(DefaultWindowGeometry()));
}

// The counterpart of geometryText(): the values it stores are put back here in the same roles.
void Tfmain::applyGeometry(const WindowGeometry& g) {
    resize(g.width, g.height);
    move(g.left, g.top);
    ui_->Panel14->resize(g.panel14Width, ui_->Panel14->height());
    // The card index gets what the appointment side leaves: width 1000 with panel14Width 300 gives
    // 300 and 700. If the stored panel is wider than the window, the second size is 0 and not
    // negative.
    ui_->mainSplitter->setSizes({g.panel14Width, qMax(0, g.width - g.panel14Width)});
    // The owner and patient panels keep the heights given and the case panel takes whatever the
    // window leaves (it alone stretches), so the layout comes back as it was stored whatever height
    // the splitter turns out to have once shown; the case panel's value here is only a start.
    const int rest = qMax(1, g.height - g.panel4Height - g.panel5Height);
    // The layout goes to the card index in use; the form's own splitter is out of the window once
    // a panel is provided.
    if (cardIndex_)
        cardIndex_->setPartSizes({g.panel4Height, g.panel5Height, rest});
    else
        ui_->cardIndexSplitter->setSizes({g.panel4Height, g.panel5Height, rest});
}

// Describes the current layout as text for the ini file, which closeEvent() hands to the closing
// sequence. Only the first two card index heights are stored, since the third is worked out again
// on reading.
QString Tfmain::geometryText() const {
    const QList<int> main = ui_->mainSplitter->sizes();
    const QList<int> card = cardIndex_ ? cardIndex_->partSizes() : ui_->cardIndexSplitter->sizes();
    // value() gives 0 for a size that is missing from the list, where an index would go out of
    // range.
    const int panel14 = main.value(0), panel4 = card.value(0), panel5 = card.value(1);
    if (isMaximized()) {
        // A maximised window is stored with the size of its screen and without a position; its
        // inner panel sizes are kept as they are.
        const QSize screen = this->screen() ? this->screen()->size() : size();
        return FormatMaximisedWindowGeometry(screen.width(), screen.height(), panel14, panel4, panel5);
    }
    return FormatWindowGeometry({width(), height(), panel14, panel4, panel5, x(), y()});
}

// ---- Login, rights, language ---------------------------------------------------------------------

void Tfmain::afterLogin() {
    // Called after a login, a restart, a database change and each show, so it has to be harmless
    // when repeated. It also runs with nobody logged in: the name panel is then emptied and the
    // alert buttons are not updated.
    applyUserRights();
    showUserPanel();
    if (session_.LoggedIn)
        parts_->updateAlertButtons(session_);
}

// The menu goes first, because it sets its items and the buttons bound to it; the loop covers only
// controls the menu does not know.
void Tfmain::applyUserRights() {
    menu_->applyUserRights();
    // Controls that other parts place in the window (the card index's "Nový" buttons and popups,
    // the appointment menu button) follow the same rules once they exist.
    const RightsContext context = RightsContext::of(session_);
    for (const QString& name : RightsControlledControls()) {
        if (menu_->contains(name))
            continue;  // a bound button: the menu has set it
        // A control that is not in the window now is passed over, so one added later needs this
        // method to run again.
        if (QWidget* control = findChild<QWidget*>(name))
            control->setEnabled(UserRightsAccess(name, context).enabled);
    }
}

void Tfmain::showUserPanel() {
    statusPanels_[4]->setText(session_.LoggedIn ? session_.CurrentUser.UserName : QString());
}

bool Tfmain::runCommand(const QString& name) {
    return menu_->run(name);
}

bool Tfmain::mayRunCommand(const QString& name) {
    return menu_->mayRun(name);
}

void Tfmain::storePanelLayouts() {
    parts_->storeLayouts(*ini_);
}

// Starts the session again on the open connection, connecting first only when there is none. The
// database panel and afterLogin() come last, so that they show the state after the restart.
void Tfmain::restartSession() {
    if (!session_.db.isOpen())
        ConnectDatabase(session_, DataFolderFor(session_, registry_),
                        DatabaseLoginFor(registry_, credentials_));
    if (RestartSession(session_, *parts_) == FirstShowResult::Terminated)
        session_.ui.terminateApplication();
    statusPanels_[5]->setText(QStringLiteral("DB: ") + session_.db.location().displayName());
    afterLogin();
}

// The search is by name, so it finds the grid of whichever card index is in the window; the result
// is null when that one has no DBGrid1.
QTableView* Tfmain::ownerGrid() const {
    return findChild<QTableView*>(QStringLiteral("DBGrid1"));
}

void Tfmain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

// Writes every text anew after a language switch. The form's texts come first, because
// retranslateUi() would overwrite what the menu and the extensions set afterwards.
void Tfmain::retranslate() {
    ui_->retranslateUi(this);
    if (!menu_)
        return;  // still being created
    menu_->retranslate();
    for (const auto& [added, caption] : extensionCaptions_) {
        const QString text = QCoreApplication::translate("karmo::Tfmain", caption);
        // An extension's control is either a button or an action, and the two share no common
        // setText().
        if (auto* button = qobject_cast<QAbstractButton*>(added))
            button->setText(text);
        else if (auto* action = qobject_cast<QAction*>(added))
            action->setText(text);
    }
    // The weekday name is translated too. Before initialise() has started the clock, there is
    // nothing to rewrite.
    if (Timer1_->isActive())
        Timer1Timer();
}

// ---- Timers and refresh --------------------------------------------------------------------------

void Tfmain::Timer1Timer() {
    // The clock is read once for all three panels, so date, weekday and time agree even at
    // midnight.
    const QDateTime now = session_.clock.now();
    statusPanels_[2]->setText(now.time().toString(QStringLiteral("H:mm:ss")));
    statusPanels_[0]->setText(now.date().toString(QStringLiteral("d.M.yyyy")));
    statusPanels_[1]->setText(weekdayName(now.date()));
}

void Tfmain::Timer2Timer() {
    // The window is also inactive while the user works in another program. A skipped tick is not
    // made up for; the lists wait for the next one.
    if (!isActiveWindow())
        return;  // never re-read lists under an open dialog
    RefreshObouClick();
}

void Tfmain::RefreshKaretClick() {
    session_.ui.setBusy(true);
    parts_->refreshCardIndex();
    session_.ui.setBusy(false);
}

void Tfmain::RefreshObjednavekClick() {
    session_.ui.setBusy(true);
    parts_->refreshAppointments();
    session_.ui.setBusy(false);
}

void Tfmain::RefreshObouClick() {
    session_.ui.setBusy(true);
    // The automatic refresh comes here as well, from Timer2Timer().
    parts_->refreshAll(session_);
    session_.ui.setBusy(false);
}

void Tfmain::showStatusText(const QString& text) {
    // The text borrows the user name's panel: an empty text puts the name back, or clears the
    // panel when nobody is logged in.
    statusPanels_[4]->setText(text.isEmpty() && session_.LoggedIn ? session_.CurrentUser.UserName : text);
    // Painted at once, because a caller busy with long work does not return to the event loop that
    // would otherwise paint it.
    statusPanels_[4]->repaint();
}

void Tfmain::showGauge(int percent) {
    // A negative percentage hides the gauge; 0 shows it empty.
    GaugeT_->setVisible(percent >= 0);
    GaugeT_->setValue(qMax(0, percent));
    GaugeT_->repaint();
}

// Puts an interval into effect for the session, the timer and the menu. It does not write the ini
// file, since initialise() passes in the value just read from there.
void Tfmain::setAutoRefresh(int seconds) {
    session_.Workstation.AutoRefreshSeconds = qMax(0, seconds);
    if (seconds > 0) {
        // The timer counts in milliseconds: 30 seconds become 30000.
        Timer2_->setInterval(seconds * 1000);
        Timer2_->start();
    } else {
        Timer2_->stop();
    }
    // Makes the menu read the tick and the caption of AutoRefresh again.
    menu_->refresh();
}

void Tfmain::AutoRefreshClick() {
    // The item is a toggle: when the refresh is already on, no question is asked and this zero
    // turns it off.
    int seconds = 0;
    // Turning it on asks for the interval; anything but a confirmed positive number leaves it off.
    if (session_.Workstation.AutoRefreshSeconds <= 0 &&
        !AskInteger(session_, tr("Aktualizační interval"), tr("Zadejte interval v sekundách větší než nula"),
                    seconds))
        seconds = 0;
    // Stored here so that the choice, including off, is still there at the next start.
    ini_->writeInteger("settings", "autorefresh", seconds);
    setAutoRefresh(seconds);
}

// ---- LAN commands -------------------------------------------------------------------------------

void Tfmain::VynulovatZamkyClick() {
    if (ResetVisitLocks(session_.db)) {
        session_.ui.message(Severity::Information,
                            tr("Zámky byly vynulovány.") + QStringLiteral("\r\n") +
                                tr("Zavřete karty případu na všech běžících klientech v síti."));
    } else {
        session_.ui.message(Severity::Error, tr("Zámky se nepodařilo vynulovat."));
    }
}

void Tfmain::ConnectUsersLogClick() {
    session_.ui.setBusy(true);
    const auto connections = OpenConnections(session_.db);
    session_.ui.setBusy(false);
    // Without a list there is nothing to show; the busy state has already been ended above.
    if (!connections)
        return;
    const QString lineEnd = QStringLiteral("\r\n");
    // The heading is aligned with spaces, so its translation has to keep the columns at the same
    // positions.
    const QString text = tr("Uživatel                      počítač          připojen") + lineEnd +
                         QString(66, QLatin1Char('-')) + lineEnd + OpenConnectionLines(*connections, lineEnd);
    ShowFormMessage(session_.ui, tr("Seznam aktivních uživatelů"), text, 10, 540);
}

// Asks for the new database folder by typing or browsing, starting from the proposed one.
// Cancelling either question returns before anything has changed.
void Tfmain::ZmenaDBClick(bool browse) {
    const QString proposed = ProposedDatabaseFolder(session_, registry_);
    QString folder;
    if (browse) {
        const QString start = proposed.isEmpty() ? session_.paths.dataFolder() : proposed;
        auto file = session_.ui.openFileName(tr("Změna databáze"), start, QStringLiteral("karmo.gdb"),
                                             tr("Soubor karmo.gdb (karmo.gdb);;Všechny soubory (*)"));
        if (!file)
            return;
        // Only the folder of the chosen file counts, with a slash at its end:
        // /data/praxe/karmo.gdb gives /data/praxe/. A typed path is passed on unchanged.
        folder = QFileInfo(*file).absolutePath() + QLatin1Char('/');
    } else {
        auto typed = session_.ui.inputText(tr("Místo připojení databáze"), tr("Cesta k databázi:"), proposed);
        if (!typed)
            return;
        folder = *typed;
    }
    changeDatabaseTo(folder);
}

void Tfmain::changeDatabaseTo(const QString& folder) {
    ChangeDatabase(session_, *parts_, registry_, credentials_, folder);
    // Shows the location the database object reports after the change, not the folder that was
    // asked for.
    statusPanels_[5]->setText(QStringLiteral("DB: ") + session_.db.location().displayName());
    afterLogin();
}

// ---- Help ----------------------------------------------------------------------------------------

void Tfmain::showHelp(int context) {
    ShowHelp(session_, context);
}

void Tfmain::ObsahClick() {
    showHelp(0);
}
void Tfmain::MetodikaClick() {
    showHelp(1);
}
void Tfmain::InventarizaceClick() {
    showHelp(93);
}
void Tfmain::HelpBtnClick() {
    showHelp(2);
}

// ---- Show and close ------------------------------------------------------------------------------

void Tfmain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored, and must not start the session again.
    if (event->spontaneous())
        return;
    // Remembered beforehand, because ShowMainWindow() receives firstShow_ and may clear it; the
    // comparison below tells whether this call completed the first show.
    const bool wasFirst = firstShow_;
    ShowMainWindow(session_, *parts_, firstShow_);
    if (wasFirst && !firstShow_)
        fitToScreen();
    afterLogin();
}

// Shrinks a window that is larger than the free area of its screen, each direction by itself. With
// 1280 x 984 free, a window of 1400 x 900 moves to the left edge and becomes 1280 wide, but keeps
// its height and top.
void Tfmain::fitToScreen() {
    if (!screen())
        return;
    const QRect available = screen()->availableGeometry();
    QRect frame = geometry();
    // setLeft() moves only the left edge and so changes the width; the width therefore has to be
    // set after it. The same holds for top and height.
    if (available.width() < frame.width())
        frame.setLeft(available.left()), frame.setWidth(available.width());
    if (available.height() < frame.height())
        frame.setTop(available.top()), frame.setHeight(available.height());
    setGeometry(frame);
    // Maximised only when both directions match the free area exactly.
    if (frame.size() == available.size())
        showMaximized();
}

void Tfmain::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        // Set before the closing sequence, so that another close event, even one arriving while
        // the sequence runs, does not start it again.
        closing_ = true;
        // The layout is read here, while the window still has its final size and position.
        CloseMainWindow(session_, *parts_, *ini_, geometryText());
    }
    // Closing is never refused at this point; quit() then ends the event loop even if other
    // windows are still open.
    event->accept();
    QCoreApplication::quit();
}

void Tfmain::KonecClick() {
    // Goes through close() instead of quitting directly, so that closeEvent() runs the closing
    // sequence and stores the layout.
    close();
}

}  // namespace karmo
