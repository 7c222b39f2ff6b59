#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace karmo {

class Database;
class Session;

// One named text of the table `notes`.
struct Note {
    int id = 0;
    QString name;  // nazev
    QString text;
};

// The groups of notes (notes.typ): the main window's free notes and the text templates of the
// records. The laboratory report text dialog uses the empty group.
inline constexpr const char* kNoteGroupNotes = "P";
inline constexpr const char* kNoteGroupTemplates = "A";

// The notes of a group, ordered by name; nothing when the statement failed (reported).
std::optional<QList<Note>> ReadNotes(Database& db, const QString& group);
// How many notes the group holds; nothing when the statement failed (reported).
std::optional<int> CountNotes(Database& db, const QString& group);

// The list already holds a note of exactly this name (same letters, same case).
bool NoteNameTaken(const QList<Note>& notes, const QString& name);

// A new, empty note of the group. A name already in `notes` is refused with
// "Poznámka/text <name> už existuje." and "Zadejte jiný název!" on the next line. The new id, or
// nothing when refused or when the statement failed (reported).
std::optional<int> AddNote(Session& session, const QList<Note>& notes, const QString& group,
                           const QString& name);
// Gives note `id` the name `name`. A name another note of `notes` has is refused with
// "Název <name> už existuje." and "Zadejte jiný název!"; the note's own name changes nothing and
// counts as done. False when refused or when the statement failed (reported).
bool RenameNote(Session& session, const QList<Note>& notes, int id, const QString& name);
bool DeleteNote(Database& db, int id);
bool SaveNoteText(Database& db, int id, const QString& text);

// The lines of the printed note: the name, an empty line, then the text.
QString NotePrintText(const QString& name, const QString& text);
// Writes the note to temp/RtfTemp.rtf and opens it with its program; false when the file could
// not be written or opened (the user was told).
bool PrintNote(Session& session, const QString& name, const QString& text);

}  // namespace karmo
