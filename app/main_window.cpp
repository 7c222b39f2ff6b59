#include "app/main_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/language.h"
#include "app/menu_tree.h"
#include "app/new_database_dialog.h"
#include "app/startup.h"
#include "core/base/clock.h"
#include "core/settings/credentials.h"
#include "core/db/database.h"
#include "core/base/help.h"
#include "core/settings/ini_file.h"
#include "core/dialogs/input_dialogs.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/routines/routines.h"
#include "core/base/session.h"
#include "core/routines/store_tables.h"
#include "core/users/user_rights.h"
#include "core/settings/window_layout_text.h"
#include "core/settings/workstation_registry.h"
#include "core/settings/workstation_settings.h"

namespace karmo {

namespace {

QString weekdayName(const QDate& date) {
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("karmo::Tfmain", "Pondělí"), QT_TRANSLATE_NOOP("karmo::Tfmain", "Úterý"),
        QT_TRANSLATE_NOOP("karmo::Tfmain", "Středa"),  QT_TRANSLATE_NOOP("karmo::Tfmain", "Čtvrtek"),
        QT_TRANSLATE_NOOP("karmo::Tfmain", "Pátek"),   QT_TRANSLATE_NOOP("karmo::Tfmain", "Sobota"),
        QT_TRANSLATE_NOOP("karmo::Tfmain", "Neděle")};
    return QCoreApplication::translate("karmo::Tfmain", names[date.dayOfWeek() - 1]);
}

QWidget* namedPanel(const char* name, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

// A grid of the main window: whole rows, read only; its queries come from the parts that fill it.
QTableView* namedGrid(const char* name, QWidget* panel) {
    auto* grid = new QTableView(panel);
    grid->setObjectName(QLatin1String(name));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    RowPerNotchWheel::install(grid);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    return grid;
}

QPushButton* namedButton(const char* name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

// ---- Mouse wheel ---------------------------------------------------------------------------------

RowPerNotchWheel::RowPerNotchWheel(QAbstractItemView* view) : QObject(view), view_(view) {}

void RowPerNotchWheel::install(QAbstractItemView* view) {
    view->viewport()->installEventFilter(new RowPerNotchWheel(view));
}

bool RowPerNotchWheel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    if (delta == 0)
        return false;  // a sideways turn scrolls as usual
    constexpr int notch = QWheelEvent::DefaultDeltasPerStep;
    pendingDelta_ += delta;
    while (pendingDelta_ >= notch || pendingDelta_ <= -notch) {
        const bool up = pendingDelta_ > 0;
        pendingDelta_ += up ? -notch : notch;
        QKeyEvent key(QEvent::KeyPress, up ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(view_, &key);
    }
    return true;
}

// ---- Creation --------------------------------------------------------------------------------------

Tfmain::Tfmain(Session& session, StartupPeers& peers, WorkstationRegistry& registry,
               const Credentials& credentials, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      peers_(peers),
      registry_(registry),
      credentials_(credentials),
      ini_(std::make_unique<IniFile>(session.paths.iniFile())) {
    setObjectName(QStringLiteral("fmain"));
    buildLayout();
    buildStatusBar();

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(1000);
    connect(Timer1_, &QTimer::timeout, this, &Tfmain::Timer1Timer);
    Timer2_ = new QTimer(this);
    Timer2_->setObjectName(QStringLiteral("Timer2"));
    Timer2_->setInterval(60000);
    connect(Timer2_, &QTimer::timeout, this, &Tfmain::Timer2Timer);

    menu_ = new MainMenu(session_, menuBar(), this);
    menu_->bindButton(HelpBtn_, Subsystem::Core);
    for (QPushButton* button : {NovyPripBtn_, NavstevaBtn_, KartaPripBtn_, NovaStZakBtn_})
        menu_->bindButton(button, Subsystem::Clients);
    registerCommands();
    for (MenuCommandRegistrar::Function registerSubsystem : MenuCommandRegistrar::all())
        registerSubsystem(*this);

    retranslate();
    applyGeometry(DefaultWindowGeometry());
    applyUserRights();
}

Tfmain::~Tfmain() = default;

void Tfmain::buildLayout() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    // The top bar: the appointment book's day navigation, the card index's title, the help.
    QWidget* top = namedPanel("TopPanel", central);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(2, 2, 2, 2);
    OrderBar_ = namedPanel("OrderBar", top);
    auto* orderBarLayout = new QHBoxLayout(OrderBar_);
    orderBarLayout->setContentsMargins(0, 0, 0, 0);
    LKartoteka_ = new QLabel(top);
    LKartoteka_->setObjectName(QStringLiteral("LKartoteka"));
    HelpBtn_ = new QToolButton(top);
    HelpBtn_->setObjectName(QStringLiteral("HelpBtn"));
    topLayout->addWidget(OrderBar_);
    topLayout->addWidget(LKartoteka_, 1, Qt::AlignCenter);
    topLayout->addWidget(HelpBtn_);
    layout->addWidget(top);

    // The appointment book on the left, the card index of owners, patients and cases on the right.
    mainSplitter_ = new QSplitter(Qt::Horizontal, central);
    Panel14_ = namedPanel("Panel14", mainSplitter_);
    OrderGrid_ = namedGrid("OrderGrid", Panel14_);
    cardIndexSplitter_ = new QSplitter(Qt::Vertical, mainSplitter_);
    Panel4_ = namedPanel("Panel4", cardIndexSplitter_);
    DBGrid1_ = namedGrid("DBGrid1", Panel4_);
    Panel5_ = namedPanel("Panel5", cardIndexSplitter_);
    DBGrid2_ = namedGrid("DBGrid2", Panel5_);
    QWidget* casePanel = namedPanel("CasePanel", cardIndexSplitter_);
    DBGrid3_ = namedGrid("DBGrid3", casePanel);
    auto* buttons = new QHBoxLayout;
    NovyPripBtn_ = namedButton("NovyPripBtn", casePanel);
    NavstevaBtn_ = namedButton("NavstevaBtn", casePanel);
    KartaPripBtn_ = namedButton("KartaPripBtn", casePanel);
    NovaStZakBtn_ = namedButton("NovaStZakBtn", casePanel);
    for (QPushButton* button : {NovyPripBtn_, NavstevaBtn_, KartaPripBtn_, NovaStZakBtn_})
        buttons->addWidget(button);
    buttons->addStretch();
    static_cast<QVBoxLayout*>(casePanel->layout())->addLayout(buttons);
    mainSplitter_->addWidget(Panel14_);
    mainSplitter_->addWidget(cardIndexSplitter_);
    mainSplitter_->setStretchFactor(1, 1);
    layout->addWidget(mainSplitter_, 1);
    setCentralWidget(central);
}

void Tfmain::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("Main_StatusBar"));
    static const int widths[] = {70, 60, 60, 420, 200, 100};
    for (int i = 0; i < 6; ++i) {
        statusPanels_[i] = new QLabel(bar);
        statusPanels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        statusPanels_[i]->setMinimumWidth(widths[i]);
        bar->addWidget(statusPanels_[i], i == 3 ? 1 : 0);
    }
    // The progress of some exports, shown over the status bar while they run.
    GaugeT_ = new QProgressBar(bar);
    GaugeT_->setObjectName(QStringLiteral("GaugeT"));
    GaugeT_->hide();
    bar->addPermanentWidget(GaugeT_);
}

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
    m.registerHandler(core, "ZmenaDB1", [this] { ZmenaDBClick(false); });
    m.registerHandler(core, "ZmenaDB2", [this] { ZmenaDBClick(true); });
    m.registerHandler(core, "Obsah", [this] { ObsahClick(); });
    m.registerHandler(core, "Metodika", [this] { MetodikaClick(); });
    m.registerHandler(core, "Inventarizace", [this] { InventarizaceClick(); });
    m.registerHandler(core, "HelpBtn", [this] { HelpBtnClick(); });

