#pragma once

#include <QMainWindow>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QTimer;

namespace karmo {

class Credentials;
class IniFile;
class Session;
class StartupPeers;
class WorkstationRegistry;
struct WindowGeometry;

// The main window: the frame around the appointment book (left) and the card index (right), the
// status bar with date, weekday, clock, user and database, the clock and refresh timers, and the
// menus. Creating it reads the workstation's Karmo.ini and connects to the database; its first show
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

    // Enables what may run: before a login only the recovery commands.
    void applyLoginState();

    // "Změna databáze" with the folder the user chose (the menu's input box or file dialog).
    void changeDatabaseTo(const QString& folder);

  public Q_SLOTS:
    void Timer1Timer();
    void Timer2Timer();
    void ZmenaDBClick();
    void KonecClick();
    void ObsahClick();
    void MetodikaClick();
    void InventarizaceClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    void buildStatusBar();
    void readIniLayout();
    void showUserPanel();
    void showHelp(int context);
    void fitToScreen();

    Session& session_;
    StartupPeers& peers_;
    WorkstationRegistry& registry_;
    const Credentials& credentials_;
    std::unique_ptr<IniFile> ini_;
    bool firstShow_ = true;
    bool closing_ = false;

    QSplitter* mainSplitter_ = nullptr;
    QSplitter* cardIndexSplitter_ = nullptr;
    QWidget* Panel14_ = nullptr;
    QWidget* Panel4_ = nullptr;
    QWidget* Panel5_ = nullptr;
    QLabel* statusPanels_[6] = {};
    QTimer* Timer1_ = nullptr;
    QTimer* Timer2_ = nullptr;
    QList<QAction*> recoveryActions_;
    QList<QMenu*> menus_;
    QAction* ZmenaDB1_ = nullptr;
    QAction* ZmenaDB2_ = nullptr;
    QAction* KontrolaDB_ = nullptr;
};

}  // namespace karmo
