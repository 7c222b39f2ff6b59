#pragma once

#include <QMainWindow>
#include <memory>

class QAbstractItemView;
class QLabel;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;
class QToolButton;

namespace karmo {

class Credentials;
class IniFile;
class MainMenu;
class Session;
class StartupPeers;
class WorkstationRegistry;
struct WindowGeometry;

// Makes the mouse wheel over a grid move its current row, one row per notch: down when the wheel
// turns towards the user, up when it turns away, as the arrow keys would.
class RowPerNotchWheel : public QObject {
    Q_OBJECT

  public:
    static void install(QAbstractItemView* view);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit RowPerNotchWheel(QAbstractItemView* view);
    QAbstractItemView* view_;
    int pendingDelta_ = 0;  // wheel turn not yet worth a whole notch (fine-grained wheels)
};

// The main window: the appointment book (left) and the card index of owners, patients and cases
// (right) with their grids and buttons, the top bar, the status bar with date, weekday, clock,
// card-index selection, user and database, the clock and refresh timers, and the main menu.
// Creating it reads the workstation's Karmo.ini and connects to the database; its first show
// loads the practice settings and logs a user in.
class Tfmain : public QMainWindow {
    Q_OBJECT

  public:
    Tfmain(Session& session, StartupPeers& peers, WorkstationRegistry& registry,
           const Credentials& credentials, QWidget* parent = nullptr);
    ~Tfmain() override;

    // The part of creation that touches files and the database; false when the program must end
    // (a failed update script). Split from the constructor so that a test can look in between.
    bool initialise();

    // The window's current geometry text as Karmo.ini stores it.
    QString geometryText() const;
    void applyGeometry(const WindowGeometry& geometry);

    // To be called after every login, user switch and database change: enables the menus and
    // controls by the user's rights and shows the user in the status bar.
    void afterLogin();
    // Enables the menus and controls by the current user and practice options (also after an
    // option that governs them changed).
    void applyUserRights();
    // Puts the logged-in user's name into the status bar's user panel (after a progress display).
    void showUserPanel();

    // "Změna databáze" with the folder the user chose (the menu's input box or file dialog).
    void changeDatabaseTo(const QString& folder);

    Session& session() const { return session_; }
    MainMenu& menu() const { return *menu_; }
    // The status bar's panels 0..5: date, weekday, time, card-index selection, user, database.
    QLabel* statusPanel(int index) const { return statusPanels_[index]; }
    QProgressBar* progressGauge() const { return GaugeT_; }

    // The places of the appointment book and the card index, filled by their own parts.
    QWidget* dayNavigationBar() const { return OrderBar_; }
    QTableView* appointmentGrid() const { return OrderGrid_; }
    QTableView* ownerGrid() const { return DBGrid1_; }
    QTableView* patientGrid() const { return DBGrid2_; }
    QTableView* caseGrid() const { return DBGrid3_; }
    QWidget* ownerPanel() const { return Panel4_; }
    QWidget* patientPanel() const { return Panel5_; }

  public Q_SLOTS:
    void Timer1Timer();
    void Timer2Timer();
    void RefreshKaretClick();
    void RefreshObjednavekClick();
    void RefreshObouClick();
    void AutoRefreshClick();
    void VynulovatZamkyClick();
    void ConnectUsersLogClick();
    void ObsahClick();
    void MetodikaClick();
    void InventarizaceClick();
    void HelpBtnClick();
    void KonecClick();
    // "Zadat cestu" (false) or "Vyhledat" (true) of "Změna databáze".
    void ZmenaDBClick(bool browse);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildLayout();
    void buildStatusBar();
    void registerCommands();
    void retranslate();
    void readIniLayout();
    void showHelp(int context);
    void fitToScreen();
    void setAutoRefresh(int seconds);

    Session& session_;
    StartupPeers& peers_;
    WorkstationRegistry& registry_;
    const Credentials& credentials_;
    std::unique_ptr<IniFile> ini_;
    MainMenu* menu_ = nullptr;
    bool firstShow_ = true;
    bool closing_ = false;

    QWidget* OrderBar_ = nullptr;
    QLabel* LKartoteka_ = nullptr;
    QToolButton* HelpBtn_ = nullptr;
    QSplitter* mainSplitter_ = nullptr;
    QSplitter* cardIndexSplitter_ = nullptr;
    QWidget* Panel14_ = nullptr;
    QWidget* Panel4_ = nullptr;
    QWidget* Panel5_ = nullptr;
    QTableView* OrderGrid_ = nullptr;
    QTableView* DBGrid1_ = nullptr;
    QTableView* DBGrid2_ = nullptr;
    QTableView* DBGrid3_ = nullptr;
    QPushButton* NovyPripBtn_ = nullptr;
    QPushButton* NavstevaBtn_ = nullptr;
    QPushButton* KartaPripBtn_ = nullptr;
    QPushButton* NovaStZakBtn_ = nullptr;
    QLabel* statusPanels_[6] = {};
    QProgressBar* GaugeT_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QTimer* Timer2_ = nullptr;
};

}  // namespace karmo
