#pragma once

namespace karmo {

class Session;

// The right to change the practice's settings (bit 4), checked when a settings window of
// invoicing opens: without it the user is told ("Nemáte oprávnění pro tuto operaci!").
bool HasSettingsRight(Session& session);

}  // namespace karmo
