#include "certificates/diagnosis_pick.h"

#include "core/plugin/commands.h"

namespace karmo {

// The diagnosis list of the clinical records is not registered as a picker yet.
bool DiagnosisPickAvailable(CommandContext& context) {
    (void)context;
    return false;
}

std::optional<QString> PickDiagnosis(CommandContext& context, const QString& current) {
    (void)context;
    (void)current;
    return std::nullopt;
}

}  // namespace karmo
