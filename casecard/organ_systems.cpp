/*
 * Reads the table of organ systems, folds marked rows into one integer mask and stores that mask
 * on a case.
 */
#include "casecard/organ_systems.h"

#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

QList<OrganSystem> ReadOrganSystems(Session& session) {
    QList<OrganSystem> rows;
    const auto read =
        session.db.select(Sql("SELECT id, system, subsystem, bitvalue FROM organy ORDER BY id"));
    if (!read)
        return rows;
    for (const Row& row : *read)
        rows.append({row.value("id").toInt(), row.value("system").toString(),
                     row.value("subsystem").toString(), row.value("bitvalue").toInt()});
    return rows;
}

int OrganMaskOf(const QList<OrganSystem>& rows, const QList<bool>& marked) {
    int mask = 0;
    // The lists are matched by position; rows without a mark entry are ignored. Marked bits 1 and
    // 4 give 5. The sum equals a bitwise OR only while the marked rows share no bits.
    for (int i = 0; i < rows.size() && i < marked.size(); ++i) {
        if (marked[i])
            mask += rows[i].bit;
    }
    return mask;
}

bool SaveCaseOrgans(Session& session, int caseId, int mask) {
    return session.db
        .execute(
            Sql("UPDATE pripady SET organy = :organy WHERE id = :id").bind("organy", mask).bind("id", caseId))
        .has_value();
}

}  // namespace karmo
