#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace karmo {

class Session;

// The operations on a whole visit of the case card's visit list: its date, its deletion and its
// attending vet. Each runs as one unit of work; a failure (reported) changes nothing.

// Which items of the visit list's pop-up menu are offered.
struct VisitMenuItems {
    bool changeDate = false;   // "Změna data návštěvy"
    bool deleteVisit = false;  // "Smazat návštěvu"
    bool waitingRoom = false;  // "Odložit návštěvu do čekárny"
    bool newVisit = false;     // "Nová návštěva": shown only where animals are admitted
    bool changeVet = false;    // "Změna ošetřujícího lékaře"
};
// `held`: another workstation holds the visit; `billed`: it has a billing document.
VisitMenuItems VisitMenu(const Session& session, bool visitSelected, bool held, bool billed);

// Moves the visit and its drug, material and service lines to `at`.
bool ChangeVisitDate(Session& session, int visitId, const QDateTime& at);

// Deletes the visit of the current case with everything booked on it: the drugs and materials
// from stock go back to their cards (journalled as a deleted visit), the services are journalled
// as removed with the visit, and the visit's lines, requests, reports, images, results,
// vaccinations, dewormings and vital signs go with it. A billed visit is refused (false).
bool DeleteVisit(Session& session, int visitId);
// The number of visits the case has; nullopt on failure.
std::optional<int> CaseVisitCount(Session& session, int caseId);

// Makes `userId` the attending vet of the visit.
bool ChangeAttendingVet(Session& session, int visitId, int userId);
// The id of the first user of that name the database returns; 0 when there is none, nullopt on
// failure.
std::optional<int> UserIdByName(Session& session, const QString& name);

// A user picked from the users who are not archived, by name.
struct ChosenUser {
    int id = 0;  // 0: cancelled, or a typed name that is no user (the user was told)
    QString name;
};
// Offers the users; a name chosen from the list gives the id of its row, so that two users of one
// name stay apart, and a typed name the first user of that name. nullopt on failure (reported).
std::optional<ChosenUser> ChooseUser(Session& session, const QString& caption, const QString& prompt);

}  // namespace karmo
