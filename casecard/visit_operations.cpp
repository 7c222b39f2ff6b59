/*
 * Carries out the operations on one whole visit and decides which of them the visit menu offers.
 * Changing the date or deleting runs several statements inside one transaction, where returning
 * false from the lambda marks the whole unit as failed. Deletion first reads the stored lines to
 * return stock and journal services, and only then removes those lines, the dependent records and
 * the visit row. The user lookups keep a failed query (nullopt) apart from an ordinary "nobody"
 * (id 0).
 */
#include "casecard/visit_operations.h"

#include <QStringList>

#include "casecard/case_card_reads.h"
#include "casecard/visit_items.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/count_dialog.h"
#include "core/routines/service_journal.h"
#include "core/routines/stock_movements.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// What a visit's deletion takes with it besides its item lines, from this fixed list only.
const char* const kVisitDependants[] = {"zadanky",  "zpravy",    "obrazky", "vysledky",
                                        "ockovani", "odcerveni", "triasy"};

// The condition shared by the date change and the deletion; VisitMenu adds a second right for the
// deletion.
bool mayChangeVisit(const Session& s, bool held, bool billed) {
    return !held && !billed && !s.ReadOnlyUser && HasRight(s, RightChangeVisitDate);
}

// Posts one stock movement for each line of `kind` that has stock to return, and stops at the
// first failure, leaving DeleteVisit's transaction to undo earlier postings. Owner, patient, case
// and date come from the session's current selection, so `visitId` must be the visit selected
// there. It reads the stored lines and therefore has to run before they are deleted.
bool returnStock(Session& s, ItemKind kind, int visitId) {
    const auto lines = ReadItemLines(s, kind, visitId);
    if (!lines)
        return false;
    for (const ItemLine& line : *lines) {
        if (line.stockToReturn == 0)
            continue;
        StockMovement m;
        m.relatedDate = CurrentVisitAt(s);
        m.itemName = line.name;
        m.unitPrice = line.price;
        m.kind = StockMovementKind::VisitDeleted;
        m.ownerId = s.CurrentOwner.Id;
        m.patientId = s.CurrentPatient.Id;
        m.caseId = s.CurrentCase.Id;
        m.visitId = visitId;
        m.documentNumber = line.document;
        m.note = VisitMovementNote(s);
        if (!PostStockMovement(s, line.store, line.card, line.name, 0, line.stockToReturn, m))
            return false;
    }
    return true;
}

// Like returnStock, this needs the service lines still in the table, so it runs before their
// DELETE.
bool journalServices(Session& s, int visitId) {
    const auto lines = ReadItemLines(s, ItemKind::Service, visitId);
    if (!lines)
        return false;
    for (const ItemLine& line : *lines) {
        if (!LogDeletedService(s, DeletedServiceOf(s, line, visitId, ServiceLogEvent::VisitDeleted)))
            return false;
    }
    return true;
}

}  // namespace

VisitMenuItems VisitMenu(const Session& session, bool visitSelected, bool held, bool billed) {
    VisitMenuItems items;
    // Set before the early return, because a new visit needs no selected one.
    items.newVisit = session.Settings.AdmissionMode;
    if (!visitSelected)
        return items;
    items.changeDate = mayChangeVisit(session, held, billed);
    items.deleteVisit = items.changeDate && HasRight(session, RightCancelCaseOrVisit);
    items.waitingRoom = !held;
    items.changeVet = !held && HasRight(session, RightChangeAttendingVet);
    return items;
}

bool ChangeVisitDate(Session& session, int visitId, const QDateTime& at) {
    return session.db.transaction([&] {
        const auto moved = session.db.execute(
            Sql("UPDATE navsteva SET datum = :datum WHERE id = :id").bind("datum", at).bind("id", visitId));
        // A count other than 1 means that no such visit was updated, and the unit fails. The line
        // tables below are checked only for failure, since a visit may have no lines of some kind.
        if (!moved || *moved != 1)
            return false;
        for (const char* table : {"leky", "vykony", "pzt"}) {
            if (!session.db.execute(Sql(QStringLiteral("UPDATE ") + QLatin1String(table) +
                                        QStringLiteral(" SET datum = :datum WHERE navsteva = :id"))
                                        .bind("datum", at)
                                        .bind("id", visitId)))
                return false;
        }
        return true;
    });
}

