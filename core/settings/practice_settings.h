#pragma once

#include <QString>
#include <optional>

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

// The practice's exchange rate (crowns per euro) as `config` holds it now: another workstation may
// have changed it. nullopt after a failed statement (reported).
std::optional<double> ReadEuroRate(Session& session);

// Saves the practice's exchange rate, also into the session's settings; false after a failed
// statement (reported), the session then unchanged.
bool SaveEuroRate(Session& session, double rate);

// The euro amount of a crown amount at `rate` crowns per euro, to hundredths; 0 without a rate.
double EuroAmount(double crowns, double rate);

}  // namespace karmo
