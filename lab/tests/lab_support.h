#pragma once

#include <QString>

#include "core/base/session.h"
#include "core/db/database.h"

// Rows of the laboratory's tables that the tests of this folder keep needing.
namespace karmo::testing {

inline int AddLaboratory(Session& s, const QString& name, int number = 0, const QString& address1 = {},
                         const QString& address2 = {}, const QString& address3 = {}) {
    return int(s.db.insertReturningId(Sql("INSERT INTO laby (nazev, adr1, adr2, adr3, cSVU) "
                                          "VALUES (:n, :a1, :a2, :a3, :c) RETURNING id")
                                          .bind("n", name)
                                          .bind("a1", address1)
                                          .bind("a2", address2)
                                          .bind("a3", address3)
                                          .bind("c", number))
                   .value_or(0));
}

// A request of any kind with its number; case and visit are the session's.
inline int AddLabRequest(Session& s, int number, int kind = 0, int labId = 0, const QString& title = {}) {
    return int(
        s.db.insertReturningId(Sql("INSERT INTO zadanky (pripad, navsteva, cislo, kod, lab_id, typ, datum) "
                                   "VALUES (:p, :n, :c, :k, :l, :t, CURRENT_TIMESTAMP) RETURNING id")
                                   .bind("p", s.CurrentCase.Id)
                                   .bind("n", s.CurrentVisitId)
                                   .bind("c", number)
                                   .bind("k", title)
                                   .bind("l", labId)
                                   .bind("t", kind))
            .value_or(0));
}

}  // namespace karmo::testing
