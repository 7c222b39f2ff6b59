#pragma once

#include <QString>
#include <optional>

namespace karmo {

class Session;
struct SalesSlip;

// Posts a checked slip as one unit of work: the number of its series taken now (the proposed
// number afresh, so a number another workstation took meanwhile gives way to the next one; a
// typed number as typed, its series raised to it), every line of a stock card taken off its card
// with its journal row (kind "účtování na prodejku"), the slip's row of kind "P" in the document
// journal, and one `prodejky` row per present line keeping what its card really lost. A posting
// that meets another workstation's posting of the same series or card waits for it. On any failure
// (told to the user) nothing is stored and the slip keeps its number; on success the slip carries
// the number posted, which is returned.
std::optional<QString> PostSalesSlip(Session& session, SalesSlip& slip);

}  // namespace karmo
