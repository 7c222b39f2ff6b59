#pragma once

#include "core/plugin/options.h"

namespace karmo {

// The practice options of the laboratory (columns of `config`).
// The first line of the printed microbiology request: the receiving laboratory's name with its
// internal telephone line; empty prints an empty line.
extern const Option<QString> MikrobiolLaborator;

}  // namespace karmo
