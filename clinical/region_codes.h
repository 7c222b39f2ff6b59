#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace karmo {

class Session;

// The body regions the practice X-rays (table krajiny).

// A new region as typed; its id, nullopt when the statement failed (reported).
std::optional<int> AddRegion(Session& session, const QString& name);
// The region's new name as typed; false when the statement failed (reported).
bool RenameRegion(Session& session, int id, const QString& name);
// The picked regions as the finding names them: joined by ", " in the order given.
QString JoinedRegions(const QStringList& names);

}  // namespace karmo
