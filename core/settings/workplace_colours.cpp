/*
 * Replaces the session's workplace colours with those in the table, touching them only after the
 * query has succeeded.
 */
#include "core/settings/workplace_colours.h"

#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

bool LoadWorkplaceColours(Session& session) {
    auto rows = session.db.select(Sql("SELECT FIRST 10 barva FROM pracoviste ORDER BY poradi"));
    if (!rows)
        return false;
    // Clears leftovers when there are fewer than ten rows; rows fill slots 1 to 10 and slot 0
    // stays 0.
    session.WorkplaceColours.fill(0);
    for (int i = 0; i < rows->size(); ++i)
        session.WorkplaceColours[i + 1] = rows->at(i).value(0).toInt();
    return true;
}

}  // namespace karmo
