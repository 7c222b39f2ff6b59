#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "core/db/database.h"

namespace karmo {

class Session;

// The service lines of a visit with the user who booked or performed each, summed per user, so that
// an accountant can hand a line to another user and the takings per user come out right. Lines
// whose user is no user of the program are not listed.
struct UserServiceLine {
    int cis = 0;
    QString name;
    int count = 0;
    double price = 0, vat = 0, total = 0;
    QString userName;
    QString document;
    QDateTime at;
    QString herdAnimal;
    QString code;
};
// The lines as rows (cis, nazev, pocet, cena, dph, celkem, jmeno, doklad, datum, kus, kod) in the
// order they were booked; nullopt when the statement failed (reported).
std::optional<Rows> ReadServiceByUserRows(Session& session, int visitId);
UserServiceLine UserServiceLineOf(const Row& row);
std::optional<QList<UserServiceLine>> ReadServicesByUser(Session& session, int visitId);

struct UserServiceSum {
    QString userName;
    double sum = 0;
};
std::optional<QList<UserServiceSum>> ServiceSumsByUser(Session& session, int visitId);

// Books the line to the user with that id.
bool ReassignService(Session& session, int cis, int userId);

}  // namespace karmo
