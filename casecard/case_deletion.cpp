/*
 * Removes a case together with the rows recorded under it, as one database transaction. DeleteCase
 * reads the case once into a DeletedCase, refuses it when a document number is found, and then
 * works table by table. The helpers turn the item lines into stock movements and service log
 * entries, which has to happen while those lines still exist. A failed statement travels up as
 * false or as an empty outer optional until the transaction's lambda returns false.
 */
#include "casecard/case_deletion.h"

#include <QDateTime>
#include <QStringList>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/line_stock.h"
#include "core/routines/service_journal.h"
#include "core/routines/stock_movements.h"

namespace karmo {

namespace {

// What a deletion needs to know of the case.
struct DeletedCase {
    int id = 0;
    int ownerId = 0;
    int patientId = 0;
    QString name;
    QDateTime opened;
    QString animal;  // "surname first name: species breed name", the note of its stock returns
};

// The outer optional is empty when the statement failed, the inner one when no case has this id,
// so the caller can stop on the first and treat the second as done. The left joins keep the case
// readable when its owner or patient row is gone; their texts are then empty.
std::optional<std::optional<DeletedCase>> readDeletedCase(Session& session, int caseId) {
    const auto row = session.db.selectFirst(
        Sql("SELECT pripady.majitel, pripady.pacient, pripady.nazev, pripady.otevreno, "
            "majitel.prijmeni, majitel.jmeno, pacient.druh, pacient.rasa, pacient.jmeno AS jmeno_1 "
            "FROM pripady LEFT JOIN majitel ON majitel.id = pripady.majitel "
            "LEFT JOIN pacient ON pacient.id = pripady.pacient WHERE pripady.id = :id")
            .bind("id", caseId));
    if (!row)
        return std::nullopt;
    if (!*row)
        return std::optional<DeletedCase>();
    const Row& r = **row;
    DeletedCase c;
    c.id = caseId;
    c.ownerId = r.value("majitel").toInt();
    c.patientId = r.value("pacient").toInt();
    c.name = r.value("nazev").toString();
    // Only the day is kept: a case opened at 14:30 is carried on as 00:00 of the same day.
    c.opened = QDateTime(r.value("otevreno").toDateTime().date(), QTime(0, 0));
    // The patient's name comes under the alias jmeno_1 because the owner table has a jmeno too.
    // The separators are written even around empty parts, so a case without an owner row gives " :
    // pes pudl Rek".
    c.animal = r.value("prijmeni").toString() + u' ' + r.value("jmeno").toString() + QStringLiteral(": ") +
               r.value("druh").toString() + u' ' + r.value("rasa").toString() + u' ' +
               r.value("jmeno_1").toString();
    return std::optional<DeletedCase>(c);
}

// The drugs or materials of the case give back to their stock cards what their booking took off;
// lines booked without a card return nothing.
bool returnCaseStock(Session& session, const DeletedCase& c, const QString& table) {
    // Both statements return the same columns, so one loop serves drugs and materials. Any name
    // other than "leky" reads pzt.
    const QString select = table == QStringLiteral("leky")
                               ? QStringLiteral(
                                     "SELECT navsteva, idsklad, sklad, nazev, pocet, odepsano, cena, doklad "
                                     "FROM leky WHERE pripad = :pripad ORDER BY cis")
                               : QStringLiteral(
                                     "SELECT navsteva, idsklad, sklad, nazev, pocet, odepsano, cena, doklad "
                                     "FROM pzt WHERE pripad = :pripad ORDER BY cis");
    const auto rows = session.db.select(Sql(select).bind("pripad", c.id));
    if (!rows)
        return false;
    for (const Row& row : *rows) {
        const int card = row.value("idsklad").toInt();
        // The written-off amount is handed over as the raw column value, so that a null can still
        // be told from 0; the count is already a plain number.
        const double returned = StockToReturn(card, row.value("odepsano"), row.value("pocet").toDouble());
        // A zero amount posts no movement. The line itself still goes with the DELETE that follows
        // in DeleteCase.
        if (returned == 0)
            continue;
        StockMovement movement;
        movement.relatedDate = c.opened;
        movement.itemName = row.value("nazev").toString();
        movement.unitPrice = row.value("cena").toDouble();
        movement.kind = StockMovementKind::CaseDeleted;
        movement.ownerId = c.ownerId;
        movement.patientId = c.patientId;
        movement.caseId = c.id;
        movement.visitId = row.value("navsteva").toInt();
        // DeleteCase has already refused a case with a filled document number, so on its path this
        // is empty after trimming.
        movement.documentNumber = row.value("doklad").toString().trimmed();
        movement.note = c.animal;
        // The first failed posting ends the loop. Movements of earlier lines belong to the
        // caller's transaction, so the false must be passed on there and not swallowed.
        if (!PostStockMovement(session, row.value("sklad").toInt(), card, movement.itemName, 0, returned,
                               movement))
            return false;
    }
    return true;
}

// Writes one log entry for each service line, in the order of cis. The rows are its only source,
// so it must run before they are deleted; a case without services succeeds with nothing logged.
bool journalCaseServices(Session& session, const DeletedCase& c) {
    const auto rows = session.db.select(
        Sql("SELECT navsteva, datum, nazev, kod, pocet, cena, dph, cdph, celkem, doklad FROM vykony "
            "WHERE pripad = :pripad ORDER BY cis")
            .bind("pripad", c.id));
    if (!rows)
        return false;
    for (const Row& row : *rows) {
        DeletedService service;
        service.relatedAt = row.value("datum").toDateTime();
        service.name = row.value("nazev").toString();
        service.code = row.value("kod").toString();
        service.count = row.value("pocet").toInt();
        service.unitPrice = row.value("cena").toDouble();
        service.vatRate = row.value("dph").toDouble();
        service.vatAmount = row.value("cdph").toDouble();
        service.total = row.value("celkem").toDouble();
        service.event = ServiceLogEvent::CaseDeleted;
        service.ownerId = c.ownerId;
        service.patientId = c.patientId;
        service.caseId = c.id;
        service.visitId = row.value("navsteva").toInt();
        service.documentNo = row.value("doklad").toString().trimmed();
        // The case name is stored as text because the pripady row will no longer be there to look
        // it up.
        service.note = c.name;
        if (!LogDeletedService(session, service))
            return false;
    }
    return true;
}

// The statement has to contain the placeholder :pripad. Only whether a result came back is
// checked; the value in it is not used.
bool runCaseStatement(Session& session, const QString& statement, int caseId) {
    return session.db.execute(Sql(statement).bind("pripad", caseId)).has_value();
}

}  // namespace

// Asks Firebird's one-row table rdb$database, so the answer is one row when any of the four EXISTS
// holds and no row otherwise. A null document number fails the comparison and three blanks trim to
// an empty text, so neither counts as billed, while " 17" does.
std::optional<bool> CaseHasBilledItems(Session& session, int caseId) {
    const auto row = session.db.selectFirst(
        Sql("SELECT FIRST 1 1 AS billed FROM rdb$database WHERE "
            "EXISTS (SELECT 1 FROM navsteva WHERE pripad = :p1 AND TRIM(doklad) <> '') OR "
            "EXISTS (SELECT 1 FROM leky WHERE pripad = :p2 AND TRIM(doklad) <> '') OR "
            "EXISTS (SELECT 1 FROM vykony WHERE pripad = :p3 AND TRIM(doklad) <> '') OR "
            "EXISTS (SELECT 1 FROM pzt WHERE pripad = :p4 AND TRIM(doklad) <> '')")
            .bind("p1", caseId)
            .bind("p2", caseId)
            .bind("p3", caseId)
            .bind("p4", caseId));
    if (!row)
        return std::nullopt;
    return row->has_value();
}

// The lambda can only answer true or false, and false stands for both a billed case and a failed
// statement. The flag outside it tells the two apart afterwards.
CaseDeletionResult DeleteCase(Session& session, int caseId) {
    bool billed = false;
    const bool ok = session.db.transaction([&] {
        // Reset at the start of the work, so that a run of the lambda never inherits the flag of a
        // run before it.
        billed = false;
        const auto c = readDeletedCase(session, caseId);
        if (!c)
            return false;
        // True here makes the result Deleted, so deleting the same case twice is not an error.
        if (!*c)
            return true;  // gone already
        // Checked inside the transaction and before the first write, so a refused case has had
        // nothing posted or removed.
        const auto hasBilled = CaseHasBilledItems(session, caseId);
        if (!hasBilled)
            return false;
        if (*hasBilled) {
            billed = true;
            return false;
        }
        // The stock is returned first and the rows deleted second; the other way round the select
        // would find no lines and the stock would stay reduced. The || also keeps the DELETE from
        // running after a failed return.
        if (!returnCaseStock(session, **c, QStringLiteral("leky")) ||
            !runCaseStatement(session, QStringLiteral("DELETE FROM leky WHERE pripad = :pripad"), caseId))
            return false;
        if (!journalCaseServices(session, **c) ||
            !runCaseStatement(session, QStringLiteral("DELETE FROM vykony WHERE pripad = :pripad"), caseId))
            return false;
        if (!returnCaseStock(session, **c, QStringLiteral("pzt")) ||
            !runCaseStatement(session, QStringLiteral("DELETE FROM pzt WHERE pripad = :pripad"), caseId))
            return false;
        // The order matters at the end: visits go after the rows that refer to them, and the
        // pripady row goes after this whole list.
        static const QStringList recorded = {
            QStringLiteral("DELETE FROM zadanky WHERE pripad = :pripad"),
            QStringLiteral("DELETE FROM zpravy WHERE pripad = :pripad"),
            QStringLiteral("DELETE FROM obrazky WHERE pripad = :pripad"),
            QStringLiteral("DELETE FROM kresby WHERE pripad = :pripad"),
            QStringLiteral("DELETE FROM schedule WHERE pripad = :pripad"),
            QStringLiteral("DELETE FROM vysledky WHERE pripad = :pripad"),
            QStringLiteral("DELETE FROM ockovani WHERE pripad = :pripad"),
            QStringLiteral("DELETE FROM odcerveni WHERE pripad = :pripad"),
            QStringLiteral("DELETE FROM triasy WHERE pripad = :pripad"),
            // X-ray records and bite protocols are kept on their own: they only lose the case.
            QStringLiteral("UPDATE skiagrafie SET pripad = NULL WHERE pripad = :pripad"),
            QStringLiteral("UPDATE protokoly SET pripad = NULL, navsteva = NULL WHERE pripad = :pripad"),
            QStringLiteral("DELETE FROM navsteva WHERE pripad = :pripad"),
        };
        for (const QString& statement : recorded) {
            if (!runCaseStatement(session, statement, caseId))
                return false;
        }
        return session.db.execute(Sql("DELETE FROM pripady WHERE id = :id").bind("id", caseId)).has_value();
    });
    // Tested before ok, because a billed case also leaves the transaction with false.
    if (billed)
        return CaseDeletionResult::Billed;
    return ok ? CaseDeletionResult::Deleted : CaseDeletionResult::Failed;
}

}  // namespace karmo
