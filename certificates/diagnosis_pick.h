#pragma once

#include <QString>
#include <optional>

namespace karmo {

struct CommandContext;

// The diagnosis list as a picker for a certificate's diagnosis lines: opened with the line's text,
// it gives the picked diagnosis's name; nothing when nothing was picked or the list is not there.
// Whether it is there decides whether the "Dg." buttons are enabled.
bool DiagnosisPickAvailable(CommandContext& context);
std::optional<QString> PickDiagnosis(CommandContext& context, const QString& current);

}  // namespace karmo
