/*
 * Queries behind the reports tab, run on the session's database with the ids passed as bound
 * parameters. The results keep a failed statement apart from one that found nothing, so callers
 * can stop on the first and carry on with the second.
 */
#include "casecard/medical_reports.h"

#include "casecard/case_card_reads.h"
#include "core/base/session.h"

namespace karmo {

std::optional<Rows> ReadCaseReports(Session& session, int caseId) {
    return session.db.select(Sql(casecard::kCaseReportsSql).bind("pripad", caseId));
}

bool DeleteReport(Session& session, int id) {
    return session.db.execute(Sql("DELETE FROM zpravy WHERE id = :id").bind("id", id)).has_value();
}

std::optional<std::optional<int>> NewestBiteProtocol(Session& session, int caseId) {
    const auto newest = session.db.selectFirst(Sql(casecard::kNewestBiteProtocolSql).bind("pripad", caseId));
    if (!newest)
        return std::nullopt;
    std::optional<int> found;
    if (*newest)
        found = (*newest)->value(0).toInt();
    return found;
}

std::optional<QString> BreedingStation(Session& session, int patientId) {
    const auto station =
        session.db.selectFirst(Sql("SELECT stanice FROM pacient WHERE id = :id").bind("id", patientId));
    if (!station)
        return std::nullopt;
    // A missing patient row and an empty station both come back as an empty text, not as a
    // failure.
    return station->has_value() ? (*station)->value(0).toString() : QString();
}

}  // namespace karmo
