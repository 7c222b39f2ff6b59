#pragma once

namespace karmo {
class Session;
}

// The logged-in user's attendance.
namespace karmo {

// The logged-in user arrived since 19:30 yesterday and has not left yet (departure still the
// empty date 30.12.1899). False after a failed statement (reported).
bool HasOpenAttendance(Session& session);

}  // namespace karmo
