/*
 * Folds one owner, animal or case card into another by re-pointing the rows that refer to it and
 * then deleting it. The three merge functions differ only in the MergeKind they hand to mergeCards
 * along with the two ids. Refusals come back as a MergeResult before any SQL runs, and
 * ReportMergeRefusal turns them into a message. The two read functions supply the rows from which
 * animals and cases are picked.
 */
#include "clients/card_merge.h"

#include <QStringList>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// The tables whose rows refer to an owner, an animal or a case. The animals come last in the owner
// merge, after every record that carries the owner.
const QStringList kOwnerTables = {"chovy",    "leky",      "navsteva", "osvedceni", "pohyby",     "pripady",
                                  "prodejky", "protokoly", "pzt",      "schedule",  "skiagrafie", "uhrady",
                                  "vykony",   "vykonydel", "ZamkyPr",  "pacient"};
// chovypopis belongs here because the animals of a herd hang on the herd's patient id, so merging
// two herds moves them as well.
const QStringList kPatientTables = {"chovy",    "chovypopis", "JOPLAB01", "JOPLAB02", "kresby",  "leky",      "navsteva",   "obrazky",
                                    "ockovani", "odcerveni",  "ochrana", "osvedceni", "pohyby",     "pripady",
                                    "prodejky", "protokoly",  "pzt",     "schedule",  "skiagrafie", "uhrady",
                                    "vykony",   "vykonydel",  "vysledky"};
const QStringList kCaseTables = {"JOPLAB01", "JOPLAB02", "kresby",    "leky",      "navsteva", "obrazky",  "ockovani",   "odcerveni",
                                 "pohyby",    "protokoly", "pzt",      "schedule", "skiagrafie", "vykony",
                                 "vykonydel", "vysledky",  "zadanky",  "zpravy",   "triasy"};

// What differs between the three merges: the column that names the card, the tables that carry
// it, the card's own table and the amount the kept card takes over from the merged one.
struct MergeKind {
    QString column;
    // Points at one of the lists above, which live as long as the program; a MergeKind does not
    // own it.
    const QStringList* tables;
    QString cardTable;
    QString summedColumn;  // empty: nothing is carried over
};

MergeResult mergeCards(Session& session, const MergeKind& kind, int keptId, int mergedId) {
    if (!MayMergeCards(session))
        return MergeResult::NoRight;
    // A list without a current row yields id 0, which ends here instead of reaching the SQL.
    if (keptId <= 0 || mergedId <= 0)
        return MergeResult::NothingPicked;
    // With equal ids the summing step would also double the card's own amount: 100 would become
    // 200.
    if (keptId == mergedId)
        return MergeResult::SameCard;
    const bool ok = session.db.transaction([&] {
        // The amount is added while the merged row still exists, since the subselect reads it
        // there. COALESCE turns NULL into 0 on both sides: a kept NULL and a merged 50 give 50,
        // where a bare addition would give NULL.
        if (!kind.summedColumn.isEmpty()) {
            const QString add = QStringLiteral(
                                    "UPDATE %1 SET %2 = COALESCE(%2, 0) + COALESCE((SELECT m.%2 FROM %1 m "
                                    "WHERE m.id = :merged), 0) WHERE id = :kept")
                                    .arg(kind.cardTable, kind.summedColumn);
            if (!session.db.execute(Sql(add).bind("merged", mergedId).bind("kept", keptId)))
                return false;
        }
        // Table and column names are put into the text because SQL placeholders can stand only for
        // values; the ids are bound. The first failing statement makes the lambda return false,
        // and the merge ends as Failed.
        for (const QString& table : *kind.tables) {
            const QString repoint =
                QStringLiteral("UPDATE %1 SET %2 = :kept WHERE %2 = :merged").arg(table, kind.column);
            if (!session.db.execute(Sql(repoint).bind("kept", keptId).bind("merged", mergedId)))
                return false;
        }
        // The card goes last, once the listed tables no longer name its id.
        const QString remove = QStringLiteral("DELETE FROM %1 WHERE id = :merged").arg(kind.cardTable);
        return session.db.execute(Sql(remove).bind("merged", mergedId)).has_value();
    });
    return ok ? MergeResult::Merged : MergeResult::Failed;
}

}  // namespace

// One right, RightCancelCaseOrVisit, covers owners, animals and cases alike; a read-only user is
// refused even when holding it.
bool MayMergeCards(const Session& session) {
    return !session.ReadOnlyUser && HasRight(session, RightCancelCaseOrVisit);
}

MergeResult MergeOwners(Session& session, int keptOwnerId, int mergedOwnerId) {
    return mergeCards(session, {"majitel", &kOwnerTables, "majitel", "kredit"}, keptOwnerId, mergedOwnerId);
}

// The empty summedColumn makes mergeCards skip the summing step, so the kept animal's own row is
// not written at all.
MergeResult MergePatients(Session& session, int keptPatientId, int mergedPatientId) {
    return mergeCards(session, {"pacient", &kPatientTables, "pacient", {}}, keptPatientId, mergedPatientId);
}

// Records name their case in the column pripad, while the cards themselves are in the table
// pripady.
MergeResult MergeCases(Session& session, int keptCaseId, int mergedCaseId) {
    return mergeCards(session, {"pripad", &kCaseTables, "pripady", "zalohy"}, keptCaseId, mergedCaseId);
}

QString OwnerAddressLine(const QString& title, const QString& firstName, const QString& surname,
                         const QString& street, const QString& houseNo, const QString& postCode,
                         const QString& town) {
    const QString line = title + u' ' + firstName + u' ' + surname + QStringLiteral(", ") + street + u' ' +
                         houseNo + QStringLiteral(", ") + postCode + u' ' + town;
    // An empty title would leave the line starting with a blank. Only the start is cleaned:
    // separators around other empty parts stay, so an owner with every part empty gives ",  ,  "
    // and not an empty text.
    qsizetype start = 0;
    while (start < line.size() && line.at(start) == u' ')
        ++start;
    return line.mid(start);
}

QString OwnerAddressLine(const tmajitel& owner) {
    return OwnerAddressLine(owner.Title, owner.FirstName, owner.Surname, owner.Street, owner.HouseNo,
                            owner.PostCode, owner.Town);
}

void ReportMergeRefusal(Session& session, MergeResult result, const QString& sameCardMessage) {
    switch (result) {
        case MergeResult::NoRight:
            session.ui.message(Severity::Warning, karmo::tr("Nemáte oprávnění slučovat karty."));
            break;
        case MergeResult::NothingPicked:
        case MergeResult::SameCard:
            session.ui.message(Severity::Warning, sameCardMessage);
            break;
        case MergeResult::Merged:
        case MergeResult::Failed:
            break;
    }
}

std::optional<Rows> ReadOwnerAnimalsToMerge(Session& session, int ownerId) {
    return session.db.select(Sql("SELECT id, druh, rasa, jmeno, dt_nar, pohlavi, rfid, LYSS, tetovani, barva "
                                 "FROM pacient WHERE majitel = :owner ORDER BY druh, rasa, jmeno")
                                 .bind("owner", ownerId));
}

// The sort key zavreno is a different column from the uzavreno that is selected for display. The
// id has to stay in the select list, because the dialog identifies the picked case by it.
std::optional<Rows> ReadPatientCasesToMerge(Session& session, int patientId) {
    return session.db.select(Sql("SELECT id, otevreno, uzavreno, typ, nazev, referent, ident FROM pripady "
                                 "WHERE pacient = :patient ORDER BY typ DESC, zavreno, id DESC")
                                 .bind("patient", patientId));
}

}  // namespace karmo
