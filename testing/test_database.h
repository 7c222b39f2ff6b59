#pragma once

#include <QTemporaryDir>
#include <memory>

#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "testing/fixed_clock.h"
#include "testing/scripted_interaction.h"

namespace karmo::testing {

// The administrator's password in every test database.
inline constexpr const char* kAdminPassword = "admin-test";

// A home folder of its own (removed with the object) with a session around a connection
// (scripted interaction, fixed clock, SQL failures reported through ReportSqlError): what a test
// database and a workstation on the test server both are. The connection is opened by the class
// that knows where the database lives, and closed here.
class SessionHome {
  public:
    SessionHome(const SessionHome&) = delete;
    SessionHome& operator=(const SessionHome&) = delete;

    Database& db() { return db_; }
    Session& session() { return *session_; }
    ScriptedInteraction& ui() { return ui_; }
    FixedClock& clock() { return clock_; }
    const Paths& paths() const { return paths_; }
    QString home() const { return home_.path(); }

  protected:
    SessionHome();
    ~SessionHome();

    QTemporaryDir home_;
    Paths paths_;
    Database db_;
    ScriptedInteraction ui_;
    FixedClock clock_;
    std::unique_ptr<Session> session_;
};

// A fresh embedded practice database in a temporary home folder, with a session around it. Each
// one is a copy of a template database created once per test run, so it is cheap.
class TestDatabase : public SessionHome {
  public:
    TestDatabase();

    // The path of the template database every test database is copied from.
    static QString templateFile();
};

}  // namespace karmo::testing
