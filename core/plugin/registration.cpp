/*
 * Keeps one program-wide list of registrations, created at the first call so that static objects
 * can add to it during start-up.
 */
#include "core/plugin/registration.h"

namespace karmo {

namespace {

std::vector<RegistrationRecord>& records() {
    static std::vector<RegistrationRecord> all;
    return all;
}

}  // namespace

void RecordRegistration(RegistrationKind kind, const char* file) {
    records().push_back({kind, QString::fromUtf8(file)});
}

const std::vector<RegistrationRecord>& Registrations() {
    return records();
}

}  // namespace karmo
