#pragma once

namespace karmo {

class Session;

// Reads the colours of the appointment book's workplaces (the first ten by position) into
// Session::WorkplaceColours; the start-up and the workplaces' save both reload them here. False
// (after the error report) when the table cannot be read; the colours are then unchanged.
bool LoadWorkplaceColours(Session& session);

}  // namespace karmo
