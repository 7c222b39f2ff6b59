#pragma once

// What the tests of the ward and the admission share: animals put into hospital as the admission
// leaves them.

#include <QDate>
#include <QString>

#include "core/base/session.h"
#include "core/db/database.h"
#include "testing/row_builders.h"

namespace karmo::testing {

// An animal in hospital: a patient of its own owner (or of `owner`) with its location and patient
// number, and its open hospital case. Gives the case's id; the patient's id in `*patientId`.
struct WardAnimal {
    int owner = 0;
    QString surname = QStringLiteral("Novák");
    QString name = QStringLiteral("Rex");
    QString breed = QStringLiteral("bígl");
    QString sex = QStringLiteral("pes");
    QString colour{};
    std::optional<QDate> born{};  // unset: none stored
    QString location{};
    int number = 0;  // RFID_I
    QString chip{};
    QDate opened = QDate(2026, 3, 1);
    QString ident{};
    QString diagnosis{};
    bool closed = false;
    QString kind = QStringLiteral("H");
};

inline int AddWardAnimal(Session& s, const WardAnimal& a, int* patientId = nullptr) {
    const int owner =
        a.owner ? a.owner : AddOwner(s, {.surname = a.surname, .firstName = QStringLiteral("Jan")});
    const int patient = AddPatient(
        s,
        {.owner = owner, .name = a.name, .breed = a.breed, .sex = a.sex, .rfid = a.chip, .colour = a.colour});
    s.db.execute(Sql("UPDATE pacient SET umisteni = :u, RFID_I = :n, dt_nar = :d WHERE id = :id")
                     .bind("u", a.location)
                     .bind("n", a.number)
                     .bind("d", a.born ? QVariant(QDateTime(*a.born, QTime(0, 0)))
                                       : QVariant(QMetaType(QMetaType::QDateTime)))
                     .bind("id", patient));
    if (patientId)
        *patientId = patient;
    return AddCase(s, {.patient = patient,
                       .name = a.diagnosis,
                       .kind = a.kind,
                       .opened = a.opened,
                       .closed = a.closed ? a.opened.addDays(3) : QDate(),
                       .ident = a.ident});
}

}  // namespace karmo::testing
