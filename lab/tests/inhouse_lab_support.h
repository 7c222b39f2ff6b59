/*
 * Inserts sheet rows, the requests that refer to them and the row definitions with plain SQL,
 * taking patient, case, visit and user from the session. A sheet comes first, because its returned
 * id is what the request stores in vysetreni5. The two functions that return an id give 0 when the
 * insert yields none.
 */
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include "core/base/session.h"
#include "core/db/database.h"

// Rows the practice's laboratory writes itself (the sheets' results and the row definitions), put
// in directly as that laboratory's system does.
namespace karmo::testing {

// A sheet row of JOPLAB01 or JOPLAB02 with the session's patient, case and visit; `values` sets
// further columns (o1, h05, duvolnil, ...).
inline int AddInhouseSheet(Session& s, const QString& table, const QHash<QString, QVariant>& values = {}) {
    // This list fixes which columns the INSERT names, and the hash below holds a default for each
    // of them. A column added here without a default would be bound to an empty QVariant.
    QStringList columns = {"datum", "stitek", "pacient", "pripad", "navsteva", "dodber", "zadal", "misto",
                           "ucel",  "vzorek", "objem",   "odebral", "dpredal", "dvyset", "duvolnil", "pozn",
                           "cena",  "zmena",  "o1",      "o2",      "o3"};
    QHash<QString, QVariant> v = {
        {"datum", QDateTime(QDate(2026, 3, 1), QTime(9, 0))},
        {"stitek", "20260001"},
        {"pacient", s.CurrentPatient.Id},
        {"pripad", s.CurrentCase.Id},
        {"navsteva", s.CurrentVisitId},
        {"dodber", QDateTime(QDate(2026, 3, 1), QTime(8, 30))},
        {"zadal", s.CurrentUser.UserId},
        {"misto", 0},
        {"ucel", 0},
        {"vzorek", 0},
        {"objem", 2.5},
        {"odebral", s.CurrentUser.UserId},
        {"dpredal", QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {"dvyset", QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {"duvolnil", QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {"pozn", ""},
        {"cena", 0},
        {"zmena", QDateTime(QDate(2026, 3, 1), QTime(9, 0))},
        {"o1", 0},
        {"o2", 0},
        {"o3", 0},
    };
    for (auto it = values.begin(); it != values.end(); ++it) {
        // A default is replaced, a new column is appended: with o1 and h05 given, o1 keeps its
        // place and h05 becomes the 22nd column. Naming a column twice would make the statement
        // invalid.
        if (!columns.contains(it.key()))
            columns.append(it.key());
        v[it.key()] = it.value();
    }
    // Each column name serves as its placeholder too, o1 as :o1. Names and placeholders come from
    // the same list, so they stay in step whatever order the hash was walked in.
    QStringList params;
    for (const QString& c : columns)
        params.append(QLatin1Char(':') + c);
    Sql insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                   .arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    for (const QString& c : columns)
        insert.bind(c, v.value(c));
    return int(s.db.insertReturningId(insert).value_or(0));
}

// The request of kind 4 or 5 pointing at the sheet row.
inline int AddInhouseRequest(Session& s, int kind, int sheetId, int number, int labId = 0) {
    // Kind 4 gets the biochemistry text and any other kind the haematology one. The date is the
    // database's current time, not the fixed March day of the sheet.
    return int(s.db.insertReturningId(
                       Sql("INSERT INTO zadanky (pripad, navsteva, cislo, kod, lab_id, typ, vysetreni5, datum) "
                           "VALUES (:p, :n, :c, :k, :l, :t, :s, CURRENT_TIMESTAMP) RETURNING id")
                           .bind("p", s.CurrentCase.Id)
                           .bind("n", s.CurrentVisitId)
                           .bind("c", number)
                           .bind("k", kind == 4 ? "CKL BIOCHEMICKÉ VYŠETŘENÍ" : "CKL HEMATOLOGICKÉ VYŠETŘENÍ")
                           .bind("l", labId)
                           .bind("t", kind)
                           .bind("s", sheetId))
                   .value_or(0));
}

// A row definition of JOPLABH.
inline void AddResultDefinition(Session& s, int table, int row, const QString& unit, double min, double max,
                                double price) {
    // Here the table is given by number, not by name as for a sheet. Each call adds one row and
    // does not look for an earlier definition of the same table and row.
    s.db.execute(Sql("INSERT INTO JOPLABH (tabulka, radek, jedn, minh, maxh, cena) "
                     "VALUES (:t, :r, :j, :mi, :ma, :c)")
                     .bind("t", table)
                     .bind("r", row)
                     .bind("j", unit)
                     .bind("mi", min)
                     .bind("ma", max)
                     .bind("c", price));
}

}  // namespace karmo::testing