    // Items whose tick or caption shows a workstation value (read from Karmo.ini at creation).
    WorkstationSettings& w = session_.Workstation;
    m.setCheckSource("AutoRefresh", [&w] { return w.AutoRefreshSeconds > 0; });
    m.setCaptionSource("AutoRefresh", [&w] {
        return w.AutoRefreshSeconds > 0 ? tr("Autorefresh zapnut (%1 sec)").arg(w.AutoRefreshSeconds)
                                        : tr("Autorefresh vypnut");
    });
    m.setCheckSource("TiskTiraz", [&w] { return w.PrintImprintOnReceipt; });
    m.setCheckSource("VyzvaArchivace", [&w] { return w.ArchiveReminder; });
    m.setCaptionSource("AktualniSklad", [this] { return CurrentStoreCaption(session_.CurrentStoreTable); });
    static const char* const stores[][2] = {{"Sklad0", "sklad"},
                                            {"Sklad1", "sklad1"},
                                            {"Sklad2", "sklad2"},
                                            {"Sklad3", "sklad3"},
                                            {"SkladP", "skladp"}};
    for (const auto& store : stores) {
        const QString table = QLatin1String(store[1]);
        m.setCheckSource(QLatin1String(store[0]),
                         [this, table] { return session_.CurrentStoreTable == table; });
    }
}

