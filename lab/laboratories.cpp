/*
 * Reads, saves and deletes laboratories in `laby` and supplies the choices for the request forms.
 * The results keep a failed statement apart from a missing row, so that a caller can react to
 * each. Deleting depends on `zadanky`, whose rows may still name the laboratory.
 */
#include "lab/laboratories.h"

#include <QCoreApplication>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/users/rights_check.h"

namespace karmo {

// TfLaby takes its columns and the values for its editor from these fields, so a field removed
// here is missing in both.
QString LaboratoryListSelect() {
    return QStringLiteral("SELECT id, nazev, adr1, adr2, adr3, cSVU FROM laby");
}

// Four is the least width, not a limit: 12 gives "0012", while 12345 stays as it is.
QString LaboratoryNumberText(int number) {
    return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

std::optional<std::optional<Laboratory>> ReadLaboratory(Session& session, int id) {
    const auto row = session.db.selectFirst(
        Sql("SELECT id, nazev, adr1, adr2, adr3, cSVU FROM laby WHERE id = :id").bind("id", id));
    if (!row)
        return std::nullopt;
    // The outer optional is filled and the inner one empty; a plain nullopt here would mean a
    // failed statement.
    if (!row->has_value())
        return std::optional<Laboratory>();
    const Row& r = **row;
    return std::optional<Laboratory>(Laboratory{r.value("id").toInt(), r.value("nazev").toString(),
                                                r.value("adr1").toString(), r.value("adr2").toString(),
                                                r.value("adr3").toString(), r.value("cSVU").toInt()});
}

LabSaveResult SaveLaboratory(Session& session, const Laboratory& lab) {
    // Insert and update share these placeholders, so a new column has to be added here and in both
    // statements.
    const auto bindValues = [&lab](Sql sql) {
        return std::move(sql.bind("nazev", lab.name)
                             .bind("adr1", lab.address1)
                             .bind("adr2", lab.address2)
                             .bind("adr3", lab.address3)
                             .bind("csvu", lab.number));
    };
    if (lab.id == 0) {
        const auto id = session.db.insertReturningId(
            bindValues(Sql("INSERT INTO laby (nazev, adr1, adr2, adr3, cSVU) "
                           "VALUES (:nazev, :adr1, :adr2, :adr3, :csvu) RETURNING id")));
        // An empty result carries the defaults: Failed and id 0.
        if (!id)
            return {};
        return {LabSave::Saved, int(*id)};
    }
    const auto changed = session.db.execute(
        bindValues(Sql("UPDATE laby SET nazev = :nazev, adr1 = :adr1, adr2 = :adr2, adr3 = :adr3, "
                       "cSVU = :csvu WHERE id = :id"))
            .bind("id", lab.id));
    if (!changed)
        return {};
    // No row changed means that the id no longer exists.
    return {*changed > 0 ? LabSave::Saved : LabSave::Missing, lab.id};
}

LabDelete DeleteLaboratory(Session& session, int id) {
    const auto deleted = session.db.execute(
        Sql("DELETE FROM laby WHERE id = :id AND NOT EXISTS (SELECT 1 FROM zadanky WHERE lab_id = :lab)")
            .bind("id", id)
            .bind("lab", id));
    if (!deleted)
        return LabDelete::Failed;
    if (*deleted > 0)
        return LabDelete::Deleted;
    // Nothing deleted: a request names it, unless another workstation deleted it first.
    const auto still = session.db.selectFirst(Sql("SELECT id FROM laby WHERE id = :id").bind("id", id));
    if (!still)
        return LabDelete::Failed;
    // A row that is already gone counts as Deleted, so TfLaby reads its list again instead of
    // showing a refusal.
    return still->has_value() ? LabDelete::Referenced : LabDelete::Deleted;
}

QList<LabChoice> ReadLabChoices(Session& session, bool placeholder) {
    QList<LabChoice> choices;
    // The id settles the order of equal names, which keeps positions steady between two reads;
    // MaintainLabChoice selects by position.
    const auto rows = session.db.select(Sql("SELECT id, nazev FROM laby ORDER BY nazev, id"));
    if (!rows)
        return choices;
    for (const Row& row : *rows)
        choices.append({row.value("id").toInt(), row.value("nazev").toString()});
    // Reached only after a successful read, so the placeholder does not hide a failure.
    if (choices.isEmpty() && placeholder)
        choices.append(
            {0, QCoreApplication::translate("karmo::LabChoice", "Neni nadefinovaná žádná laboratoř!")});
    return choices;
}

int LabChoicePosition(const QList<LabChoice>& choices, int id) {
    for (int i = 0; i < choices.size(); ++i)
        if (choices[i].id == id)
            return i;
    return -1;
}

bool MayMaintainLaboratories(const Session& session) {
    return HasRight(session, 1);
}

}  // namespace karmo
