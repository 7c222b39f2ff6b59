#pragma once

#include "core/plugin/options.h"

namespace karmo {

// A practice option (column of `config`, 1 = on): workplaces keep separate identity data and books.
extern const Option<bool> UdajePracoviste;

}  // namespace karmo
