#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace karmo {

class Session;

// The practice's code list of diagnoses (table cis_dg) and the groups they fall into (the value
// list cis_dgsk).

struct Diagnosis {
    int id = 0;  // 0 for a new diagnosis
    QString name;
    QString code;
    QString group;
    QString note;
};

// The diagnosis as the list editor saves it: blanks in front of the name and the note dropped.
Diagnosis TrimmedDiagnosis(const Diagnosis& diagnosis);
// Writes a new diagnosis (id 0) or the one of its id; the id saved, nullopt when the statement
// failed (reported). The texts are written as given.
std::optional<int> SaveDiagnosis(Session& session, const Diagnosis& diagnosis);
// The groups in their order; nullopt when the statement failed (reported).
std::optional<QStringList> DiagnosisGroups(Session& session);
// The id of the first diagnosis of this name; none when there is none or the statement failed.
std::optional<int> DiagnosisIdByName(Session& session, const QString& name);

// Whether the logged-in user may change the practice's code lists.
bool MayEditClinicalCodeLists(const Session& session);

}  // namespace karmo
