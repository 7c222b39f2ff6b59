#pragma once

#include <QDateTime>
#include <QList>
#include <optional>

#include "core/db/database.h"

namespace karmo {

class Session;

// One weighing of a patient.
struct Weighing {
    int id = 0;
    QDateTime at;
    double weight = 0;  // kg
};

// The patient's weighings as rows (id, datum, vaha), newest first; nullopt when the statement
// failed (reported).
std::optional<Rows> ReadWeighingRows(Session& session, int patientId);
// The weighing of one of those rows.
Weighing WeighingOf(const Row& row);
// The patient's weighings, newest first; nullopt when the statement failed (reported).
std::optional<QList<Weighing>> ReadWeighings(Session& session, int patientId);
// Adds a weighing of the day (at 00:00); its id, nullopt on failure.
std::optional<int> AddWeighing(Session& session, int patientId, const QDateTime& at, double weight);
// Corrects the weight of the weighing `id`; false when the statement failed or the weighing is
// gone (both told to the user).
bool CorrectWeighing(Session& session, int id, double weight);
// Deletes the weighing `id`; false when the statement failed (reported).
bool DeleteWeighing(Session& session, int id);

}  // namespace karmo
