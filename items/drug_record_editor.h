#pragma once

#include <QStringList>
#include <optional>

namespace karmo {

class Session;

// The kind codes of the drug code list (DruhLeku), in the order of the editor's kind box.
QStringList DrugKindCodes();
// The item of the kind box for a kind code; -1 for a code the box does not offer.
int DrugKindIndex(const QString& code);

// A drug of the code list as the editor fills it.
struct DrugRecord {
    QString name;
    int expiry = 0;
    QString ean;
    QString pdk;
    QString registrationCode;
    QString package;
    QString kindCode;  // one of DrugKindCodes()
    int group = -1;    // the therapeutic group's index
};

// What keeps a drug from being saved.
enum class DrugRecordProblem { None, NoName, NoKind };
DrugRecordProblem CheckDrugRecord(const DrugRecord& drug);

// Inserts the drug (drugId 0) or changes the drug `drugId`; its id, nothing when the save failed
// (reported).
std::optional<int> SaveDrugRecord(Session& session, const DrugRecord& drug, int drugId);

}  // namespace karmo
