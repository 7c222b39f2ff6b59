#pragma once

#include <QSqlRecord>
#include <optional>

namespace karmo {

struct CommandContext;

// What the two ward lists do with an animal of the ward (a row of hospital_ward.h's lists) and
// with a new one. Each checks the user's rights when it runs.

// "Otevřít kartu zvířete": the card index moves to the row's owner and patient, then the admission
// form (`admissionForm`) or the patient card opens on the animal; the admission form shows as
// patient number pacient.RFID_I (`numberFromPatientNumber`) or the chip number. True when a change
// was saved (the card index has then been read again).
bool OpenWardAnimalCard(CommandContext& c, const QSqlRecord& row, bool admissionForm,
                        bool numberFromPatientNumber);
// "Otevřít případ": with the right to treat, the card index moves to the row's owner, patient and
// case and the case card opens on the case. False when it did not open.
bool OpenWardCase(CommandContext& c, const QSqlRecord& row);
// The admission of a new animal of the card index's owner to hospital: the new case's id, nothing
// when nothing was admitted. The card index and the appointment book are read again after it.
std::optional<int> AdmitToWard(CommandContext& c);

}  // namespace karmo
