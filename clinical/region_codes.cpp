/*
 * Writes region names to the krajiny table as they are given, without trimming, and joins picked
 * names for the finding. A failure comes back as nullopt or false, and the caller decides what to
 * do next.
 */
#include "clinical/region_codes.h"

#include <QCoreApplication>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

std::optional<int> AddRegion(Session& s, const QString& name) {
    const auto id = s.db.insertReturningId(
        Sql("INSERT INTO krajiny (krajina) VALUES (:krajina) RETURNING id").bind("krajina", name));
    return id ? std::optional<int>(int(*id)) : std::nullopt;
}

bool RenameRegion(Session& s, int id, const QString& name) {
    const auto changed = s.db.execute(
        Sql("UPDATE krajiny SET krajina = :krajina WHERE id = :id").bind("krajina", name).bind("id", id));
    // An empty result is a failed statement; a result of 0 means that it ran but matched no row.
    if (!changed)
        return false;
    // Another workstation deleted the region meanwhile: nothing was renamed.
    if (*changed == 0) {
        s.ui.message(Severity::Warning,
                     QCoreApplication::translate("karmo::TfKrajiny", "Záznam již v databázi neexistuje."));
        return false;
    }
    return true;
}

QString JoinedRegions(const QStringList& names) {
    return names.join(QStringLiteral(", "));
}

}  // namespace karmo
