#pragma once

#include <QString>
#include <vector>

namespace karmo {

// What a subsystem registers from its own files when the library is loaded. Every registration
// macro (KARMO_REGISTER_SCHEMA, KARMO_REGISTER_OPTION, KARMO_REGISTER_COMMANDS, KARMO_REGISTER_PANEL,
// KARMO_REGISTER_PROVIDER) also notes here which source file it stands in, so that a test can tell
// a subsystem folder that registered nothing.
enum class RegistrationKind { Schema, Option, Commands, Windows, Panel, Provider };

struct RegistrationRecord {
    RegistrationKind kind;
    QString file;  // the registering source file, as the compiler named it (__FILE__)
};

void RecordRegistration(RegistrationKind kind, const char* file);
const std::vector<RegistrationRecord>& Registrations();

}  // namespace karmo

// A name for a registration object that is unique in its translation unit, even when several
// files are compiled as one (unity builds).
#define KARMO_CONCAT_INNER(a, b) a##b
#define KARMO_CONCAT(a, b) KARMO_CONCAT_INNER(a, b)
#define KARMO_UNIQUE_NAME(prefix) KARMO_CONCAT(prefix, __COUNTER__)
