#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>

// The laboratories the practice sends requests to (`laby`): a name and three more address lines
// printed as the addressee of a request, and a state testing laboratory's number. A request names
// its laboratory by `zadanky.lab_id`, so a laboratory a request names stays.
namespace karmo {

class Session;

// The statement the list of laboratories reads, without its order.
QString LaboratoryListSelect();

// The testing laboratory's number as the list and the editor show it: four digits ("0012").
QString LaboratoryNumberText(int number);

struct Laboratory {
    int id = 0;  // 0: a new laboratory
    QString name;
    QString address1, address2, address3;
    int number = 0;  // cSVU, 0 = none
};

// The laboratory of that id: an empty inner optional when there is none; nullopt when the
// statement failed (reported).
std::optional<std::optional<Laboratory>> ReadLaboratory(Session& session, int id);

enum class LabSave { Saved, Missing, Failed };
struct LabSaveResult {
    LabSave outcome = LabSave::Failed;
    int id = 0;
};
// Saves the laboratory as a new row (id 0) or over its row: the saved row's id. Missing when the
// row was deleted meanwhile; Failed when the statement failed (reported).
LabSaveResult SaveLaboratory(Session& session, const Laboratory& lab);

enum class LabDelete { Deleted, Referenced, Failed };
// Deletes the laboratory unless a request names it, decided in the one statement that deletes, so
// that a request saved by another workstation meanwhile keeps its laboratory.
LabDelete DeleteLaboratory(Session& session, int id);

// ---- The laboratory choice of the request forms ---------------------------------------------------

// One entry of a request form's laboratory list: the name shown, bound to its row.
struct LabChoice {
    int id = 0;
    QString name;
};

// The laboratories in the order of names. With `placeholder`, an empty table gives the single
// entry "Neni nadefinovaná žádná laboratoř!" with id 0. A failure gives an empty list, which the
// form's save then refuses (the statement's failure is reported).
QList<LabChoice> ReadLabChoices(Session& session, bool placeholder);
// The position of the first entry bound to `id`; -1 when none is.
int LabChoicePosition(const QList<LabChoice>& choices, int id);

// Whether the logged-in user may keep the list up to date (the code lists' right).
bool MayMaintainLaboratories(const Session& session);

}  // namespace karmo
