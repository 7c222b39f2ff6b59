#pragma once

#include <QString>

namespace karmo {

class Session;

enum class SettingsLoad { Loaded, Empty, Failed };

// Reads the one `config` row into the session: every declared practice option (the core's in
// practice_settings.cpp, the subsystems' with KARMO_REGISTER_OPTION, core/plugin/options.h). A
// column the table lacks reads as the option's default, and so does a NULL: 0 or empty for every
// option of the core. An empty table tells the user the configuration is damaged and asks the
// program to end (Empty); a failing statement is reported and ends the loading (Failed).
SettingsLoad LoadPracticeSettings(Session& session);

// With per-workplace identities on, overwrites the practice identity of CurrentUser from the
// table config<N> of the user's workplace (N = 1..9; any other N counts as a failed statement).
SettingsLoad LoadWorkplaceIdentity(Session& session);

// The text shown before the program ends on a damaged configuration.
QString DamagedConfigurationMessage();

}  // namespace karmo
