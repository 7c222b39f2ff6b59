#pragma once

#include <QSqlRecord>
#include <QString>
#include <QStringList>

class QWidget;

namespace karmo {

struct CommandContext;

class CardIndex;
class Session;

// The commands on the owners and animals of the card index. Each acts on the rows selected in
// `index`, checks the user's rights when it runs, and leaves the card index on the changed row.

// A new owner through the owner card; the card index then shows him.
bool NewOwnerFromCardIndex(Session& session, QWidget* parent, CardIndex& index);
// The card of the selected owner; "Kartu musíte nejdříve založit!" without one.
bool OpenOwnerFromCardIndex(Session& session, QWidget* parent, CardIndex& index);

// The address lines of the owner's label. A herd's owner (a farm) is labelled by his surname,
// with the first name on a line of its own when there is one.
QStringList OwnerAddressLabelLines(const QSqlRecord& owner, bool herd);
// The address label of the selected owner on the workstation's label template, at the label
// place the user gives.
bool PrintOwnerAddressLabel(Session& session, const CardIndex& index);
// The business card of the selected owner.
bool WriteSelectedOwnerBusinessCard(Session& session, const CardIndex& index);

// What the owner grid's popup offers now.
struct OwnerPopupItems {
    bool deleteOwner = false;
    bool mergeOwners = false;  // with the cancelling right, when more than one owner is listed
};
OwnerPopupItems OwnerPopupState(const Session& session, const CardIndex& index);
// Deletes the selected owner when nothing is recorded for him (asked first); the following
// owner becomes current, the first one when he was the last.
bool DeleteSelectedOwner(Session& session, CardIndex& index);

// A new animal of the selected owner through the new patient card; the card index then shows it.
// (With admissions on, new animals come through the admission form, which this program does not
// have yet: nothing opens.)
bool NewPatientFromCardIndex(CommandContext& context, CardIndex& index);

// What the patient grid's popup offers now, and the caption of its sold item.
struct PatientPopupItems {
    bool deletePatient = false;
    bool sold = false;
    bool mergePatients = false;  // with the cancelling right, when the owner has several animals
    QString soldCaption;
};
PatientPopupItems PatientPopupState(const Session& session, const CardIndex& index);
// Deletes the selected animal when nothing is recorded for it (asked first), in one
// transaction; the owner's first animal becomes current.
bool DeleteSelectedPatient(Session& session, CardIndex& index);
// Marks the selected animal sold, or unsold when it is sold; it stays selected.
bool ToggleSelectedPatientSold(Session& session, CardIndex& index);

}  // namespace karmo