bool DeleteVisit(Session& session, int visitId) {
    Session& s = session;
    return s.db.transaction([&] {
        // The visit is checked inside the unit, so that one billed meanwhile is not deleted.
        const auto visit =
            s.db.selectFirst(Sql("SELECT doklad FROM navsteva WHERE id = :id WITH LOCK").bind("id", visitId));
        // Refuses on a failed query, on a missing visit and on a filled `doklad`. A document
        // number of blanks only is trimmed to nothing and counts as not billed.
        if (!visit || !visit->has_value() || !(*visit)->value("doklad").toString().trimmed().isEmpty())
            return false;
        if (!returnStock(s, ItemKind::Drug, visitId) ||
            !s.db.execute(Sql("DELETE FROM leky WHERE navsteva = :id").bind("id", visitId)))
            return false;
        if (!journalServices(s, visitId) ||
            !s.db.execute(Sql("DELETE FROM vykony WHERE navsteva = :id").bind("id", visitId)))
            return false;
        if (!returnStock(s, ItemKind::Material, visitId) ||
            !s.db.execute(Sql("DELETE FROM pzt WHERE navsteva = :id").bind("id", visitId)))
            return false;
        for (const char* table : kVisitDependants) {
            if (!s.db.execute(Sql(QStringLiteral("DELETE FROM ") + QLatin1String(table) +
                                  QStringLiteral(" WHERE navsteva = :id"))
                                  .bind("id", visitId)))
                return false;
        }
        // The visit row goes last, after the rows that refer to it by `navsteva`.
        const auto deleted = s.db.execute(Sql("DELETE FROM navsteva WHERE id = :id").bind("id", visitId));
        return deleted && *deleted == 1;
    });
}

std::optional<int> CaseVisitCount(Session& session, int caseId) {
    const auto row = session.db.selectFirst(Sql(casecard::kCaseVisitCountSql).bind("id", caseId));
    if (!row || !row->has_value())
        return std::nullopt;
    return (*row)->value("n").toInt();
}

bool ChangeAttendingVet(Session& session, int visitId, int userId) {
    const auto changed = session.db.execute(
        Sql("UPDATE navsteva SET userID = :user WHERE id = :id").bind("user", userId).bind("id", visitId));
    return changed && *changed == 1;
}

std::optional<int> UserIdByName(Session& session, const QString& name) {
    const auto row =
        session.db.selectFirst(Sql("SELECT FIRST 1 id FROM users WHERE jmeno = :jmeno").bind("jmeno", name));
    if (!row)
        return std::nullopt;
    return row->has_value() ? (*row)->value("id").toInt() : 0;
}

std::optional<ChosenUser> ChooseUser(Session& session, const QString& caption, const QString& prompt) {
    const auto rows = session.db.select(Sql("SELECT jmeno, id FROM users WHERE archiv = 0 ORDER BY jmeno"));
    if (!rows)
        return std::nullopt;
    QStringList names;
    for (const Row& r : *rows)
        names.append(r.value("jmeno").toString());
    const auto choice = AskChoice(session, caption, prompt, names);
    // Cancelling gives id 0 with an empty name, which is not a failure; a typed name that is
    // unknown gives id 0 with that name.
    if (!choice)
        return ChosenUser{};
    // `names` was filled in the order of `rows`, so one index fits both. If two users share a name
    // at positions 2 and 3, index 3 gives the id of the second one, which a lookup by name could
    // not tell apart.
    if (choice->index >= 0)
        return ChosenUser{rows->at(choice->index).value("id").toInt(), names.at(choice->index)};
    const QString name = choice->text;
    const auto id = UserIdByName(session, name);
    if (!id)
        return std::nullopt;
    if (*id <= 0)
        session.ui.message(Severity::Warning, karmo::tr("Uživatel ") + name + karmo::tr(" není v databázi!"));
    return ChosenUser{*id, name};
}

}  // namespace karmo
