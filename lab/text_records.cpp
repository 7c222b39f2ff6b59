/*
 * Reads and writes the texts of reports in zpravy and of free-text requests in zadanky; the two
 * record readers turn a row into a value struct that the matching save function takes back. Texts
 * pass through StoredLines on the way into the database and through EditorLines on the way out. A
 * save with id 0 inserts a row under the session's current case and visit, any other id updates
 * that row. The record readers keep a failed statement (outer nullopt) apart from a row that does
 * not exist (empty inner optional), so a caller has to test both levels.
 */
#include "lab/text_records.h"

#include "core/base/session.h"

namespace karmo {

std::optional<QStringList> ReadReportPurposes(Session& session) {
    const auto rows = session.db.select(Sql("SELECT text FROM ucely ORDER BY id, klic"));
    // An empty table gives an empty list; nullopt is kept for the failed statement.
    if (!rows)
        return std::nullopt;
    QStringList purposes;
    for (const Row& row : *rows)
        purposes.append(row.value(0).toString());
    return purposes;
}

QString StoredLines(const QString& editorText) {
    QString text = editorText;
    // Everything is brought down to LF first, so mixed line ends cannot double. Expanding LF
    // directly would turn a CR LF already in the text into CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString EditorLines(const QString& storedText) {
    QString text = storedText;
    // The pair goes before the lone CR: the other way round, each CR LF would become two LF and
    // the text would gain blank lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

std::optional<std::optional<ReportValues>> ReadReport(Session& session, int id) {
    const auto row = session.db.selectFirst(
        Sql("SELECT id, duvod, datum, text FROM zpravy WHERE id = :id").bind("id", id));
    if (!row)
        return std::nullopt;
    // The inner type is spelled out because a plain nullopt here would read as the failed
    // statement above.
    if (!row->has_value())
        return std::optional<ReportValues>();
    const Row& r = **row;
    return std::optional<ReportValues>(ReportValues{r.value("id").toInt(), r.value("duvod").toString(),
                                                    r.value("datum").toDate(),
                                                    EditorLines(r.value("text").toString())});
}

RequestSaveResult SaveReport(Session& session, const ReportValues& report) {
    if (report.id == 0) {
        const auto id = session.db.insertReturningId(
            Sql("INSERT INTO zpravy (pripad, navsteva, duvod, datum, text) "
                "VALUES (:pripad, :navsteva, :duvod, :datum, :text) RETURNING id")
                .bind("pripad", session.CurrentCase.Id)
                .bind("navsteva", session.CurrentVisitId)
                .bind("duvod", report.purpose)
                .bind("datum", report.date)
                .bind("text", StoredLines(report.text)));
        if (!id)
            return {};
        return {RequestSave::Saved, int(*id)};
    }
    // The case and visit stay as the insert set them, whatever is current in the session when the
    // edit is saved.
    const auto changed =
        session.db.execute(Sql("UPDATE zpravy SET text = :text, datum = :datum WHERE id = :id")
                               .bind("text", StoredLines(report.text))
                               .bind("datum", report.date)
                               .bind("id", report.id));
    // No value means that the statement failed; a count of 0 means that it ran but found no row
    // with this id, which becomes Missing below.
    if (!changed)
        return {};
    return {*changed > 0 ? RequestSave::Saved : RequestSave::Missing, report.id};
}

std::optional<std::optional<TextRequestValues>> ReadTextRequest(Session& session, int id) {
    const auto row = ReadStoredRequest(session, id);
    if (!row)
        return std::nullopt;
    if (!row->has_value())
        return std::optional<TextRequestValues>();
    const Row& r = **row;
    return std::optional<TextRequestValues>(TextRequestValues{
        r.value("id").toInt(), r.value("cislo").toInt(), r.value("kod").toString(), r.value("lab_id").toInt(),
        r.value("datum").toDateTime().date(), EditorLines(r.value("text").toString())});
}

RequestSaveResult SaveTextRequest(Session& session, const TextRequestValues& request) {
    // The date is stored with the time 00:00, and ReadTextRequest takes only the date part back.
    const QDateTime dated(request.date, QTime(0, 0));
    // The write is handed over as a lambda that answers in three ways: nullopt for a failed
    // statement, 0 when the update found no row, otherwise the id of the written row. It captures
    // by reference, so it must run before this function returns.
    return SaveNumberedRequest(session, request.number, request.id, [&]() -> std::optional<int> {
        if (request.id == 0) {
            // Columns and values are matched by position: the first 0 after :lab_id is typ, the
            // next five fill vysetreni0 to vysetreni4. Both lists must change together, or the
            // constants slip into the wrong columns.
            const auto id = session.db.insertReturningId(
                Sql("INSERT INTO zadanky (pripad, navsteva, cislo, kod, lab_id, typ, vysetreni0, vysetreni1, "
                    "vysetreni2, vysetreni3, vysetreni4, jine, duvod, plati, platce, material, bse, "
                    "zpplatby, "
                    "cena, poslat, ovs, poslats, misto, datum, text) "
                    "VALUES (:pripad, :navsteva, :cislo, :kod, :lab_id, 0, 0, 0, 0, 0, 0, '', -1, -1, '', "
                    "'', 0, "
                    "-1, 0, 0, '', '', '', :datum, :text) RETURNING id")
                    .bind("pripad", session.CurrentCase.Id)
                    .bind("navsteva", session.CurrentVisitId)
                    .bind("cislo", request.number)
                    .bind("kod", request.purpose)
                    .bind("lab_id", request.labId)
                    .bind("datum", dated)
                    .bind("text", StoredLines(request.text)));
            if (!id)
                return std::nullopt;
            return int(*id);
        }
        const auto changed = session.db.execute(Sql("UPDATE zadanky SET cislo = :cislo, kod = :kod, lab_id = "
                                                    ":lab_id, text = :text, datum = :datum "
                                                    "WHERE id = :id")
                                                    .bind("cislo", request.number)
                                                    .bind("kod", request.purpose)
                                                    .bind("lab_id", request.labId)
                                                    .bind("text", StoredLines(request.text))
                                                    .bind("datum", dated)
                                                    .bind("id", request.id));
        if (!changed)
            return std::nullopt;
        // 0 can stand for the vanished row because this branch runs only with an id other than 0.
        return *changed > 0 ? request.id : 0;
    });
}

}  // namespace karmo
