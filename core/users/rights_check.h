#pragma once

#include <QString>

namespace karmo {
class Session;
}

// Whether the logged-in user may do something, and who a user is.
namespace karmo {

// The rights mask `rights` (users.prava) grants every bit of `mask`. The read-only account (-1)
// is granted nothing, not even the empty mask.
bool RightsGrant(int rights, int mask);
// The logged-in user holds every right of the mask.
bool HasRight(const Session& session, int mask);

// users.jmeno of the user; empty when there is none or the statement failed (reported).
QString GetUserNameById(Session& session, int userId);
inline constexpr char kUserNameByIdSql[] = "SELECT jmeno FROM users WHERE id = :id";

}  // namespace karmo
