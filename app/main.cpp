#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QLockFile>
#include <QMessageBox>
#include <cstdio>
#include <optional>

#include "app/language.h"
#include "app/main_window.h"
#include "app/splash_screen_window.h"
#include "app/startup.h"
#include "core/base/clock.h"
#include "core/base/paths.h"
#include "core/base/program_icon.h"
#include "core/base/qt_interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/db/database_setup.h"
#include "core/db/firebird_values.h"
#include "core/db/shutdown_signals.h"
#include "core/db/sql_error.h"
#include "core/settings/credentials.h"
#include "core/settings/ini_file.h"
#include "core/settings/workstation_registry.h"
#include "core/settings/workstation_settings.h"

using namespace karmo;

namespace {

QString argumentAfter(const QStringList& arguments, const QString& name) {
    const int i = arguments.indexOf(name);
    return i >= 0 && i + 1 < arguments.size() ? arguments[i + 1] : QString();
}

// The first line of a file, without its line end; nullopt when it cannot be read.
std::optional<QString> firstLine(FILE* file) {
    QFile in;
    if (!in.open(file, QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray line = in.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

// The administrator's password for --create-database: the first line of --password-file FILE, or
// of the standard input (typed without echo at a terminal). Never an argument: the arguments of a
// running program are visible to every user of the machine.
std::optional<QString> readAdministratorPassword(const QStringList& arguments) {
    if (arguments.contains(QStringLiteral("--password-file"))) {
        const QString path = argumentAfter(arguments, QStringLiteral("--password-file"));
        FILE* file = path.isEmpty() ? nullptr : std::fopen(QFile::encodeName(path).constData(), "rb");
        if (!file)
            return std::nullopt;
        const auto password = firstLine(file);
        std::fclose(file);
        return password;
    }
    termios saved{};
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        std::fprintf(stderr, "The administrator's password: ");
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    const auto password = firstLine(stdin);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fprintf(stderr, "\n");
    }
    return password;
}

// karmo --create-database [--password-file FILE]: a new practice database for scripted set-ups,
// no window; the administrator's password comes from the file or the standard input.
int createDatabase(const Paths& paths, const QStringList& arguments) {
    const QString following = argumentAfter(arguments, QStringLiteral("--create-database"));
    if (!following.isEmpty() && !following.startsWith(QLatin1String("--"))) {
        std::fprintf(stderr,
                     "--create-database takes no password on the command line: give it on the standard "
                     "input or in --password-file FILE.\n");
        return 2;
    }
    const std::optional<QString> password = readAdministratorPassword(arguments);
    if (!password || password->isEmpty()) {
        std::fprintf(stderr,
                     "--create-database needs the administrator's password on the first line of the "
                     "standard input or of --password-file FILE.\n");
        return 2;
    }
    Database db;
    QtInteraction ui;
    SystemClock clock;
    WorkstationRegistry registry;
    Credentials credentials(paths.credentialsFile());
    ReportCredentialsAtStart(credentials, ui);
    Session session(db, ui, clock, paths);
    ReadWorkstationSettings(IniFile(paths.iniFile()), session);
    db.setErrorReporter([](const QString& sql, const QString& message) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(message));
    });
    const QString folder = DataFolderFor(session, registry);
    QString error;
    if (!CreatePracticeDatabase(db, folder, DatabaseLoginFor(registry, credentials), *password, &error)) {
        std::fprintf(stderr, "The database could not be created in %s: %s\n", qPrintable(folder),
                     qPrintable(error));
        return 1;
    }
    std::printf("Created %s\n", qPrintable(db.location().displayName()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ReadLocalTimeZoneOnce();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString executableFolder = QFileInfo(arguments.value(0)).absolutePath();
    const Paths paths(Paths::resolveHome(arguments, executableFolder));
    QDir().mkpath(paths.home());
    QDir().mkpath(paths.tempFolder());

    if (arguments.contains(QStringLiteral("--create-database"))) {
        QCoreApplication app(argc, argv);
        return createDatabase(paths, arguments);
    }

    QApplication app(argc, argv);
    // Before the database engine is loaded, so that a logout or a shutdown closes the program
    // through its closing sequence, on a connection that still works.
    ShutdownSignals& shutdownSignals = ShutdownSignals::install();
    // Amounts, dates and weekday names follow Czech conventions whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    QApplication::setApplicationName(QStringLiteral("KARMO"));
    QApplication::setOrganizationName(QStringLiteral("KARMO"));
    QApplication::setWindowIcon(ProgramIcon());
    // Every start is in Czech, Qt's own buttons and dialogs included.
    SwitchLanguage(Language::Czech);

    // One copy per home folder.
    QLockFile instanceLock(paths.lockFile());
    if (!instanceLock.tryLock(0)) {
        QMessageBox::information(nullptr, QStringLiteral("KARMO"), QObject::tr("Aplikace je již spuštěna!"));
        return 0;
    }

    auto* splash = new TfSplashScreen;
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    SystemClock clock;
    QtInteraction ui;
    Database db;
    WorkstationRegistry registry;
    Credentials credentials(paths.credentialsFile());
    Session session(db, ui, clock, paths);
    InstallSqlErrorReporting(session);

    Tfmain fmain(session, registry, credentials);
    bool signalled = false;
    QObject::connect(&shutdownSignals, &ShutdownSignals::requested, &fmain, [&] {
        signalled = true;
        // Nobody is there to answer the backup question at a logout or a shutdown.
        session.Workstation.ArchiveReminder = false;
        fmain.close();
        // Also ends a dialog's loop that runs before the program's own (the first login).
        QCoreApplication::exit(0);
    });
    const bool ready = fmain.initialise();
    splash->close();
    delete splash;
    if (!ready || signalled)
        return ready ? 0 : 1;

    fmain.show();
    // A signal during the first show (the login) has closed the window already.
    if (signalled)
        return 0;
    return app.exec();
}
