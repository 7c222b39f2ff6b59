#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace karmo {

class Database;

// One line of the practice's user list.
struct UsersListRow {
    int id = 0;
    QString name;    // jmeno
    int active = 0;  // aktivni
    int store = 0;   // sklad
    bool archived = false;
};

// The practice's users, archived last and then by name; nullopt on a failed statement.
std::optional<QList<UsersListRow>> ReadUsersList(Database& db);

}  // namespace karmo
