#include "casecard/weights.h"

#include "casecard/case_card_reads.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"

namespace karmo {

std::optional<Rows> ReadWeighingRows(Session& session, int patientId) {
    return session.db.select(Sql(casecard::kWeighingsSql).bind("pacient", patientId));
}

Weighing WeighingOf(const Row& row) {
    return {row.value("id").toInt(), row.value("datum").toDateTime(), row.value("vaha").toDouble()};
}

std::optional<QList<Weighing>> ReadWeighings(Session& session, int patientId) {
    const auto rows = ReadWeighingRows(session, patientId);
    if (!rows)
        return std::nullopt;
    QList<Weighing> list;
    for (const Row& row : *rows)
        list.append(WeighingOf(row));
    return list;
}

std::optional<int> AddWeighing(Session& session, int patientId, const QDateTime& at, double weight) {
    const auto id = session.db.insertReturningId(
        Sql("INSERT INTO vazeni (pacient, datum, vaha) VALUES (:pacient, :datum, :vaha) RETURNING id")
            .bind("pacient", patientId)
            .bind("datum", at)
            .bind("vaha", weight));
    if (!id)
        return std::nullopt;
    return int(*id);
}

bool CorrectWeighing(Session& session, int id, double weight) {
    const auto changed = session.db.execute(
        Sql("UPDATE vazeni SET vaha = :vaha WHERE id = :id").bind("vaha", weight).bind("id", id));
    if (!changed)
        return false;
    if (*changed == 0) {
        session.ui.message(Severity::Warning, karmo::tr("Vážení již neexistuje."));
        return false;
    }
    return true;
}

bool DeleteWeighing(Session& session, int id) {
    return session.db.execute(Sql("DELETE FROM vazeni WHERE id = :id").bind("id", id)).has_value();
}

}  // namespace karmo
