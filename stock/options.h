#pragma once

#include "core/plugin/options.h"

namespace karmo {

// A practice option (column of `config`, 1 = on): the stock tracks batches ("Sledovat šarže").
extern const Option<bool> SledovatSarze;

}  // namespace karmo
