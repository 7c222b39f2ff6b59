/*
 * Checks a drug of the code list and writes it to the cis_leku table. A kind travels as its code,
 * and DrugKindIndex turns that code into its position in the list DrugKindCodes builds.
 * SaveDrugRecord doesn't call CheckDrugRecord itself, so a caller has to check first and save
 * after.
 */
#include "items/drug_record_editor.h"

#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

// The position in this list is also the item index in the kind box, so the order must match
// kDrugKindNames in the dialog: code "6" is index 3, the fourth name there.
QStringList DrugKindCodes() {
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("6"),
            QStringLiteral("9")};
}

int DrugKindIndex(const QString& code) {
    return int(DrugKindCodes().indexOf(code));
}

DrugRecordProblem CheckDrugRecord(const DrugRecord& drug) {
    if (drug.name.trimmed().isEmpty())
        return DrugRecordProblem::NoName;
    if (!DrugKindCodes().contains(drug.kindCode))
        return DrugRecordProblem::NoKind;
    return DrugRecordProblem::None;
}

std::optional<int> SaveDrugRecord(Session& session, const DrugRecord& drug, int drugId) {
    // Both statements take their eight values from here, so a new column is bound once; only the
    // update adds :id.
    const auto bindValues = [&](Sql sql) {
        return sql.bind("nazev", drug.name)
            .bind("DruhLeku", drug.kindCode)
            .bind("exp", drug.expiry)
            .bind("ean", drug.ean)
            .bind("pdk", drug.pdk)
            .bind("kod_reg", drug.registrationCode)
            .bind("skupina", drug.group)
            .bind("baleni", drug.package);
    };
    if (drugId == 0) {
        const auto id = session.db.insertReturningId(bindValues(
            Sql(QStringLiteral("INSERT INTO cis_leku (nazev, DruhLeku, exp, ean, pdk, kod_reg, skupina,"
                               " baleni) VALUES (:nazev, :DruhLeku, :exp, :ean, :pdk, :kod_reg,"
                               " :skupina, :baleni) RETURNING id"))));
        if (!id)
            return std::nullopt;
        return int(*id);
    }
    const auto changed = session.db.execute(
        bindValues(Sql(QStringLiteral("UPDATE cis_leku SET nazev = :nazev, DruhLeku = :DruhLeku, exp = :exp,"
                                      " ean = :ean, pdk = :pdk, kod_reg = :kod_reg, skupina = :skupina,"
                                      " baleni = :baleni WHERE id = :id")))
            .bind("id", drugId));
    if (!changed)
        return std::nullopt;
    return drugId;
}

}  // namespace karmo
