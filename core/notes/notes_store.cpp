/*
 * Reads and edits the rows of the table `notes` with bound SQL statements and turns a note into a
 * file to print. A failed statement comes back as an empty optional or as false, so a caller can
 * tell it from an empty group. The name checks look at the list the caller passes in and not at
 * the table, so that list has to be a fresh one of the same group when a note is added or renamed.
 */
#include "core/notes/notes_store.h"

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/output/output_files.h"

namespace karmo {

namespace {

const QString kNoteLineEnd = QStringLiteral("\r\n");

// The empty group is stored as an empty text, never as NULL, so that "typ = :typ" finds it.
QString storedGroup(const QString& group) {
    return group.isNull() ? QStringLiteral("") : group;
}

}  // namespace

std::optional<QList<Note>> ReadNotes(Database& db, const QString& group) {
    // The id breaks ties between equal names, so repeated reads list them in the same order.
    const auto rows = db.select(Sql("SELECT id, nazev, text FROM notes WHERE typ = :typ ORDER BY nazev, id")
                                    .bind("typ", storedGroup(group)));
    if (!rows)
        return std::nullopt;
    QList<Note> notes;
    for (const Row& row : *rows)
        notes.append({row.value("id").toInt(), row.value("nazev").toString(), row.value("text").toString()});
    return notes;
}

std::optional<int> CountNotes(Database& db, const QString& group) {
    const auto row =
        db.selectFirst(Sql("SELECT COUNT(id) FROM notes WHERE typ = :typ").bind("typ", storedGroup(group)));
    if (!row)
        return std::nullopt;
    // Two levels of optional: the outer one is empty when the statement failed, the inner one when
    // it gave no row, which counts as 0.
    return *row ? (*row)->value(0).toInt() : 0;
}

bool NoteNameTaken(const QList<Note>& notes, const QString& name) {
    for (const Note& note : notes) {
        if (note.name == name)
            return true;
    }
    return false;
}

std::optional<int> AddNote(Session& session, const QList<Note>& notes, const QString& group,
                           const QString& name) {
    if (NoteNameTaken(notes, name)) {
        session.ui.message(Severity::Warning, tr("Poznámka/text %1 už existuje.").arg(name) + kNoteLineEnd +
                                                  tr("Zadejte jiný název!"));
        return std::nullopt;
    }
    // RETURNING hands back the id from the insert itself, so no second query has to find the new
    // row.
    const auto id = session.db.insertReturningId(
        Sql("INSERT INTO notes (typ, nazev, text) VALUES (:typ, :nazev, :text) RETURNING id")
            .bind("typ", storedGroup(group))
            .bind("nazev", name)
            .bind("text", QStringLiteral("")));
    if (!id)
        return std::nullopt;
    return static_cast<int>(*id);
}

bool RenameNote(Session& session, const QList<Note>& notes, int id, const QString& name) {
    // This has to run before the check for taken names: the list contains the note itself, so its
    // own unchanged name would otherwise be refused as a duplicate.
    for (const Note& note : notes) {
        if (note.id == id && note.name == name)
            return true;  // unchanged
    }
    if (NoteNameTaken(notes, name)) {
        session.ui.message(Severity::Warning,
                           tr("Název %1 už existuje.").arg(name) + kNoteLineEnd + tr("Zadejte jiný název!"));
        return false;
    }
    return session.db
        .execute(Sql("UPDATE notes SET nazev = :nazev WHERE id = :id").bind("nazev", name).bind("id", id))
        .has_value();
}

bool DeleteNote(Database& db, int id) {
    return db.execute(Sql("DELETE FROM notes WHERE id = :id").bind("id", id)).has_value();
}

bool SaveNoteText(Database& db, int id, const QString& text) {
    return db.execute(Sql("UPDATE notes SET text = :text WHERE id = :id").bind("text", text).bind("id", id))
        .has_value();
}

QString NotePrintText(const QString& name, const QString& text) {
    QString body = text;
    // Pairs are reduced to a single LF first, because the next step would otherwise turn CR LF
    // into CR CR LF. With both steps, "a\r\nb\nc" becomes "a\r\nb\r\nc".
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QLatin1Char('\n'), kNoteLineEnd);
    return name + kNoteLineEnd + kNoteLineEnd + body;
}

bool PrintNote(Session& session, const QString& name, const QString& text) {
    const QString fileName = QStringLiteral("RtfTemp.rtf");
    // The file name is fixed, so after a failed write nothing is opened; an earlier print could
    // still lie there under the same name.
    if (!WriteTempFile(session, fileName, NotePrintText(name, text).toUtf8()))
        return false;
    return ShellOpen(session, session.paths.tempFolder() + fileName);
}

}  // namespace karmo
