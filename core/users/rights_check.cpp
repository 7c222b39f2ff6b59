#include "core/users/rights_check.h"

#include "core/users/user_rights.h"

#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

bool RightsGrant(int rights, int mask) {
    // -1 has every bit set, so it must be refused before the bits are looked at.
    if (rights == kReadOnlyRights)
        return false;
    return (rights & mask) == mask;
}

bool HasRight(const Session& session, int mask) {
    return RightsGrant(session.CurrentUser.Rights, mask);
}

QString GetUserNameById(Session& session, int userId) {
    const auto row = session.db.selectFirst(Sql(kUserNameByIdSql).bind("id", userId));
    if (!row || !*row)
        return {};
    return (*row)->value("jmeno").toString();
}

}  // namespace karmo
