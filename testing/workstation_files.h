#pragma once

#include "core/settings/credentials.h"
#include "core/settings/workstation_registry.h"
#include "testing/test_database.h"

namespace karmo::testing {

// The workstation's registry settings and the credentials file in a test's home folder, as the
// main window takes them.
struct WorkstationFiles {
    explicit WorkstationFiles(const SessionHome& home)
        : registry(home.home() + QStringLiteral("/registry.ini")), credentials(home.paths().credentialsFile()) {}

    WorkstationRegistry registry;
    Credentials credentials;
};

}  // namespace karmo::testing
