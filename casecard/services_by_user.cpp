#include "casecard/services_by_user.h"

#include "casecard/case_card_reads.h"
#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

std::optional<Rows> ReadServiceByUserRows(Session& session, int visitId) {
    return session.db.select(Sql(casecard::kServicesByUserSql).bind("id", visitId));
}

UserServiceLine UserServiceLineOf(const Row& r) {
    return {r.value("cis").toInt(),      r.value("nazev").toString(),  r.value("pocet").toInt(),
            r.value("cena").toDouble(),  r.value("dph").toDouble(),    r.value("celkem").toDouble(),
            r.value("jmeno").toString(), r.value("doklad").toString(), r.value("datum").toDateTime(),
            r.value("kus").toString(),   r.value("kod").toString()};
}

std::optional<QList<UserServiceLine>> ReadServicesByUser(Session& session, int visitId) {
    const auto rows = ReadServiceByUserRows(session, visitId);
    if (!rows)
        return std::nullopt;
    QList<UserServiceLine> lines;
    for (const Row& r : *rows)
        lines.append(UserServiceLineOf(r));
    return lines;
}

std::optional<QList<UserServiceSum>> ServiceSumsByUser(Session& session, int visitId) {
    const auto rows = session.db.select(Sql(casecard::kServiceSumsByUserSql).bind("id", visitId));
    if (!rows)
        return std::nullopt;
    QList<UserServiceSum> sums;
    for (const Row& r : *rows)
        sums.append({r.value("jmeno").toString(), r.value("suma").toDouble()});
    return sums;
}

bool ReassignService(Session& session, int cis, int userId) {
    const auto changed = session.db.execute(
        Sql("UPDATE vykony SET userID = :user WHERE cis = :cis").bind("user", userId).bind("cis", cis));
    return changed && *changed == 1;
}

}  // namespace karmo
