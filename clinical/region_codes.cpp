#include "clinical/region_codes.h"

#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

std::optional<int> AddRegion(Session& s, const QString& name) {
    const auto id = s.db.insertReturningId(
        Sql("INSERT INTO krajiny (krajina) VALUES (:krajina) RETURNING id").bind("krajina", name));
    return id ? std::optional<int>(int(*id)) : std::nullopt;
}

bool RenameRegion(Session& s, int id, const QString& name) {
    return s.db
        .execute(
            Sql("UPDATE krajiny SET krajina = :krajina WHERE id = :id").bind("krajina", name).bind("id", id))
        .has_value();
}

QString JoinedRegions(const QStringList& names) {
    return names.join(QStringLiteral(", "));
}

}  // namespace karmo
