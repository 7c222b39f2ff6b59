#pragma once

#include "core/plugin/options.h"

namespace karmo {

// A practice option (column of `config`, 1 = on): the booking dialog presets appointment texts from the
// patient's chip number.
extern const Option<bool> ObjednavkaCip;

}  // namespace karmo
