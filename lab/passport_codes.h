#pragma once

#include <optional>

#include "lab/passport_registry.h"

// The registry's code lists kept in the local table CisPetPasu, filled from the practice's copy of
// the list (data/local/CisPetPasu.DB under the home folder, a Paradox table) whenever that file is
// newer than what the table holds. The row of list 0 keeps the copied file's time.
namespace karmo {

class Session;

// The lists; an empty optional when the table holds none (no file was ever read). nullopt and a
// report when the local table or the file could not be read.
std::optional<std::optional<PassportCodeLists>> LoadPassportCodeLists(Session& session);

}  // namespace karmo