bool Tfmain::initialise() {
    ReadWorkstationSettings(*ini_, session_);
    if (ini_->exists())
        readIniLayout();
    setAutoRefresh(session_.Workstation.AutoRefreshSeconds);
    session_.RfidChipBuffer.clear();

    Timer1Timer();
    Timer1_->start();
    session_.CalendarDate = session_.clock.today().toString(QStringLiteral("dd.MM.yyyy"));
    session_.ReportImprint = tr("Vytištěno programem KARMO-office ver. 5.0");

    const QString dataFolder = DataFolderFor(session_, registry_);
    const DatabaseLogin login = DatabaseLoginFor(registry_, credentials_);
    const DatabaseLocation location = DatabaseLocation::fromDataFolder(dataFolder);
    statusPanels_[5]->setText(QStringLiteral("DB: ") + location.displayName());
    if (location.embedded() && !QFile::exists(location.file))
        OfferNewDatabase(session_, dataFolder, login);
    ConnectDatabase(session_, dataFolder, login);

    if (RunPendingUpdateScript(session_) == UpdateScriptResult::Failed)
        return false;
    afterLogin();
    return !session_.TerminationRequested;
}

void Tfmain::readIniLayout() {
    applyGeometry(
        ParseWindowGeometry(ini_->readString("global", "window")).value_or(DefaultWindowGeometry()));
}

void Tfmain::applyGeometry(const WindowGeometry& g) {
    resize(g.width, g.height);
    move(g.left, g.top);
    Panel14_->resize(g.panel14Width, Panel14_->height());
    mainSplitter_->setSizes({g.panel14Width, qMax(0, g.width - g.panel14Width)});
    const int rest = qMax(0, g.height - g.panel4Height - g.panel5Height - 80);
    cardIndexSplitter_->setSizes({g.panel4Height, g.panel5Height, rest});
}

QString Tfmain::geometryText() const {
    const QList<int> main = mainSplitter_->sizes();
    const QList<int> card = cardIndexSplitter_->sizes();
    const int panel14 = main.value(0), panel4 = card.value(0), panel5 = card.value(1);
    if (isMaximized()) {
        const QSize screen = this->screen() ? this->screen()->size() : size();
        return FormatMaximisedWindowGeometry(screen.width(), screen.height(), panel14, panel4, panel5);
    }
    return FormatWindowGeometry({width(), height(), panel14, panel4, panel5, x(), y()});
}

// ---- Login, rights, language ---------------------------------------------------------------------

void Tfmain::afterLogin() {
    applyUserRights();
    showUserPanel();
}

void Tfmain::applyUserRights() {
    menu_->applyUserRights();
    // Controls that other parts place in the window (the card index's "Nový" buttons and popups,
    // the appointment menu button) follow the same rules once they exist.
    const RightsContext context = RightsContext::of(session_);
    for (const QString& name : RightsControlledControls()) {
        if (menu_->contains(name))
            continue;  // a bound button: the menu has set it
        if (QWidget* control = findChild<QWidget*>(name))
            control->setEnabled(UserRightsAccess(name, context).enabled);
    }
}

void Tfmain::showUserPanel() {
    statusPanels_[4]->setText(session_.LoggedIn ? session_.CurrentUser.UserName : QString());
}

void Tfmain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

void Tfmain::retranslate() {
    setWindowTitle(tr("KARMO office - program pro veterinární ordinaci"));
    menu_->retranslate();
    LKartoteka_->setText(tr("Kartotéka"));
    HelpBtn_->setText(QStringLiteral("?"));
    NovyPripBtn_->setText(tr("Nový případ"));
    NavstevaBtn_->setText(tr("Nová návštěva"));
    KartaPripBtn_->setText(tr("Karta případu"));
    NovaStZakBtn_->setText(tr("Nová st.zak."));
    if (Timer1_->isActive())
        Timer1Timer();
}

// ---- Timers and refresh --------------------------------------------------------------------------

void Tfmain::Timer1Timer() {
    const QDateTime now = session_.clock.now();
    statusPanels_[2]->setText(now.time().toString(QStringLiteral("H:mm:ss")));
    statusPanels_[0]->setText(now.date().toString(QStringLiteral("d.M.yyyy")));
    statusPanels_[1]->setText(weekdayName(now.date()));
}

void Tfmain::Timer2Timer() {
    if (!isActiveWindow())
        return;  // never re-read lists under an open dialog
    RefreshObouClick();
}

