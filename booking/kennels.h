#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/base/colours.h"
#include "core/db/database.h"

namespace karmo {

class Session;

// The kennels of the pet hotel (table kotce). The reservations of the booking calendar name their
// kennel by its number, so a number stays while any reservation uses it and a kennel with
// reservations is never deleted.

struct KennelRow {
    int id = 0;  // 0 for a new kennel
    QString number;
    QString category;
    int places = 1;
    int colour = kWindowColourValue;
    QString note;
};

// Every kennel by number; nothing when the statement failed (reported).
std::optional<QList<KennelRow>> ReadKennelRows(Database& db);

// Whether any reservation names the kennel `number`; nothing when the statement failed (reported).
std::optional<bool> KennelInUse(Database& db, const QString& number);

// Why a kennel cannot be saved, in the order the save checks.
enum class KennelProblem { None, NoNumber, Taken, NumberInUse };
QString KennelProblemText(KennelProblem problem);

struct KennelSave {
    int id = 0;
    KennelProblem problem = KennelProblem::None;
};
// Checks and saves a new kennel (id 0) or a change, as one unit: the number must be given and
// not be another kennel's (also when another workstation took it meanwhile), and a changed number
// is refused while a reservation uses the old one. Nothing when a statement failed (reported).
std::optional<KennelSave> SaveKennel(Database& db, const KennelRow& kennel);

// The outcome of a delete: Referenced when reservations name the kennel (nothing is deleted).
enum class KennelDelete { Deleted, Referenced };
// Deletes the kennel `id` unless reservations name it, as one unit; nothing when a statement
// failed (reported).
std::optional<KennelDelete> DeleteKennel(Database& db, int id);
QString KennelReferencedText();

// The hotel's layout picture, Sablony/kotce.jpg: opened with its program, or the message that it
// is missing.
void ShowKennelPicture(Session& session);

}  // namespace karmo
