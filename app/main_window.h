#pragma once

#include <QMainWindow>
#include <memory>
#include <vector>

#include "core/plugin/commands.h"
#include "core/plugin/panels.h"

class QAbstractItemView;
class QLabel;
class QProgressBar;
class QTableView;
class QTimer;

namespace karmo {

namespace Ui {
class Tfmain;
}

class Credentials;
class IndexStatisticsRefresh;
class IniFile;
class MainMenu;
class MainWindowParts;
class Session;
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
// (right), the top bar, the status bar with date, weekday, clock, card-index selection, user and
// database, the clock and refresh timers, and the main menu. The appointment book and the card
// index are the panels their subsystems provide (MainWindowProviders); while one is missing, its
// place shows the window's own empty grids. Creating it reads the workstation's Karmo.ini and
// connects to the database; its first show loads the practice settings and logs a user in.
class Tfmain : public QMainWindow, public MainWindowServices {
    Q_OBJECT

  public:
    Tfmain(Session& session, WorkstationRegistry& registry, const Credentials& credentials,
           const MainWindowProviders& providers = MainWindowProviders::registered(),
           QWidget* parent = nullptr);
    ~Tfmain() override;

    // The part of creation that touches files and the database; false when the program must end
    // (a failed update script). Split from the constructor so that a test can look in between.
    bool initialise();

    // The window's current geometry text as Karmo.ini stores it.
    QString geometryText() const;
    void applyGeometry(const WindowGeometry& geometry);

    // What the commands and panels of the subsystems are offered (MainWindowServices).
    void afterLogin() override;
    // Enables the menus and controls by the current user and practice options (also after an
    // option that governs them changed).
    void applyUserRights() override;
    void refreshCardIndex() override { RefreshKaretClick(); }
    void refreshAppointments() override { RefreshObjednavekClick(); }
    void refreshAll() override { RefreshObouClick(); }
    bool runCommand(const QString& name) override;
    bool mayRunCommand(const QString& name) override;
    WindowRegistry& windows() override { return *windows_; }
    WindowHost& host() override { return *host_; }
    bool moveCardIndexTo(int ownerId, int patientId = 0, int caseId = 0) override;
    void storePanelLayouts() override;
    void restartSession() override;
    void showStatusText(const QString& text) override;
    void showGauge(int percent) override;

    // Puts the logged-in user's name into the status bar's user panel (after a progress display).
    void showUserPanel();

    // "Změna databáze" with the folder the user chose (the menu's input box or file dialog).
    void changeDatabaseTo(const QString& folder);

    Session& session() const { return session_; }
    MainMenu& menu() const { return *menu_; }
    // The status bar's panels 0..5: date, weekday, time, card-index selection, user, database.
    QLabel* statusPanel(int index) const { return statusPanels_[index]; }
    QProgressBar* progressGauge() const { return GaugeT_; }
    // The panels the subsystems provided; null while a place shows the window's own grids.
    MainPanel* appointmentBook() const { return appointmentBook_; }
    MainPanel* cardIndex() const { return cardIndex_; }
    // The owners' grid of the card index (DBGrid1), whichever part shows it.
    QTableView* ownerGrid() const;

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
    void embedPanels(const MainWindowProviders& providers);
    // Puts the commands the subsystems added (top-bar buttons, popup items) in their places.
    void addExtensions(const std::vector<MainWindowExtension>& extensions);
    // Takes the window's own content of a place out of the window when a panel fills the place.
    void setAside(QWidget* ownContent);
    void buildStatusBar();
    void registerCommands();
    void retranslate();
    void readIniLayout();
    void showHelp(int context);
    void fitToScreen();
    void setAutoRefresh(int seconds);

    Session& session_;
    WorkstationRegistry& registry_;
    const Credentials& credentials_;
    std::unique_ptr<Ui::Tfmain> ui_;
    std::unique_ptr<WindowRegistry> windows_;
    std::unique_ptr<WindowHost> host_;
    // The added buttons and items with the captions they are translated from.
    std::vector<std::pair<QObject*, const char*>> extensionCaptions_;
    std::unique_ptr<IniFile> ini_;
    std::unique_ptr<MainWindowParts> parts_;
    std::vector<std::unique_ptr<QWidget>> setAside_;
    MainMenu* menu_ = nullptr;
    MainPanel* appointmentBook_ = nullptr;
    MainPanel* cardIndex_ = nullptr;
    bool firstShow_ = true;
    bool closing_ = false;

    QLabel* statusPanels_[6] = {};
    QProgressBar* GaugeT_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QTimer* Timer2_ = nullptr;
    // Last, so that it is stopped before anything else of the window goes.
    std::unique_ptr<IndexStatisticsRefresh> statisticsRefresh_;
};

}  // namespace karmo
