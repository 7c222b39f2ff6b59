#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace karmo {

class Session;

// One column of the `config` row and what loading it sets. The core registers the columns it
// knows; other subsystems add theirs with RegisterConfigColumn (their values land in
// PracticeSettings::extra unless they give their own assignment).
struct ConfigColumn {
    enum class Kind { Text, Integer, Real };
    QString column;
    Kind kind = Kind::Integer;
    std::function<void(Session&, const QVariant&)> assign;
};

void RegisterConfigColumn(ConfigColumn column);
void RegisterConfigColumn(const QString& column, ConfigColumn::Kind kind);

enum class SettingsLoad { Loaded, Empty, Failed };

// Reads the one `config` row into the session. A column the table lacks reads as 0 or empty; a
// null reads the same. An empty table tells the user the configuration is damaged and asks the
// program to end (Empty); a failing statement is reported and ends the loading (Failed).
SettingsLoad LoadPracticeSettings(Session& session);

// With per-workplace identities on, overwrites the practice identity of CurrentUser from the
// table config<N> of the user's workplace (N = 1..9; any other N counts as a failed statement).
SettingsLoad LoadWorkplaceIdentity(Session& session);

// The text shown before the program ends on a damaged configuration.
QString DamagedConfigurationMessage();

}  // namespace karmo
