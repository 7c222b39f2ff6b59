#pragma once

#include <gtest/gtest.h>

#include "core/tests/workstations/worker_group.h"
#include "testing/server_database.h"

namespace karmo::workstations {

// A test on a fresh practice database of the Firebird server, with the server started for this
// process when the environment names none.
class WorkstationTest : public ::testing::Test {
  protected:
    karmo::testing::ServerDatabase database{QStringLiteral(KARMO_FIREBIRD_SERVER_SCRIPT)};

    WorkerGroup workers() const { return WorkerGroup(QStringLiteral(KARMO_WORKSTATION_WORKER)); }

    // The one value of a query, as the database answers it.
    static QVariant value(Database& db, const Sql& sql) {
        const auto row = db.selectFirst(sql);
        return row && *row ? (*row)->value(0) : QVariant();
    }
};

}  // namespace karmo::workstations