void Tfmain::RefreshKaretClick() {
    session_.ui.setBusy(true);
    peers_.refreshCardIndex(session_);
    session_.ui.setBusy(false);
}

void Tfmain::RefreshObjednavekClick() {
    session_.ui.setBusy(true);
    peers_.refreshAppointments(session_);
    session_.ui.setBusy(false);
}

void Tfmain::RefreshObouClick() {
    session_.ui.setBusy(true);
    peers_.refreshAll(session_);
    session_.ui.setBusy(false);
}

void Tfmain::setAutoRefresh(int seconds) {
    session_.Workstation.AutoRefreshSeconds = qMax(0, seconds);
    if (seconds > 0) {
        Timer2_->setInterval(seconds * 1000);
        Timer2_->start();
    } else {
        Timer2_->stop();
    }
    menu_->refresh();
}

void Tfmain::AutoRefreshClick() {
    int seconds = 0;
    // Turning it on asks for the interval; anything but a confirmed positive number leaves it off.
    if (session_.Workstation.AutoRefreshSeconds <= 0 &&
        !AskInteger(session_, tr("Aktualizační interval"), tr("Zadejte interval v sekundách větší než nula"),
                    seconds))
        seconds = 0;
    if (ini_->exists())
        ini_->writeInteger("settings", "autorefresh", seconds);
    setAutoRefresh(seconds);
}

// ---- LAN commands -------------------------------------------------------------------------------

void Tfmain::VynulovatZamkyClick() {
    QString error;
    if (session_.db.executeQuietly(Sql("DELETE FROM ZamkyPr"), &error)) {
        session_.ui.message(Severity::Information,
                            tr("Zámky byly vynulovány.") + QStringLiteral("\r\n") +
                                tr("Zavřete karty případu na všech běžících klientech v síti."));
    } else {
        session_.ui.message(Severity::Error, tr("Zámky se nepodařilo vynulovat."));
    }
}

void Tfmain::ConnectUsersLogClick() {
    session_.ui.setBusy(true);
    const auto rows =
        session_.db.select(Sql("SELECT username, ipaddress, starttime FROM ConnectLogs WHERE stoptime IS "
                               "NULL ORDER BY starttime, id"));
    session_.ui.setBusy(false);
    if (!rows)
        return;
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = tr("Uživatel                      počítač          připojen") + lineEnd +
                   QString(66, QLatin1Char('-')) + lineEnd;
    for (const Row& row : *rows) {
        const QString started =
            row.value("starttime").toDateTime().toString(QStringLiteral("d.M.yyyy H:mm:ss"));
        text += PadRight(row.value("username").toString(), 28, QLatin1Char(' ')) + QStringLiteral("  ") +
                PadRight(row.value("ipaddress").toString(), 15, QLatin1Char(' ')) + QStringLiteral("  ") +
                PadRight(started, 20, QLatin1Char(' ')) + lineEnd;
    }
    ShowFormMessage(session_.ui, tr("Seznam aktivních uživatelů"), text, 10, 540);
}

void Tfmain::ZmenaDBClick(bool browse) {
    const QString proposed = ProposedDatabaseFolder(session_, registry_);
    QString folder;
    if (browse) {
        const QString start = proposed.isEmpty() ? session_.paths.dataFolder() : proposed;
        auto file = session_.ui.openFileName(tr("Změna databáze"), start, QStringLiteral("karmo.gdb"),
                                             tr("Soubor karmo.gdb (karmo.gdb);;Všechny soubory (*)"));
        if (!file)
            return;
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
    ChangeDatabase(session_, peers_, registry_, credentials_, folder);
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
    if (event->spontaneous())
        return;
    const bool wasFirst = firstShow_;
    ShowMainWindow(session_, peers_, firstShow_);
    if (wasFirst && !firstShow_)
        fitToScreen();
    afterLogin();
}

void Tfmain::fitToScreen() {
    if (!screen())
        return;
    const QRect available = screen()->availableGeometry();
    QRect frame = geometry();
    if (available.width() < frame.width())
        frame.setLeft(available.left()), frame.setWidth(available.width());
    if (available.height() < frame.height())
        frame.setTop(available.top()), frame.setHeight(available.height());
    setGeometry(frame);
    if (frame.size() == available.size())
        showMaximized();
}

void Tfmain::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        closing_ = true;
        CloseMainWindow(session_, peers_, *ini_, geometryText());
    }
    event->accept();
    QCoreApplication::quit();
}

void Tfmain::KonecClick() {
    close();
}

}  // namespace karmo
