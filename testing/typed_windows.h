#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "core/plugin/windows.h"

namespace karmo::testing {

// Registers `open` (a lambda taking the context and the request, giving an optional result) as
// the window `id`: the registry's own add cannot take a lambda without naming its types. A test
// puts a fake in place of another subsystem's window this way, or the real one it needs.
template <typename Request, typename Result, typename Open>
bool registerWindow(WindowRegistry& registry, const WindowId<Request, Result>& id, Open&& open) {
    return registry.add(id, WindowRegistry::Open<Request, Result>(std::forward<Open>(open)));
}

}  // namespace karmo::testing
