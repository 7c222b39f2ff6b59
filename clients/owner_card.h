#pragma once

#include <QColor>
#include <QDate>
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

#include "core/base/colours.h"

namespace karmo {

class Database;
class Session;

// What the postcode list's pick gives the owner card: the postcode "ddd dd" and the town.
struct PickedPostcode {
    QString postcode;
    QString town;
};
// Reads a postcode pick (postcode 5, place 45, post office 45, district 25 characters): the
// postcode as its first three characters, a blank and the next two, the town from the place
// name, both without trailing blanks. nullopt for an empty text.
std::optional<PickedPostcode> ParsePostcodePick(const QString& pickText);

// The values of the owner card by lower-case column of `majitel`: text columns as QString,
// `kredit` as double, `bonita`, `sleva` and `barva` as int.
using OwnerValues = QHash<QString, QVariant>;

// The values of a `majitel` row as the card holds them (`evidovan` excluded).
OwnerValues OwnerValuesFromRow(const QSqlRecord& row);

// What the saving user may write, checked when the save runs.
struct OwnerSaveRights {
    bool readOnly = false;        // writes nothing
    bool mayRate = false;         // `bonita`
    bool creditUnlocked = false;  // the credit edit was unlocked by a user with the accounting right
};
OwnerSaveRights OwnerSaveRightsOf(const Session& session, bool creditUnlocked);

// Inserts a new owner registered on `registered`; `sprijmeni` and `sjmeno` are computed. Without
// the credit unlocked the credit is 0, without the rating right the rating 100. The new id, or
// nullopt when the statement failed (reported).
std::optional<int> InsertOwner(Database& db, const OwnerValues& values, const QDate& registered,
                               const OwnerSaveRights& rights);
// Updates owner `id` with the columns whose value differs from `loaded` (the values the card was
// filled with); `kredit` and `bonita` only as `rights` allow, `evidovan` never. False when the
// statement failed (reported). Nothing changed: no statement, true.
bool UpdateOwner(Database& db, int id, const OwnerValues& loaded, const OwnerValues& values,
                 const OwnerSaveRights& rights);

// The owner's row of `majitel`; nothing when it does not exist or could not be read.
std::optional<QSqlRecord> ReadOwnerRow(Database& db, int ownerId);

// Where the owner card puts the focus after a save that was refused.
enum class OwnerCardFocus { None, Surname, Email };
struct OwnerCardSave {
    std::optional<int> ownerId;  // the saved owner's id; nothing when refused or failed
    OwnerCardFocus focus = OwnerCardFocus::None;
};
// Saves the owner card as the saving user may: nothing for a read-only user; the surname must be
// given and, where the practice requires it, an e-mail with "@" (or "x") — each refusal told with
// its message. Then inserts a new owner (ownerId 0, registered today) or updates owner `ownerId`
// with what differs from `loaded`.
OwnerCardSave SaveOwnerCard(Session& session, int ownerId, const OwnerValues& loaded,
                            const OwnerValues& values, bool creditUnlocked);

}  // namespace karmo
