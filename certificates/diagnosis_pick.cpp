/*
 * Reaches the clinical diagnosis picker through the window registry, without depending on its
 * class; no registered picker and no choice made both give an empty result.
 */
#include "certificates/diagnosis_pick.h"

#include "clinical/windows.h"
#include "core/plugin/commands.h"

namespace karmo {

bool DiagnosisPickAvailable(CommandContext& context) {
    return context.windows.has(clinical::DiagnosisPick);
}

std::optional<QString> PickDiagnosis(CommandContext& context, const QString& current) {
    if (!DiagnosisPickAvailable(context))
        return std::nullopt;
    if (const auto pick = context.windows.open(clinical::DiagnosisPick, context, {.current = current}))
        return pick->name;
    return std::nullopt;
}

}  // namespace karmo
