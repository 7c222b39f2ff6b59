#pragma once

#include <QString>

namespace karmo {

// The headings the practice puts into the record text of a new visit (config.zprava, held in
// Settings.MedicalReportPresets): one character a position, a value shorter than six counting as
// filled up with "1". Every record that starts from them (a new visit of the case card, an
// admission) reads them through here.
//
//   1 "TRIAS  teplota:  puls:  dech:"   "1" on
//   2 "ANAMNÉZA"                         "0" off, "2" only for the first visit of a case, else on
//   3 "KLINICKÉ VYŠETŘENÍ"               "1" on
//   4 "DIAGNÓZA: "                       "1" on
//   5 "TERAPIE"                          "1" on
//   6 blank lines between the parts      "1" on
struct RecordPresets {
    enum class Anamnesis { Off, EveryVisit, FirstVisitOnly };

    bool trias = true;
    Anamnesis anamnesis = Anamnesis::EveryVisit;
    bool examination = true;
    bool diagnosis = true;
    bool therapy = true;
    bool blankLines = true;

    bool operator==(const RecordPresets&) const = default;
};

// The stored value filled up with "1" to six characters (a longer one is kept as it is).
QString PaddedRecordPresets(const QString& stored);
RecordPresets ParseRecordPresets(const QString& stored);
// The six characters that store the presets.
QString RecordPresetsText(const RecordPresets& presets);

// The section headings in the language of the records, whatever the language of the program:
// other windows find their places in a record by them.
inline const QString kTriasHeading = QStringLiteral("TRIAS  teplota:  puls:  dech:");
inline const QString kAnamnesisHeading = QStringLiteral("ANAMNÉZA");
inline const QString kExaminationHeading = QStringLiteral("KLINICKÉ VYŠETŘENÍ");
inline const QString kDiagnosisHeading = QStringLiteral("DIAGNÓZA: ");
inline const QString kTherapyHeading = QStringLiteral("TERAPIE");

}  // namespace karmo
