#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace karmo {

class Session;

// One organ system (or subsystem) a case can be classified into; `bit` is its bit in
// pripady.organy. The rows come with the database.
struct OrganSystem {
    int id = 0;
    QString system;
    QString subsystem;
    int bit = 0;
};

// The organ systems in their order; the rows read before a failure (reported).
QList<OrganSystem> ReadOrganSystems(Session& session);
// A row is shown marked when all its bits are in the mask (a row of bit 0 always is).
inline bool OrganMarked(int bit, int mask) {
    return (bit & mask) == bit;
}
// The mask of the marked rows: the sum of their bits.
int OrganMaskOf(const QList<OrganSystem>& rows, const QList<bool>& marked);
// Writes the case's classification; false when the statement failed (reported).
bool SaveCaseOrgans(Session& session, int caseId, int mask);

}  // namespace karmo
