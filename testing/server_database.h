#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "testing/fixed_clock.h"
#include "testing/scripted_interaction.h"
#include "testing/test_database.h"

namespace karmo::testing {

// The Firebird server the tests with several workstations run against, as scripts/firebird-server
// describes it in the environment (KARMO_TEST_SERVER, KARMO_TEST_SERVER_FOLDER, KARMO_TEST_DB_USER,
// KARMO_TEST_DB_PASSWORD). Processes started by a test inherit the same environment.
struct TestServer {
    QString host;    // "127.0.0.1/PORT"
    QString folder;  // a folder the server may open, with a trailing '/'
    DatabaseLogin login;

    // The server of the environment. Without one, `startScript` (scripts/firebird-server, when
    // given) starts a server for the rest of this process and puts it into the environment. Throws
    // std::runtime_error telling why when there is no server: such a test fails, never skips.
    static const TestServer& get(const QString& startScript = {});
};

// A fresh practice database on the test server: a copy of the template every test database is
// made from, in a folder of its own that is removed again with the object.
class ServerDatabase {
  public:
    explicit ServerDatabase(const QString& startScript = {});
    // On another server than the environment's (a test's own).
    explicit ServerDatabase(const TestServer& server);
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    // The data folder workstations open: "127.0.0.1/PORT:/server/folder/".
    QString dataFolder() const;
    const DatabaseLogin& login() const { return server_.login; }

  private:
    const TestServer& server_;
    QString folder_;  // on the server's file system, with a trailing '/'
};

// One workstation on a server database: its own home folder, connection, session (scripted
// interaction, fixed clock, SQL failures reported through ReportSqlError) and address `ClientIp`.
// The practice settings are loaded as the program loads them after connecting.
class Workstation : public SessionHome {
  public:
    Workstation(const ServerDatabase& database, const QString& clientIp);
    Workstation(const QString& dataFolder, const DatabaseLogin& login, const QString& clientIp);
};

}  // namespace karmo::testing
