/*
 * Moves a patient from one owner to another, in a simple or a complete form. Both first run
 * refusal(), then open one transaction that looks for records blocking the change and only
 * afterwards updates the tables. The simple form stops at an unbilled visit and moves the
 * patient's card, `chovy` and `skiagrafie`. The complete form stops at a document in `uhrady`
 * under the former owner and moves the card and the whole list of history tables.
 */
#include "clients/owner_change.h"

#include <QStringList>
#include <optional>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/users/rights_check.h"

namespace karmo {

namespace {

// The tables of a patient's history that carry its owner.
const QStringList kHistoryTables = {"chovy",     "leky", "navsteva", "osvedceni",  "pohyby", "pripady",
                                    "protokoly", "pzt",  "schedule", "skiagrafie", "vykony", "vykonydel"};

// Rights come first, so a user without them learns nothing about the ids. An empty result means
// the change may go on.
std::optional<OwnerChangeResult> refusal(const Session& session, const OwnerChange& change) {
    if (session.ReadOnlyUser || !HasRight(session, 0))
        return OwnerChangeResult::NoRight;
    if (change.patientId <= 0)
        return OwnerChangeResult::NoPatient;
    if (change.newOwnerId <= 0)
        return OwnerChangeResult::NoNewOwner;
    return std::nullopt;
}

bool movePatientCard(Session& session, const OwnerChange& change) {
    return session.db
        .execute(Sql("UPDATE pacient SET majitel = :owner WHERE id = :patient")
                     .bind("owner", change.newOwnerId)
                     .bind("patient", change.patientId))
        .has_value();
}

// Only rows of the former owner move. With patient 7 going from owner 3 to 5, a row under 3
// becomes 5, while one under an earlier owner 2 stays. The table name is put into the text because
// SQL cannot bind it; it must come from fixed names in the code.
bool moveRowsWithFormerOwner(Session& session, const QString& table, const OwnerChange& change) {
    return session.db
        .execute(Sql(QStringLiteral(
                         "UPDATE %1 SET majitel = :owner WHERE pacient = :patient AND majitel = :former")
                         .arg(table))
                     .bind("owner", change.newOwnerId)
                     .bind("patient", change.patientId)
                     .bind("former", change.formerOwnerId))
        .has_value();
}

}  // namespace

OwnerChangeResult ChangeOwnerSimply(Session& session, const OwnerChange& change) {
    if (const auto refused = refusal(session, change))
        return *refused;
    // The transaction's function can return only true or false, so this flag carries the reason
    // out.
    bool unbilled = false;
    const bool ok = session.db.transaction([&] {
        // TRIM makes a `doklad` of blanks count as empty, like NULL. Visits are checked whoever
        // their owner is.
        const auto visit = session.db.selectFirst(Sql("SELECT FIRST 1 id FROM navsteva WHERE pacient = "
                                                      ":patient AND (doklad IS NULL OR TRIM(doklad) = '')")
                                                      .bind("patient", change.patientId));
        // An empty outer optional means the query failed and ends as Failed; a row found inside it
        // means an unbilled visit.
        if (!visit)
            return false;
        if (*visit) {
            unbilled = true;
            return false;
        }
        // The && chain stops at the first update that fails. `skiagrafie` is moved for all the
        // patient's rows, without the condition on the former owner that `chovy` has.
        return movePatientCard(session, change) && moveRowsWithFormerOwner(session, "chovy", change) &&
               session.db
                   .execute(Sql("UPDATE skiagrafie SET majitel = :owner WHERE pacient = :patient")
                                .bind("owner", change.newOwnerId)
                                .bind("patient", change.patientId))
                   .has_value();
    });
    // Asked before `ok`, which is false in this case too and would otherwise report a failure.
    if (unbilled)
        return OwnerChangeResult::UnbilledVisits;
    return ok ? OwnerChangeResult::Changed : OwnerChangeResult::Failed;
}

OwnerChangeResult ChangeOwnerCompletely(Session& session, const OwnerChange& change) {
    if (const auto refused = refusal(session, change))
        return *refused;
    bool documents = false;
    const bool ok = session.db.transaction([&] {
        // Unlike the visit check of the simple form, this one looks only at records under the
        // former owner, so those under other owners do not block the change.
        const auto document = session.db.selectFirst(
            Sql("SELECT FIRST 1 id FROM uhrady WHERE pacient = :patient AND majitel = :former")
                .bind("patient", change.patientId)
                .bind("former", change.formerOwnerId));
        if (!document)
            return false;
        if (*document) {
            documents = true;
            return false;
        }
        if (!movePatientCard(session, change))
            return false;
        // The first table that fails ends the loop, and the false result makes the whole change
        // report Failed.
        for (const QString& table : kHistoryTables) {
            if (!moveRowsWithFormerOwner(session, table, change))
                return false;
        }
        return true;
    });
    if (documents)
        return OwnerChangeResult::Documents;
    return ok ? OwnerChangeResult::Changed : OwnerChangeResult::Failed;
}

}  // namespace karmo
