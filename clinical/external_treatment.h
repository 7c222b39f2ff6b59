#pragma once

#include <QDate>
#include <QString>

namespace karmo {

class Session;

// A vaccination or a deworming the patient received elsewhere, as its dialog holds it. Dates are
// typed "d.M.yyyy".
struct ExternalTreatmentEntry {
    int patientId = 0;
    bool vaccination = true;  // else a deworming
    QString name;             // the vaccine or tablet, stored as typed or picked
    QString dateText;         // the day it was given
    QString dueText;          // a vaccination's revaccination date
    bool invite = true;       // a vaccination is taken into the revaccination invitations
    int categoryChoice = 0;   // the category list's row: 0 "vzteklina", 1 "ostatní"
};

// The field a refused save sends the user back to.
enum class ExternalTreatmentField { None, Name, Date, Due };

struct ExternalTreatmentSave {
    bool saved = false;
    ExternalTreatmentField field = ExternalTreatmentField::None;
};

// The invitation category (InvitationCategory) stored for a row of the category list: "vzteklina"
// rabies (0), "ostatní" other (3).
int ExternalTreatmentCategory(int choice);

// Checks the entry in order (the name, the date, a vaccination's revaccination date: each must be
// given, and a date must be one) with its message, then writes the row of `ockovani` or
// `odcerveni` without case and visit, dated the given day at the present time. Nothing is written
// for an account that may only read; a failed insert is reported.
ExternalTreatmentSave SaveExternalTreatment(Session& session, const ExternalTreatmentEntry& entry);

// The dates of the dialog, written "d.M.yyyy": a spin moves the date by `days`, and an edit without
// a digit becomes today; a text that is no date stays.
QString StepExternalDateText(const QString& text, int days, const QDate& today);
// The revaccination date that leaving a valid vaccination date proposes: twelve months later, the
// day clamped to the month; empty when the text is no date.
QString ExternalDueDateText(const QString& dateText);

}  // namespace karmo
