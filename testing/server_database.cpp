/*
 * Gives tests a practice database on a real Firebird server, so that several workstations can work
 * on it at once. The server is found once per process, from environment variables or by running a
 * start script that supplies them. Each ServerDatabase then copies the template database into a
 * folder of its own and removes that folder when destroyed. A Workstation opens the copy through
 * the server with its own session and connection, so the ServerDatabase must outlive its
 * workstations.
 */
#include "testing/server_database.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstdlib>
#include <stdexcept>

#include "core/db/sql_error.h"
#include "core/settings/practice_settings.h"
#include "testing/test_database.h"

namespace karmo::testing {

namespace {

// All four must be set and not empty, or TestServer::get throws.
const char* const kServerVariables[] = {"KARMO_TEST_SERVER", "KARMO_TEST_SERVER_FOLDER", "KARMO_TEST_DB_USER",
                                        "KARMO_TEST_DB_PASSWORD"};

// Numbers the databases of this process; with the process id it keeps their folder names apart.
QAtomicInt databaseCounter;

// The state folder of a server this process started, stopped when the process ends.
QByteArray& startedState() {
    static QByteArray state;
    return state;
}
QByteArray& startedScript() {
    static QByteArray script;
    return script;
}

// Wraps the text in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
QByteArray shellQuoted(const QByteArray& text) {
    QByteArray quoted = text;
    quoted.replace('\'', "'\\''");
    return '\'' + quoted + '\'';
}

void stopStartedServer() {
    // The state is filled in only after a successful start, so a server that was already running
    // is left alone.
    if (startedState().isEmpty())
        return;
    const QByteArray command = shellQuoted(startedScript()) + " stop " + shellQuoted(startedState());
    if (std::system(command.constData()) != 0)
        std::fprintf(stderr, "The Firebird server of the tests did not end cleanly (see above).\n");
}

// Starts a server through the script and puts its variables into this process's environment.
void startServer(const QString& script) {
    // In /tmp, not the user's temporary folder: the server's own user must be able to reach it.
    const QString state = QStringLiteral("/tmp/karmo-firebird-%1").arg(QCoreApplication::applicationPid());
    QProcess process;
    // Merged, so that the exception below carries the script's error output too.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(script, {QStringLiteral("start"), state});
    // The limit is in milliseconds: two minutes.
    const bool finished = process.waitForFinished(120000);
    const QString output = QString::fromLocal8Bit(process.readAll());
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(
            ("The Firebird server for the tests could not be started by " + script + ":\n" + output)
                .toStdString());
    // Both values are set before atexit is called. Their statics are thus constructed before the
    // handler is registered and destroyed only after it has run. Registering before the env file
    // is read means the server is stopped even if that reading fails.
    startedScript() = QFile::encodeName(script);
    startedState() = QFile::encodeName(state);
    std::atexit(stopStartedServer);
    QFile env(state + QStringLiteral("/env"));
    if (!env.open(QIODevice::ReadOnly))
        throw std::runtime_error(("The server started but wrote no " + env.fileName()).toStdString());
    for (const QByteArray& line : env.readAll().split('\n')) {
        const int equals = line.indexOf('=');
        // Skips lines without a name before the sign, including the empty piece after a final line
        // break. Only the first sign splits, so A=b=c gives the name A and the value b=c.
        if (equals <= 0)
            continue;
        QByteArray value = line.mid(equals + 1);
        value.replace("\\", "");  // printf %q escapes; none of the values needs it in practice
        qputenv(line.left(equals).constData(), value);
    }
}

}  // namespace

const TestServer& TestServer::get(const QString& startScript) {
    // Runs on the first successful call only; later calls get the same server and their
    // startScript is ignored. If it throws, the next call tries again.
    static const TestServer server = [&] {
        // A server named in the environment takes precedence over the script.
        if (qEnvironmentVariableIsEmpty("KARMO_TEST_SERVER") && !startScript.isEmpty())
            startServer(startScript);
        for (const char* name : kServerVariables) {
            if (qEnvironmentVariableIsEmpty(name))
                throw std::runtime_error(
                    std::string("No Firebird server for the tests with several workstations: ") + name +
                    " is not set. Run them through scripts/test, or under scripts/firebird-server run.");
        }
        TestServer s;
        s.host = qEnvironmentVariable("KARMO_TEST_SERVER");
        s.folder = qEnvironmentVariable("KARMO_TEST_SERVER_FOLDER");
        // The database folder's name is appended directly, so the separator must be there.
        if (!s.folder.endsWith(QLatin1Char('/')))
            s.folder += QLatin1Char('/');
        s.login.user = qEnvironmentVariable("KARMO_TEST_DB_USER");
        s.login.password = qEnvironmentVariable("KARMO_TEST_DB_PASSWORD");
        return s;
    }();
    return server;
}

ServerDatabase::ServerDatabase(const QString& startScript) : ServerDatabase(TestServer::get(startScript)) {}

ServerDatabase::ServerDatabase(const TestServer& server) : server_(server) {
    // For process 4711 the first database gets practice-4711-0/, the next practice-4711-1/.
    folder_ = server_.folder + QStringLiteral("practice-%1-%2/")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(databaseCounter.fetchAndAddRelaxed(1));
    // The server runs as its own user: the folder and the file must be open to it.
    if (!QDir().mkpath(folder_))
        throw std::runtime_error(("cannot create " + folder_).toStdString());
    // Set explicitly because the process's umask may have narrowed the rights mkpath gave.
    QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                       QFile::WriteOther | QFile::ExeOther);
    const QString file = folder_ + QLatin1String(Paths::kDatabaseFileName);
    if (!QFile::copy(TestDatabase::templateFile(), file))
        throw std::runtime_error(("cannot copy the template database to " + file).toStdString());
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                    QFile::ReadOther | QFile::WriteOther);
}

ServerDatabase::~ServerDatabase() {
    QDir(folder_).removeRecursively();
}

QString ServerDatabase::dataFolder() const {
    // Firebird's host:path form, which makes the client connect through the server instead of
    // opening the file itself.
    return server_.host + QLatin1Char(':') + folder_;
}

Workstation::Workstation(const ServerDatabase& database, const QString& clientIp)
    : Workstation(database.dataFolder(), database.login(), clientIp) {}

Workstation::Workstation(const QString& dataFolder, const DatabaseLogin& login, const QString& clientIp) {
    // The session's workstation data is in place before the database is opened and the settings
    // are loaded.
    session_->Workstation.ClientIp = clientIp;
    session_->Workstation.NetworkDatabase = true;
    if (!db_.open(dataFolder, login))
        throw std::runtime_error(("cannot open " + dataFolder + ": " + db_.lastOpenError()).toStdString());
    if (LoadPracticeSettings(*session_) != SettingsLoad::Loaded)
        throw std::runtime_error(("cannot load the settings of " + dataFolder).toStdString());
}

}  // namespace karmo::testing
