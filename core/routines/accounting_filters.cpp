/*
 * Supplies two conditions for accounting queries: a flag read afresh from the database, and a user
 * filter that copies its values from the session when constructed, so later session changes do not
 * reach it.
 */
#include "core/routines/accounting_filters.h"

#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

std::optional<bool> ReadDSeriesLeftOut(Session& session) {
    const auto row = session.db.selectFirst(Sql(QStringLiteral("SELECT GE FROM config")));
    if (!row)
        return std::nullopt;
    // A config table without a row, or a null GE, reads as false.
    return *row && (**row).value(0).toInt() == 1;
}

WorkplaceUserFilter::WorkplaceUserFilter(const Session& session)
    : on_(session.Settings.PerWorkplaceIdentity),
      me_(session.CurrentUser.UserId),
      workplace_(session.CurrentUser.WorkplaceNo) {}

QString WorkplaceUserFilter::condition(const QString& column) const {
    if (!on_)
        return {};
    return QStringLiteral(" AND (%1 = :wf_me OR %1 IN (SELECT id FROM users WHERE cfg = :wf_workplace))")
        .arg(column);
}

void WorkplaceUserFilter::bind(Sql& sql) const {
    // Follows the same switch as condition(), so placeholders and values appear together.
    if (on_)
        sql.bind(QStringLiteral("wf_me"), me_).bind(QStringLiteral("wf_workplace"), workplace_);
}

}  // namespace karmo
