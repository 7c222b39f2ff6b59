#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/base/form_dialog.h"
#include "core/notes/notes_store.h"
#include "core/notes/ui_notes_form.h"

class QLabel;
class QPlainTextEdit;
class QStandardItemModel;
class QTextEdit;

namespace karmo {

class Session;

// The list of named notes of one group: the names on the left, the selected note's text beside
// them, saved when the text editor is left. New, rename, delete, print, copy to the clipboard and,
// opened for picking, "Vybrat", which closes it with the note's text as picked().
// Typed letters in the list look up the first name that starts with them.
class TfNotes : public UiFormDialog<Ui::TfNotes> {
    Q_OBJECT

  public:
    explicit TfNotes(Session& session, QWidget* parent = nullptr);

    // Set by the caller before FormShow.
    bool PickMode = false;
    QString NoteGroup;

    // Prepares the form for showing: nothing picked, "Vybrat" only when picking, the group's notes.
    void FormShow();

    void NbtnClick();
    void OBtnClick();
    void ZbtnClick();
    void TiskBtnClick();
    void ClipBrdBtnClick();
    void OKbtnClick();
    void DBGrid1DblClick();
    void HelpBtnClick();

    // The text "Vybrat" took since FormShow; none when nothing was picked.
    const std::optional<QString>& picked() const { return picked_; }
    const QList<Note>& notes() const { return notes_; }
    // The note of the current row; none in an empty list.
    std::optional<Note> currentNote() const;
    bool locateId(int id);
    QString locateText() const { return locate_; }
    QString statusText() const;

  protected:
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    // Reads the group's notes again and makes the note `id` current (else the row `row`, else the
    // last row).
    void reopen(int id, int row = -1);
    void rowChanged();
    // Saves the text editor's changes to the note it shows.
    void savePendingText();
    // The grid's incremental search; true when the key was used.
    bool searchKey(QKeyEvent* event);
    int currentRow() const;
    void setCurrentRow(int row);

    Session& session_;
    QStandardItemModel* model_;
    QLabel* countLabel_;
    QList<Note> notes_;
    QString locate_;
    int shownId_ = 0;  // the note whose text the editor shows
    int count_ = 0;
    std::optional<QString> picked_;
};

// Opens the notes of `group` for picking (centred on `owner`): the picked note's text, none when
// the form was closed without a pick.
std::optional<QString> PickNote(Session& session, QWidget* owner, const QString& group);

// Puts `text` into the editor at its caret and gives it the focus: a selection is collapsed to its
// start, not replaced.
void InsertAtCaret(QPlainTextEdit* editor, const QString& text);
void InsertAtCaret(QTextEdit* editor, const QString& text);

// The menu's opener: the text templates, not for picking.
void OpenTextTemplates(Session& session, QWidget* owner);
// The main window's notes button: the practice's notes (group "P"), not for picking.
void OpenPracticeNotes(Session& session, QWidget* owner);

}  // namespace karmo
