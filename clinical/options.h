#pragma once

#include "core/plugin/options.h"

namespace karmo {

// The captions (at most 3 characters) of the three exposure parameters of an X-ray record.
extern const Option<QString> rtg1;
extern const Option<QString> rtg2;
extern const Option<QString> rtg3;

}  // namespace karmo
