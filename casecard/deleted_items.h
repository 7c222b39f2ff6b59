#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "core/db/database.h"

namespace karmo {

class Session;
struct CommandContext;

// The journal of service lines removed from visits (`vykonydel`) for a period, and the case card of
// a journalled line's visit.
struct DeletedServiceRow {
    int id = 0;
    QDateTime at;  // when the line was removed
    QString name;
    double count = 0, price = 0, total = 0;
    QString userName;  // who removed it
    int ownerId = 0, patientId = 0, caseId = 0, visitId = 0;
};
// The rows of the days `from` .. `to` (the whole last day) whose user is a user of the program,
// oldest first, as read (id, datum, nazev, pocet, cena, celkem, jmeno, majitel, pacient, pripad,
// navsteva) and as records; nullopt on failure (reported).
std::optional<Rows> ReadDeletedServiceRows(Session& session, const QDate& from, const QDate& to);
std::optional<QList<DeletedServiceRow>> ReadDeletedServices(Session& session, const QDate& from,
                                                            const QDate& to);
// The record of one row of ReadDeletedServiceRows.
DeletedServiceRow DeletedServiceFromRow(const Row& row);

// Every row of the period, whatever its user.
struct DeletedServiceTotals {
    double sum = 0;
    int count = 0;
};
std::optional<DeletedServiceTotals> ReadDeletedServiceTotals(Session& session, const QDate& from,
                                                             const QDate& to);

// Makes the row's owner, animal and case the current ones and opens the case card on the row's
// visit as "Karta případu" does (the case's newest visit when that one is gone). A row whose case
// no longer exists is told and opens nothing. False when nothing was opened.
bool OpenDeletedServiceCase(CommandContext& context, const DeletedServiceRow& row);

}  // namespace karmo
