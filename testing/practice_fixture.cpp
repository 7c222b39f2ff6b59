/*
 * Sets up a logged-in test session and moves its current selection between patients, cases and
 * visits. The constructor logs in, writes the owner, patient, case and visit through the row
 * builders, then selects what it wrote. Selection runs downwards from visit to case to patient,
 * and each step reads its row from the database, so the session shows what was stored. The patient
 * step clears the case, so case and visit fields must be filled after it.
 */
#include "testing/practice_fixture.h"

#include <gtest/gtest.h>

#include "core/users/user_accounts.h"

namespace karmo::testing {

namespace {

Sql withId(const QString& sql, int id) {
    Sql statement(sql);
    // Binds only when the text has the parameter, so a statement without one can go through the
    // same helpers and its id is ignored.
    if (sql.contains(QLatin1String(":id")))
        statement.bind("id", id);
    return statement;
}

}  // namespace

PracticeFixture::PracticeFixture(const PracticeSetup& setup) {
    int attempts = 0;
    EXPECT_EQ(LogInWithPassword(s, kAdminPassword, attempts), PasswordEntry::Accepted);
    s.Workstation.ClientIp = QStringLiteral("10.0.0.1");
    owner = AddOwner(s, setup.owner);
    // The owner's id is known only after its insert, so the copy takes it here and replaces an
    // owner set in the setup.
    NewPatient dog = setup.patient;
    dog.owner = owner;
    patient = AddPatient(s, dog);
    if (!setup.withVisit) {
        selectPatient(patient);
        return;
    }
    caseId = AddCase(s, {.patient = patient});
    visit = AddVisit(s, {.caseId = caseId, .at = setup.visitAt});
    selectVisit(visit);
}

// Clearing comes first, so an unknown patient, like 0, leaves nothing of the earlier selection
// behind.
void PracticeFixture::selectPatient(int patientId) {
    s.CurrentOwner = {};
    s.CurrentPatient = {};
    s.CurrentCase = {};
    if (patientId == 0)
        return;
    // Both tables have a jmeno column; the alias pjmeno keeps the patient's name apart from the
    // owner's first name.
    const auto row = db().selectFirst(
        Sql("SELECT a.majitel, a.druh, a.rasa, a.jmeno AS pjmeno, m.prijmeni, m.jmeno, m.titul, m.ulice, "
            "m.cp, "
            "m.psc, m.obec, m.email FROM pacient a JOIN majitel m ON m.id = a.majitel WHERE a.id = :id")
            .bind("id", patientId));
    if (!row || !*row) {
        ADD_FAILURE() << "There is no patient " << patientId << " to select.";
        return;
    }
    const Row& r = **row;
    s.CurrentOwner.Id = r.value("majitel").toInt();
    s.CurrentOwner.Surname = r.value("prijmeni").toString();
    s.CurrentOwner.FirstName = r.value("jmeno").toString();
    s.CurrentOwner.Title = r.value("titul").toString();
    s.CurrentOwner.Street = r.value("ulice").toString();
    s.CurrentOwner.HouseNo = r.value("cp").toString();
    s.CurrentOwner.PostCode = r.value("psc").toString();
    s.CurrentOwner.Town = r.value("obec").toString();
    s.CurrentOwner.Email = r.value("email").toString();
    s.CurrentPatient.Id = patientId;
    s.CurrentPatient.OwnerId = s.CurrentOwner.Id;
    s.CurrentPatient.Species = r.value("druh").toString();
    s.CurrentPatient.Breed = r.value("rasa").toString();
    s.CurrentPatient.Name = r.value("pjmeno").toString();
}

void PracticeFixture::selectCase(int id, int visitId) {
    const auto row = db().selectFirst(Sql("SELECT pacient, typ, nazev, otevreno, uzavreno, referent, ident, "
                                          "organy FROM pripady WHERE id = :id")
                                          .bind("id", id));
    // An unknown case returns before selectPatient runs, so the earlier selection stays whole.
    if (!row || !*row) {
        ADD_FAILURE() << "There is no case " << id << " to select.";
        return;
    }
    const Row& r = **row;
    selectPatient(r.value("pacient").toInt());
    s.CurrentCase.Id = id;
    s.CurrentCase.Kind = r.value("typ").toString();
    s.CurrentCase.Name = r.value("nazev").toString();
    s.CurrentCase.Opened = r.value("otevreno").toDate().toString(QStringLiteral("dd.MM.yyyy"));
    // This column already holds text (AddCase writes it as dd.MM.yyyy), so it needs no formatting,
    // unlike the opening date.
    s.CurrentCase.Closed = r.value("uzavreno").toString();
    s.CurrentCase.Referent = r.value("referent").toString();
    s.CurrentCase.Ident = r.value("ident").toString();
    s.CurrentCase.Organs = r.value("organy").toInt();
    s.CurrentVisitId = visitId;
}

void PracticeFixture::selectVisit(int visitId) {
    const auto row =
        db().selectFirst(Sql("SELECT pripad, datum FROM navsteva WHERE id = :id").bind("id", visitId));
    if (!row || !*row) {
        ADD_FAILURE() << "There is no visit " << visitId << " to select.";
        return;
    }
    selectCase((*row)->value("pripad").toInt(), visitId);
    // Set after selectCase, which leaves the date and time alone.
    const QDateTime at = (*row)->value("datum").toDateTime();
    s.CurrentVisitDate = at.date().toString(QStringLiteral("dd.MM.yyyy"));
    s.CurrentVisitTime = at.time().toString(QStringLiteral("hh:mm:ss"));
}

void PracticeFixture::setOption(const char* column, const QVariant& value) {
    s.Settings.subsystemOptions.insert(QString::fromLatin1(column).toLower(), value);
}

Rows PracticeFixture::rows(const QString& sql, int id) {
    // A failed query gives the same empty result as one that finds no rows.
    return db().select(withId(sql, id)).value_or(Rows());
}

QVariant PracticeFixture::value(const QString& sql, int id) {
    const auto row = db().selectFirst(withId(sql, id));
    return row && row->has_value() ? (*row)->value(0) : QVariant();
}

}  // namespace karmo::testing
