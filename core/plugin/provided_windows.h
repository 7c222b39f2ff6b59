#pragma once

// Windows that the core opens but a later subsystem provides. The core names them here, with what
// they take and give back; the subsystem that builds one registers it against this id
// (KARMO_REGISTER_WINDOWS), so the core compiles and runs before that subsystem exists and a
// caller's step is simply skipped while nobody registered the window.

#include "core/plugin/windows.h"

namespace karmo {

// "Nastavení rabatu a DPH": the practice's rebate and VAT settings with the history of its VAT
// regime. The practice registration opens it after switching the VAT-payer state, so that the
// user enters the rates from then on; the rates it saved are then in the session's settings.
inline constexpr WindowId<Nothing, Nothing> VatSettingsWindow{"TfDPH"};

}  // namespace karmo
