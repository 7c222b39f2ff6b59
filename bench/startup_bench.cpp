// Start-up to the login dialog against a bare Qt window, each a fresh process, so that loading the
// libraries, the static registrations and the first attach of the engine count as a user sees them.
//
//   karmo_startup_bench [--benchmark_...]
//
// The benchmark runs itself as the child: "--bare" shows an empty QWidget; "--attach HOME" shows it
// after opening the practice database of HOME (the engine's attach and one statement); "--login
// HOME" runs the program's start-up sequence (the main window, the connection with its schema
// check, the practice settings) until the login dialog shows. A child writes one byte to its
// standard output when its window shows; the time is from the spawn to that byte. The practice is
// created once in a temporary home folder.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/language.h"
#include "app/main_window.h"
#include "core/base/clock.h"
#include "core/base/paths.h"
#include "core/base/qt_interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/db/database_setup.h"
#include "core/db/sql_error.h"
#include "core/settings/credentials.h"
#include "core/settings/workstation_registry.h"

extern char** environ;

using namespace karmo;

namespace {

std::string self;
std::string home;

// Tells the parent that the window is there.
void signalShown() {
    std::fputc('!', stdout);
    std::fflush(stdout);
}

// Watches for the first show of a widget with the given object name (empty: any window).
class ShowWatch : public QObject {
  public:
    explicit ShowWatch(QString name, bool reject) : name_(std::move(name)), reject_(reject) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !seen_ && watched->isWidgetType() &&
            (name_.isEmpty() || watched->objectName() == name_)) {
            seen_ = true;
            signalShown();
            if (reject_)
                QMetaObject::invokeMethod(watched, "reject", Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    QString name_;
    bool reject_;
    bool seen_ = false;
};

int runBare(int argc, char** argv, const char* attachHome) {
    QApplication app(argc, argv);
    if (attachHome) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"));
        db.setDatabaseName(Paths(QString::fromLocal8Bit(attachHome)).dataFolder() +
                           QStringLiteral("karmo.gdb"));
        db.setUserName(DatabaseLogin{}.user);
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        if (!db.open())
            return 1;
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT 1 FROM rdb$database")) || !query.next())
            return 1;
    }
    ShowWatch watch({}, false);
    app.installEventFilter(&watch);
    QWidget window;
    window.show();
    return app.exec();
}

// The program's sequence of app/main.cpp up to the login, which is refused when it shows.
int runToLogin(int argc, char** argv, const char* homeFolder) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    SwitchLanguage(Language::Czech);
    ShowWatch watch(QStringLiteral("fHeslo"), true);
    app.installEventFilter(&watch);
    const Paths paths{QString::fromLocal8Bit(homeFolder)};
    SystemClock clock;
    QtInteraction ui;
    Database db;
    WorkstationRegistry registry;
    Credentials credentials(paths.credentialsFile());
    Session session(db, ui, clock, paths);
    InstallSqlErrorReporting(session);
    Tfmain fmain(session, registry, credentials);
    if (!fmain.initialise())
        return 1;
    fmain.show();
    return 0;
}

int createPractice(int argc, char** argv, const char* homeFolder) {
    QCoreApplication app(argc, argv);
    Database db;
    QString error;
    if (!CreatePracticeDatabase(db, Paths(QString::fromLocal8Bit(homeFolder)).dataFolder(), DatabaseLogin{},
                                QStringLiteral("heslo"), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

// Runs a child and returns the seconds from its spawn to its signal; negative when it gave none.
double timeChild(std::vector<std::string> arguments) {
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    arguments.insert(arguments.begin(), self);
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char byte = 0;
    const bool shown = spawned == 0 && read(out[0], &byte, 1) == 1;
    const double seconds = timer.nsecsElapsed() / 1e9;
    close(out[0]);
    int status = 0;
    if (spawned == 0)
        waitpid(pid, &status, 0);
    return shown ? seconds : -1;
}

void run(benchmark::State& state, const std::vector<std::string>& arguments) {
    for (auto _ : state) {
        const double seconds = timeChild(arguments);
        if (seconds < 0) {
            state.SkipWithError("the child showed no window");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_BareWindow(benchmark::State& state) {
    run(state, {"--bare"});
}
void BM_BareWindowAndAttach(benchmark::State& state) {
    run(state, {"--attach", home});
}
void BM_StartupToLogin(benchmark::State& state) {
    run(state, {"--login", home});
}

}  // namespace

BENCHMARK(BM_BareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareWindowAndAttach)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartupToLogin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--bare")
        return runBare(argc, argv, nullptr);
    if (argc >= 3 && std::string(argv[1]) == "--attach")
        return runBare(argc, argv, argv[2]);
    if (argc >= 3 && std::string(argv[1]) == "--login")
        return runToLogin(argc, argv, argv[2]);
    if (argc >= 3 && std::string(argv[1]) == "--create")
        return createPractice(argc, argv, argv[2]);

    // Children draw on the offscreen platform unless told otherwise.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    self = "/proc/self/exe";
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length > 0)
        self.assign(path, length);
    QTemporaryDir folder;
    home = folder.path().toStdString();
    timeChild({"--create", home});  // shows no window: the file tells whether it worked
    if (!QFile::exists(folder.path() + "/Data/karmo.gdb")) {
        std::fprintf(stderr, "The practice could not be created in %s\n", home.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
