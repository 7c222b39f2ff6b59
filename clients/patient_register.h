#pragma once

#include <QString>
#include <optional>

#include "core/db/database.h"

namespace karmo {

class Session;

// The animals the patient register lists: every field given narrows the list, texts as prefixes.
struct PatientRegisterFilter {
    QString species;
    QString breed;
    QString name;
    int patientId = 0;  // 0: any

    bool empty() const { return species.isEmpty() && breed.isEmpty() && name.isEmpty() && patientId <= 0; }
};

// Every animal with its owner, as the register lists them, ordered by species, breed and name.
Sql PatientRegisterQuery(const PatientRegisterFilter& filter);

// The animals of the register as PatientRegisterQuery gives them; nothing when the read failed
// (reported).
std::optional<Rows> ReadPatientRegister(Session& session, const PatientRegisterFilter& filter);

}  // namespace karmo
