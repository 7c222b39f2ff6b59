/*
 * Builds one SELECT that joins each animal with its owner and runs it on the session's database.
 * Only the filter fields that are filled in add a condition, and their values are bound as
 * parameters, not written into the text.
 */
#include "clients/patient_register.h"

#include "core/base/session.h"

namespace karmo {

Sql PatientRegisterQuery(const PatientRegisterFilter& filter) {
    // The constant condition lets each filter below add itself with AND, whichever of them comes
    // first.
    QString text = QStringLiteral(
        "SELECT pacient.id, pacient.druh, pacient.rasa, pacient.jmeno, pacient.dt_nar, pacient.pohlavi, "
        "pacient.rfid, pacient.LYSS, pacient.tetovani, pacient.barva, majitel.id AS id_1, majitel.titul, "
        "majitel.jmeno AS jmeno_1, majitel.prijmeni, majitel.ulice, majitel.cp, majitel.psc, majitel.obec "
        "FROM pacient JOIN majitel ON majitel.id = pacient.majitel WHERE 1 = 1");
    if (!filter.species.isEmpty())
        text += QStringLiteral(" AND pacient.druh LIKE :druh");
    if (!filter.breed.isEmpty())
        text += QStringLiteral(" AND pacient.rasa LIKE :rasa");
    if (!filter.name.isEmpty())
        text += QStringLiteral(" AND pacient.jmeno LIKE :jmeno");
    if (filter.patientId > 0)
        text += QStringLiteral(" AND pacient.id = :id");
    text += QStringLiteral(" ORDER BY pacient.druh, pacient.rasa, pacient.jmeno");
    Sql sql(text);
    // These checks repeat those above, so that each placeholder in the text gets its value and no
    // other is bound. The added % makes a prefix search: "pes" is bound as "pes%".
    if (!filter.species.isEmpty())
        sql.bind("druh", filter.species + u'%');
    if (!filter.breed.isEmpty())
        sql.bind("rasa", filter.breed + u'%');
    if (!filter.name.isEmpty())
        sql.bind("jmeno", filter.name + u'%');
    if (filter.patientId > 0)
        sql.bind("id", filter.patientId);
    return sql;
}

std::optional<Rows> ReadPatientRegister(Session& session, const PatientRegisterFilter& filter) {
    return session.db.select(PatientRegisterQuery(filter));
}

}  // namespace karmo
