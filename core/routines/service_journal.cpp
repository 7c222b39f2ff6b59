/*
 * Turns one DeletedService into one row of `vykonydel`, adding the clock's time and the current
 * user's id from the session. The function opens no transaction of its own and reports the outcome
 * only through its return value.
 */
#include "core/routines/service_journal.h"

#include "core/base/clock.h"
#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

namespace {

// The limit in characters for `pozn`: a note of 60 characters loses its last 10, a shorter one is
// stored whole.
constexpr int kServiceLogNoteLength = 50;

}  // namespace

// The amounts are stored as the caller gives them; nothing here checks that count, price, VAT and
// total agree.
bool LogDeletedService(Session& session, const DeletedService& service) {
    // Placeholders are matched to values by name, so a new column needs a change in the column
    // list, in VALUES and in the binds. `pohyb` holds the bare number of the event (VisitDeleted
    // goes in as 2), so renumbering the enum would change the meaning of rows already written.
    const auto inserted = session.db.execute(Sql("INSERT INTO vykonydel (datum, datumrel, nazev, kod, pocet, "
                                                 "cena, dph, cdph, celkem, doklad, userid, "
                                                 "pohyb, majitel, pacient, pripad, navsteva, pozn) VALUES "
                                                 "(:datum, :datumrel, :nazev, :kod, :pocet, "
                                                 ":cena, :dph, :cdph, :celkem, :doklad, :userid, :pohyb, "
                                                 ":majitel, :pacient, :pripad, :navsteva, :pozn)")
                                                 .bind("datum", session.clock.now())
                                                 .bind("datumrel", service.relatedAt)
                                                 .bind("nazev", service.name)
                                                 .bind("kod", service.code)
                                                 .bind("pocet", service.count)
                                                 .bind("cena", service.unitPrice)
                                                 .bind("dph", service.vatRate)
                                                 .bind("cdph", service.vatAmount)
                                                 .bind("celkem", service.total)
                                                 .bind("doklad", service.documentNo)
                                                 .bind("userid", session.CurrentUser.UserId)
                                                 .bind("pohyb", static_cast<int>(service.event))
                                                 .bind("majitel", service.ownerId)
                                                 .bind("pacient", service.patientId)
                                                 .bind("pripad", service.caseId)
                                                 .bind("navsteva", service.visitId)
                                                 .bind("pozn", service.note.left(kServiceLogNoteLength)));
    // The result is empty when the statement failed, so it is tested before it is read.
    return inserted && *inserted == 1;
}

}  // namespace karmo
