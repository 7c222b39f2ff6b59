#pragma once

#include "core/plugin/options.h"

namespace karmo {

// A practice option (column of `config`, 1 = on): documents of the D series stay out of the books, takings
// and statistics.
extern const Option<bool> GE;

}  // namespace karmo
