/*
 * Checks right 16 and, when it is missing, shows the warning itself, so a caller that gets false
 * need only stop.
 */
#include "invoicing/settings_right.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/users/rights_check.h"

namespace karmo {

bool HasSettingsRight(Session& session) {
    constexpr int kSettingsRight = 16;
    if (HasRight(session, kSettingsRight))
        return true;
    session.ui.message(Severity::Warning, tr("Nemáte oprávnění pro tuto operaci!"));
    return false;
}

}  // namespace karmo
