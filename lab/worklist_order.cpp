/*
 * Turns the session's owner and patient and the form's values into a worklist entry, writes it,
 * and then records its study number in config.studie. ProposeStudyNumber only reads that counter;
 * it moves when SendWorklistOrder has written the entry.
 */
#include "lab/worklist_order.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

std::optional<QStringList> ReadWorklistPerformers(Session& s) {
    const auto rows = s.db.select(Sql("SELECT jmeno FROM users ORDER BY id"));
    if (!rows)
        return std::nullopt;
    QStringList names;
    for (const Row& r : *rows)
        names << r.value(0).toString();
    return names;
}

std::optional<int> ProposeStudyNumber(Session& s) {
    const auto row = s.db.selectFirst(Sql("SELECT studie FROM config"));
    if (!row)
        return std::nullopt;
    // A missing config row and a NULL studie both count as 0, so the first proposal is 1; a stored
    // 41 gives 42.
    return (row->has_value() ? (*row)->value(0).toInt() : 0) + 1;
}

std::optional<WorklistEntry> WorklistEntryOfCurrentPatient(const Session& s, const QString& performer,
                                                           int number, const QString& date,
                                                           const QString& time, QString* error) {
    WorklistEntry e;
    e.birthDate = DateFromText(s.CurrentPatient.BirthDate);
    e.admitted = DateFromText(date);
    // One message covers both dates. The error text is set only on this path, so it has a meaning
    // only together with nullopt.
    if (!e.birthDate.isValid() || !e.admitted.isValid()) {
        *error = tr("Nesprávný formát data (dd.mm.yyyy)");
        return std::nullopt;
    }
    e.accession = number;
    e.performer = performer;
    e.ownerSurname = s.CurrentOwner.Surname;
    e.ownerFirstName = s.CurrentOwner.FirstName;
    e.animalName = s.CurrentPatient.Name;
    e.patientId = s.CurrentPatient.Id;
    e.species = s.CurrentPatient.Species;
    e.breed = s.CurrentPatient.Breed;
    e.colour = s.CurrentPatient.Colour;
    e.sex = s.CurrentPatient.Sex;
    // The form gives hours and minutes, the entry also takes seconds: "14:05" becomes "14:05:00".
    e.admittingTime = time.trimmed() + QStringLiteral(":00");
    return e;
}

WorklistSend SendWorklistOrder(Session& s, const QString& performer, int number, const QString& date,
                               const QString& time) {
    QString error;
    const auto entry = WorklistEntryOfCurrentPatient(s, performer, number, date, time, &error);
    if (!entry) {
        s.ui.message(Severity::Error, error);
        return WorklistSend::Refused;
    }
    // The entry is written before the counter is touched, so a refusal leaves config.studie as it
    // was.
    const WorklistResult written = AddWorklistEntry(WorklistPath(s.paths), *entry);
    if (written.outcome != WorklistOutcome::Written) {
        s.ui.message(written.outcome == WorklistOutcome::OtherPatient ? Severity::Warning : Severity::Error,
                     written.error);
        return WorklistSend::Refused;
    }
    // Another workstation may have issued a higher number meanwhile: the counter only rises.
    if (!s.db.execute(Sql("UPDATE config SET studie = :n WHERE studie < :m OR studie IS NULL")
                          .bind("n", number)
                          .bind("m", number)))
        return WorklistSend::CounterFailed;
    // Also reached when the update changed no row: with studie at 50 and number 48 the condition
    // matches nothing, and the order still counts as sent.
    return WorklistSend::Sent;
}

}  // namespace karmo
