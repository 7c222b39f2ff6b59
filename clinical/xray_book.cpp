/*
 * Reads and deletes a patient's X-ray records and copies a day's findings into a visit's record.
 * The copy first builds the block of findings, then rewrites the record in one transaction; with
 * no visit, no findings or a failed read of them it stops before that transaction begins. The two
 * listings share one select, which adds the user's name.
 */
#include "clinical/xray_book.h"

#include "casecard/api.h"
#include "core/base/session.h"

namespace karmo {

namespace {

// The records keep the user's name even when the user was deleted: the join leaves it empty.
const char* const kXrayBookSelect =
    "SELECT skiagrafie.*, COALESCE(users.jmeno, '') AS jmeno FROM skiagrafie "
    "LEFT JOIN users ON users.id = skiagrafie.provedl ";

}  // namespace

std::optional<Rows> ReadPatientXrays(Session& s, int patientId, int caseId) {
    QString text =
        QString::fromLatin1(kXrayBookSelect) + QStringLiteral("WHERE skiagrafie.pacient = :pacient");
    // The same test on caseId guards this placeholder and its binding below; the two must stay
    // together, or the statement gets a parameter without a value or a value without a parameter.
    if (caseId != 0)
        text += QStringLiteral(" AND skiagrafie.pripad = :pripad");
    text += QStringLiteral(" ORDER BY skiagrafie.datum DESC, skiagrafie.id DESC");
    Sql sql(text);
    sql.bind("pacient", patientId);
    if (caseId != 0)
        sql.bind("pripad", caseId);
    return s.db.select(sql);
}

std::optional<Rows> ReadXrayBook(Session& s, int patientId) {
    return s.db.select(
        Sql(QString::fromLatin1(kXrayBookSelect) + QStringLiteral("WHERE skiagrafie.pacient = :pacient "
                                                                  "ORDER BY skiagrafie.datum, skiagrafie.id"))
            .bind("pacient", patientId));
}

bool DeleteXrayEntry(Session& s, qint64 number) {
    return s.db.execute(Sql("DELETE FROM skiagrafie WHERE id = :id").bind("id", number)).has_value();
}

std::optional<QString> XrayFindingsBlock(Session& s, int patientId, int caseId, const QDate& day) {
    const auto rows = s.db.select(Sql("SELECT id, krajina, nalez FROM skiagrafie WHERE pacient = :pacient "
                                      "AND pripad = :pripad AND datum = :datum ORDER BY id")
                                      .bind("pacient", patientId)
                                      .bind("pripad", caseId)
                                      .bind("datum", day));
    if (!rows)
        return std::nullopt;
    QStringList lines;
    for (const Row& r : *rows) {
        lines.append(QStringLiteral("RTG snímek č: ") + r.value("id").toString() + QStringLiteral(", ") +
                     r.value("krajina").toString());
        lines.append(RecordForEditor(r.value("nalez").toString()));
    }
    return lines.join(u'\n');
}

bool TransferXrayFindings(Session& s, int patientId, int caseId, const QDate& day, int visitId) {
    if (visitId <= 0)
        return false;
    const auto block = XrayFindingsBlock(s, patientId, caseId, day);
    if (!block || block->isEmpty())
        return false;
    // Reading and writing stay in one transaction and the row is read WITH LOCK, so another user's
    // change to the record cannot slip in between and be overwritten.
    return s.db.transaction([&] {
        const auto row =
            s.db.selectFirst(Sql("SELECT zaznam FROM navsteva WHERE id = :id WITH LOCK").bind("id", visitId));
        // The outer optional is empty when the statement failed, the inner one when no such visit
        // exists.
        if (!row || !*row)
            return false;
        // The stored record as lines: a line end closing its last line starts no empty line.
        QString record = RecordForEditor((*row)->value("zaznam").toString());
        if (record.endsWith(u'\n'))
            record.chop(1);
        // The line end is added after the conversion, so the stored text closes with one whether
        // or not the record had one before.
        const QString placed = RecordForStorage(InsertXrayText(record, *block)) + kRecordLineEnd;
        return s.db
            .execute(Sql("UPDATE navsteva SET zaznam = :zaznam WHERE id = :id")
                         .bind("zaznam", placed)
                         .bind("id", visitId))
            .has_value();
    });
}

}  // namespace karmo
