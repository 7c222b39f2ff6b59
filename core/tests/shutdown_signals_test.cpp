/*
 * Checks that SIGTERM, SIGINT and SIGHUP each bring the program to its orderly end. The test
 * starts its own executable again, and an environment variable sends that second process into
 * runChild(), which opens the database, writes its connection row and waits in the event loop. The
 * parent waits for the word "ready", sends the signal, then judges the exit and the row left in
 * the database file. The child prints that word after connecting its handler, so the signal cannot
 * come too early.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "core/db/connection_log.h"
#include "core/db/shutdown_signals.h"
#include "core/db/sql_error.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

// Set in the environment of the child process this test starts: its data folder.
constexpr const char* kChildDataFolder = "KARMO_SHUTDOWN_SIGNALS_DATA";
constexpr int kChildUser = 7;

// The child: set up as the program is (the handling before the database), then a logged-in
// session with its connection-log row, waiting for a signal. The closing the signal asks for
// writes the row's end, which only a working connection can do.
void runChild(const QString& dataFolder) {
    ShutdownSignals& shutdown = ShutdownSignals::install();
    Database db;
    testing::ScriptedInteraction ui;
    testing::FixedClock clock;
    const Paths paths(QFileInfo(dataFolder).dir().absolutePath());
    Session session(db, ui, clock, paths);
    InstallSqlErrorReporting(session);
    ASSERT_TRUE(db.open(dataFolder, DatabaseLogin{})) << db.lastOpenError().toStdString();
    session.CurrentUser.UserId = kChildUser;
    session.CurrentUser.UserName = QStringLiteral("Novák");
    WriteConnectionLog(session, 1);

    int received = -1;
    QObject::connect(&shutdown, &ShutdownSignals::requested, [&](int signal) {
        received = signal;
        WriteConnectionLog(session, 0);
        QCoreApplication::quit();
    });
    // Without a signal the loop ends with 3 after 30 seconds, inside the parent's 60-second wait,
    // so the exit check below fails and the parent still gets the output.
    QTimer::singleShot(30000, [] { QCoreApplication::exit(3); });
    std::printf("ready\n");
    // stdout is a pipe here and would hold the word back in its buffer while exec() runs, leaving
    // the parent waiting.
    std::fflush(stdout);
    const int exitCode = QCoreApplication::exec();
    std::printf("closed on %d, exit %d, %d messages\n", received, exitCode, int(ui.messages.size()));
    for (const QString& text : ui.messageTexts())
        std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST(ShutdownSignals, EachEndsTheProgramThroughItsClosingOnAWorkingConnection) {
    const QByteArray childFolder = qgetenv(kChildDataFolder);
    // Looked at first, since a child that went on to the loop would start children of its own.
    if (!childFolder.isEmpty())
        return runChild(QString::fromLocal8Bit(childFolder));

    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        // A new folder for each signal, so the row found below can only come from this round's
        // child.
        QTemporaryDir home;
        const QString data = home.path() + QStringLiteral("/Data/");
        ASSERT_TRUE(QDir().mkpath(data));
        ASSERT_TRUE(QFile::copy(testing::TestDatabase::templateFile(), data + Paths::kDatabaseFileName));
        // QFile::copy hands on the template's permissions, and the child has to write to its copy.
        QFile::setPermissions(data + Paths::kDatabaseFileName, QFile::ReadOwner | QFile::WriteOwner);

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildDataFolder), data);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ShutdownSignals."
                                    "EachEndsTheProgramThroughItsClosingOnAWorkingConnection")});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray output;
        // One deadline covers all the reads, as the word can arrive in pieces or behind the test
        // framework's own lines.
        const QDeadlineTimer deadline(60000);
        while (!output.contains("ready\n") && child.waitForReadyRead(int(deadline.remainingTime())))
            output += child.readAllStandardOutput();
        ASSERT_TRUE(output.contains("ready\n")) << output.toStdString();

        ::kill(pid_t(child.processId()), signal);
        ASSERT_TRUE(child.waitForFinished(60000));
        output += child.readAllStandardOutput();
        // A process killed by the signal's default action would count as CrashExit.
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("closed on")) << output.toStdString();

        // The closing reached the database.
        Database db;
        ASSERT_TRUE(db.open(data, DatabaseLogin{}));
        auto row = db.selectFirst(
            Sql("SELECT stoptime FROM ConnectLogs WHERE userid = :userid").bind("userid", kChildUser));
        ASSERT_TRUE(row && *row);
        EXPECT_FALSE((*row)->value(0).isNull()) << output.toStdString();
    }
}

}  // namespace
}  // namespace karmo
