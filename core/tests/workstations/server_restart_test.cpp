#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <functional>
#include <stdexcept>

#include "core/tests/workstations/postings.h"
#include "core/tests/workstations/workstation_fixture.h"

namespace karmo::workstations {
namespace {

using karmo::testing::ServerDatabase;
using karmo::testing::TestServer;
using karmo::testing::Workstation;

// A Firebird server of this test alone, run as a practice runs it (Super under the guardian), so
// that restarting it disturbs none of the tests on the shared server.
class OwnServer {
  public:
    OwnServer() : state_(QStringLiteral("/tmp/karmo-restart-%1").arg(QCoreApplication::applicationPid())) {
        QString output;
        if (!script({QStringLiteral("start"), state_}, &output))
            throw std::runtime_error(
                ("The test's own Firebird server did not start:\n" + output).toStdString());
        QFile env(state_ + QStringLiteral("/env"));
        if (!env.open(QIODevice::ReadOnly))
            throw std::runtime_error(("The server started but wrote no " + env.fileName()).toStdString());
        for (const QByteArray& line : env.readAll().split('\n')) {
            const int equals = line.indexOf('=');
            const QByteArray name = line.left(equals);
            const QString value = QString::fromLocal8Bit(line.mid(equals + 1)).remove(QLatin1Char('\\'));
            if (name == "KARMO_TEST_SERVER")
                server_.host = value;
            else if (name == "KARMO_TEST_SERVER_FOLDER")
                server_.folder = value.endsWith(QLatin1Char('/')) ? value : value + QLatin1Char('/');
            else if (name == "KARMO_TEST_DB_USER")
                server_.login.user = value;
            else if (name == "KARMO_TEST_DB_PASSWORD")
                server_.login.password = value;
        }
    }
    ~OwnServer() {
        QString output;
        if (!script({QStringLiteral("stop"), state_}, &output))
            ADD_FAILURE() << "The test's own server had ended on its own:\n" << output.toStdString();
    }
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    const TestServer& server() const { return server_; }

    // Ends the server as a crash would; true once the guardian's new server serves again.
    bool restart(QString* output) { return script({QStringLiteral("restart"), state_}, output); }

  private:
    QString state_;
    TestServer server_;

    static bool script(const QStringList& arguments, QString* output) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KARMO_FIREBIRD_MODE"), QStringLiteral("Super"));
        environment.insert(QStringLiteral("KARMO_FIREBIRD_GUARDIAN"), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(KARMO_FIREBIRD_SERVER_SCRIPT), arguments);
        const bool finished = process.waitForFinished(120000);
        *output = QString::fromLocal8Bit(process.readAll());
        return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
};

// The server that ended under a workstation (a crash the guardian recovered from, a restart) costs
// the workstation the unit of work it was in, never the program: the next unit after the pause
// attaches again by itself, it says once that the connection was lost and once that it is back,
// and everything committed before is there.
TEST(WorkstationServerRestart, WorkstationCarriesOnAfterItsServerWasRestartedUnderIt) {
    constexpr int kReconnectPauseMs = 300;
    OwnServer own;
    ServerDatabase database(own.server());
    Workstation w(database, QStringLiteral("10.0.0.1"));
    int lost = 0;
    int restored = 0;
    w.db().setConnectionLostHandler([&](const QString&) { ++lost; });
    w.db().setConnectionRestoredHandler([&] { ++restored; });
    w.db().setReconnectPause(kReconnectPauseMs);

    const std::optional<QString> before = PostNumberedDocument(w.session());
    ASSERT_TRUE(before);
    QString output;
    ASSERT_TRUE(own.restart(&output)) << output.toStdString();

    // The first unit of work meets the ended connection: it fails and the loss is told once.
    EXPECT_FALSE(PostNumberedDocument(w.session()));
    EXPECT_TRUE(w.db().connectionLost());
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(restored, 0);

    QThread::msleep(kReconnectPauseMs + 100);
    const std::optional<QString> after = PostNumberedDocument(w.session());
    ASSERT_TRUE(after);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(restored, 1);
    EXPECT_FALSE(w.db().connectionLost());

    // The document committed before the restart and the one after, and nothing of the cut-off one.
    Workstation check(database, QStringLiteral("10.0.0.2"));
    const std::optional<Rows> rows = check.db().select(Sql("SELECT doklad FROM uhrady ORDER BY id"));
    ASSERT_TRUE(rows);
    QStringList journal;
    for (const Row& r : *rows)
        journal << r.value(0).toString();
    EXPECT_EQ(journal, (QStringList{*before, *after}));
}

// The server restarted while a window reads (its read scope's transaction open), the loss found by
// a read of a kept statement or by one of the driver's: once attached again, the workstation's
// reads and units of work succeed.
TEST(WorkstationServerRestart, WorkstationReadingWhileItsServerRestartedCarriesOn) {
    constexpr int kReconnectPauseMs = 300;
    OwnServer own;
    ServerDatabase database(own.server());
    const std::pair<const char*, std::function<bool(Database&)>> reads[] = {
        {"kept", [](Database& db) { return db.select(Sql("SELECT COUNT(*) FROM users")).has_value(); }},
        {"driver",
         [](Database& db) { return db.describe(Sql("SELECT id FROM users"), nullptr).has_value(); }},
    };
    for (const auto& [way, read] : reads) {
        SCOPED_TRACE(way);
        Workstation w(database, QStringLiteral("10.0.0.1"));
        int lost = 0;
        int restored = 0;
        w.db().setConnectionLostHandler([&](const QString&) { ++lost; });
        w.db().setConnectionRestoredHandler([&] { ++restored; });
        w.db().setReconnectPause(kReconnectPauseMs);
        {
            const Database::ReadScope scope(w.db());
            ASSERT_TRUE(read(w.db()));
            QString output;
            ASSERT_TRUE(own.restart(&output)) << output.toStdString();
            EXPECT_FALSE(read(w.db()));
        }
        EXPECT_EQ(lost, 1);

        QThread::msleep(kReconnectPauseMs + 100);
        {
            const Database::ReadScope scope(w.db());
            EXPECT_TRUE(read(w.db()));
            EXPECT_TRUE(w.db().select(Sql("SELECT COUNT(*) FROM config")));
        }
        EXPECT_EQ(restored, 1);
        EXPECT_TRUE(read(w.db()));
        EXPECT_TRUE(PostNumberedDocument(w.session()));
        EXPECT_FALSE(w.db().connectionLost());
        EXPECT_EQ(lost, 1);
    }
}

}  // namespace
}  // namespace karmo::workstations
