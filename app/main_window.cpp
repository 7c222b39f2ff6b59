#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/new_database_dialog.h"
#include "app/startup.h"
#include "core/clock.h"
#include "core/credentials.h"
#include "core/database.h"
#include "core/ini_file.h"
#include "core/interaction.h"
#include "core/paths.h"
#include "core/session.h"
#include "core/window_layout_text.h"
#include "core/workstation_registry.h"
#include "core/workstation_settings.h"

namespace karmo {

namespace {

QString weekdayName(const QDate& date) {
    static const char* const names[] = {"Pondělí", "Úterý", "Středa", "Čtvrtek", "Pátek", "Sobota", "Neděle"};
    return QCoreApplication::translate("Tfmain", names[date.dayOfWeek() - 1]);
}

QWidget* namedPanel(const char* name, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

}  // namespace

Tfmain::Tfmain(Session& session, StartupPeers& peers, WorkstationRegistry& registry,
               const Credentials& credentials, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      peers_(peers),
      registry_(registry),
      credentials_(credentials),
      ini_(std::make_unique<IniFile>(session.paths.iniFile())) {
    setObjectName(QStringLiteral("fmain"));
    setWindowTitle(tr("KARMO office - program pro veterinární ordinaci"));

    // The appointment book on the left, the card index of owners, patients and cases on the right.
    mainSplitter_ = new QSplitter(Qt::Horizontal, this);
    Panel14_ = namedPanel("Panel14", mainSplitter_);
    cardIndexSplitter_ = new QSplitter(Qt::Vertical, mainSplitter_);
    Panel4_ = namedPanel("Panel4", cardIndexSplitter_);
    Panel5_ = namedPanel("Panel5", cardIndexSplitter_);
    namedPanel("CasePanel", cardIndexSplitter_);
    mainSplitter_->addWidget(Panel14_);
    mainSplitter_->addWidget(cardIndexSplitter_);
    mainSplitter_->setStretchFactor(1, 1);
    setCentralWidget(mainSplitter_);

    buildMenus();
    buildStatusBar();

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(1000);
    connect(Timer1_, &QTimer::timeout, this, &Tfmain::Timer1Timer);
    Timer2_ = new QTimer(this);
    Timer2_->setObjectName(QStringLiteral("Timer2"));
    Timer2_->setInterval(60000);
    connect(Timer2_, &QTimer::timeout, this, &Tfmain::Timer2Timer);
    applyGeometry(DefaultWindowGeometry());
}

Tfmain::~Tfmain() = default;

void Tfmain::buildMenus() {
    auto addMenu = [this](const char* name, const QString& title) {
        QMenu* menu = menuBar()->addMenu(title);
        menu->setObjectName(QLatin1String(name));
        menus_ << menu;
        return menu;
    };
    auto addAction = [this](QMenu* menu, const char* name, const QString& text, auto slot, bool recovery) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        if (slot)
            connect(action, &QAction::triggered, this, slot);
        if (recovery)
            recoveryActions_ << action;
        return action;
    };
    using Slot = void (Tfmain::*)();

    QMenu* program = addMenu("mProgram", tr("&Program"));
    // The database check needs its outside program, which this platform does not have.
    KontrolaDB_ = addAction(program, "KontrolaDB", tr("Kontrola databáze"), Slot(nullptr), true);
    KontrolaDB_->setEnabled(QFile::exists(session_.paths.file(QStringLiteral("Servis/OpravDB"))));
    QAction* konec = addAction(program, "Konec", tr("Konec"), &Tfmain::KonecClick, true);
    konec->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));

    QMenu* lan = addMenu("mLAN", tr("&LAN"));
    QMenu* change = lan->addMenu(tr("Změna databáze"));
    change->setObjectName(QStringLiteral("ZmenaDB"));
    ZmenaDB1_ = addAction(change, "ZmenaDB1", tr("Zadat cestu"), &Tfmain::ZmenaDBClick, true);
    ZmenaDB2_ = addAction(change, "ZmenaDB2", tr("Vyhledat"), &Tfmain::ZmenaDBClick, true);

    QMenu* help = addMenu("mHelp", tr("Náp&ověda"));
    addAction(help, "Obsah", tr("Obsah"), &Tfmain::ObsahClick, true);
    addAction(help, "Metodika", tr("Metodika"), &Tfmain::MetodikaClick, true);
    addAction(help, "Inventarizace", tr("Inventarizace"), &Tfmain::InventarizaceClick, true);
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
}

bool Tfmain::initialise() {
    ReadWorkstationSettings(*ini_, session_);
    if (ini_->exists())
        readIniLayout();
    const int refresh = session_.Workstation.AutoRefreshSeconds;
    if (refresh > 0) {
        Timer2_->setInterval(refresh * 1000);
        Timer2_->start();
    }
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
    showUserPanel();
    applyLoginState();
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

void Tfmain::applyLoginState() {
    const bool loggedIn = session_.LoggedIn;
    for (QMenu* menu : menus_) {
        for (QAction* action : menu->findChildren<QAction*>()) {
            if (!recoveryActions_.contains(action) && !action->menu())
                action->setEnabled(loggedIn);
        }
    }
    KontrolaDB_->setEnabled(QFile::exists(session_.paths.file(QStringLiteral("Servis/OpravDB"))));
}

void Tfmain::showUserPanel() {
    // Until users log in with a password, the program runs in the administrator's account.
    statusPanels_[4]->setText(session_.LoggedIn ? tr("bez přihlášení") : QString());
}

void Tfmain::Timer1Timer() {
    const QDateTime now = session_.clock.now();
    statusPanels_[2]->setText(now.time().toString(QStringLiteral("H:mm:ss")));
    statusPanels_[0]->setText(now.date().toString(QStringLiteral("d.M.yyyy")));
    statusPanels_[1]->setText(weekdayName(now.date()));
}

void Tfmain::Timer2Timer() {
    if (!isActiveWindow())
        return;  // never re-read lists under an open dialog
    peers_.refreshAll(session_);
}

void Tfmain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    const bool wasFirst = firstShow_;
    ShowMainWindow(session_, peers_, firstShow_);
    if (wasFirst && !firstShow_)
        fitToScreen();
    showUserPanel();
    applyLoginState();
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

void Tfmain::ZmenaDBClick() {
    const QString proposed = ProposedDatabaseFolder(session_, registry_);
    QString folder;
    if (sender() == ZmenaDB2_) {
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
    showUserPanel();
    applyLoginState();
}

void Tfmain::showHelp(int) {
    // The help opens as a whole; the old help viewer's topic numbers have no meaning here.
    const QString file = session_.paths.file(QStringLiteral("Karmo.hlp"));
    if (!QFile::exists(file) || !session_.ui.openWithAssociatedProgram(file))
        session_.ui.message(Severity::Information, tr("Soubor nápovědy ") + file + tr(" nelze otevřít."));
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

}  // namespace karmo
