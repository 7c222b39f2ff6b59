/*
 * Moves one row of `vysledky` between the table and a ResultValues. The id decides what SaveResult
 * does: 0 inserts and returns the new id, another value updates that row. Both directions convert
 * the line ends of the text and map inFile to the "E" in `typ`, so the two functions must change
 * together.
 */
#include "lab/results.h"

#include "core/base/session.h"
#include "core/db/database.h"
#include "lab/text_records.h"

namespace karmo {

std::optional<std::optional<ResultValues>> ReadResult(Session& session, int id) {
    const auto row = session.db.selectFirst(
        Sql("SELECT id, datum, typ, nazev, text, soubor FROM vysledky WHERE id = :id").bind("id", id));
    if (!row)
        return std::nullopt;
    // The outer optional tells whether the statement ran, the inner one whether the row exists.
    if (!row->has_value())
        return std::optional<ResultValues>();
    const Row& r = **row;
    return std::optional<ResultValues>(ResultValues{
        r.value("id").toInt(), r.value("datum").toDateTime(), r.value("typ").toString() == QLatin1String("E"),
        r.value("nazev").toString(), EditorLines(r.value("text").toString()), r.value("soubor").toString()});
}

ResultSaveResult SaveResult(Session& session, const ResultValues& result) {
    const QString location = result.inFile ? QStringLiteral("E") : QString();
    if (result.id == 0) {
        // The patient, case and visit are those current in the session at the moment of saving,
        // not when the dialog was opened.
        const auto id = session.db.insertReturningId(
            Sql("INSERT INTO vysledky (zadanka, pripad, navsteva, pacient, datum, typ, nazev, soubor, text) "
                "VALUES (0, :pripad, :navsteva, :pacient, :datum, :typ, :nazev, :soubor, :text) RETURNING id")
                .bind("pripad", session.CurrentCase.Id)
                .bind("navsteva", session.CurrentVisitId)
                .bind("pacient", session.CurrentPatient.Id)
                .bind("datum", result.at)
                .bind("typ", location)
                .bind("nazev", result.name)
                .bind("soubor", result.file)
                .bind("text", StoredLines(result.text)));
        // The defaults of ResultSaveResult make this Failed with id 0.
        if (!id)
            return {};
        return {ResultSave::Saved, int(*id)};
    }
    // The case, visit and patient are left out, so editing a result while another patient is
    // current does not move it.
    const auto changed = session.db.execute(
        Sql("UPDATE vysledky SET datum = :datum, typ = :typ, nazev = :nazev, text = :text, soubor = :soubor "
            "WHERE id = :id")
            .bind("datum", result.at)
            .bind("typ", location)
            .bind("nazev", result.name)
            .bind("text", StoredLines(result.text))
            .bind("soubor", result.file)
            .bind("id", result.id));
    if (!changed)
        return {};
    if (*changed == 0)
        return {ResultSave::Missing, result.id};
    return {ResultSave::Saved, result.id};
}

}  // namespace karmo
