#pragma once

#include <QTemporaryDir>
#include <memory>

#include "core/db/database.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "testing/fixed_clock.h"
#include "testing/scripted_interaction.h"

namespace karmo::testing {

// The administrator's password in every test database.
inline constexpr const char* kAdminPassword = "admin-test";

// A fresh embedded practice database in a temporary home folder, with a session around it
// (scripted interaction, fixed clock, SQL failures reported through ReportSqlError). Each one is
// a copy of a template database created once per test run, so it is cheap.
class TestDatabase {
  public:
    TestDatabase();
    ~TestDatabase();

    Database& db() { return db_; }
    Session& session() { return *session_; }
    ScriptedInteraction& ui() { return ui_; }
    FixedClock& clock() { return clock_; }
    const Paths& paths() const { return paths_; }
    QString home() const { return home_.path(); }

    // The path of the template database every test database is copied from.
    static QString templateFile();

  private:
    QTemporaryDir home_;
    Paths paths_;
    Database db_;
    ScriptedInteraction ui_;
    FixedClock clock_;
    std::unique_ptr<Session> session_;
};

}  // namespace karmo::testing
