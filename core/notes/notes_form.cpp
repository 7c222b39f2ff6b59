/*
 * Lists the notes of one group beside an editor, either to maintain them or, with PickMode, to
 * hand one text back to the caller. reopen() fills notes_ and the model in the same order, and
 * rowChanged() loads the current note into the editor. shownId_ names the note the editor holds,
 * and savePendingText() writes an edited text back to it when the row changes, the editor loses
 * focus or the form closes. PickMode and NoteGroup have to be set before FormShow(), which uses
 * both.
 */
#include "core/notes/notes_form.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTextEdit>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/formatted_message_dialog.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

constexpr int kNoteIdRole = Qt::UserRole + 1;

// Only leading white space goes: "  a b " becomes "a b ", and a text of nothing but spaces becomes
// empty.
QString trimmedOnTheLeft(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    return text.mid(start);
}

// The text goes in at the start of the selection, which stays as it was after it.
template <class Editor>
void insertAtCaret(Editor* editor, const QString& text) {
    if (!editor)
        return;
    editor->setFocus(Qt::OtherFocusReason);
    QTextCursor cursor = editor->textCursor();
    // Moving the cursor without keeping its anchor drops the selection, so insertText() does not
    // overwrite it. With "cd" selected in "abcdef", inserting "X" gives "abXcdef" and leaves the
    // caret after the X.
    cursor.setPosition(cursor.selectionStart());
    cursor.insertText(text);
    editor->setTextCursor(cursor);
}

}  // namespace

TfNotes::TfNotes(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    model_ = new QStandardItemModel(0, 1, this);
    ui.DBGrid1->setModel(model_);
    ui.DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    countLabel_ = new QLabel(ui.TableStatusBar);
    ui.TableStatusBar->addWidget(countLabel_, 1);
    ui.Splitter1->setStretchFactor(1, 1);

    auto* copy = new QAction(this);
    copy->setObjectName(QStringLiteral("DoSchranky"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // Limits Ctrl+C to the grid and its children, so that in the editor the same keys still copy
    // the selected text.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ui.DBGrid1->addAction(copy);
    connect(copy, &QAction::triggered, this, &TfNotes::ClipBrdBtnClick);

    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfNotes::rowChanged);
    connect(ui.DBGrid1, &QTableView::doubleClicked, this, &TfNotes::DBGrid1DblClick);
    connect(ui.Nbtn, &QPushButton::clicked, this, &TfNotes::NbtnClick);
    connect(ui.OBtn, &QPushButton::clicked, this, &TfNotes::OBtnClick);
    connect(ui.Zbtn, &QPushButton::clicked, this, &TfNotes::ZbtnClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfNotes::TiskBtnClick);
    connect(ui.ClipBrdBtn, &QPushButton::clicked, this, &TfNotes::ClipBrdBtnClick);
    connect(ui.OKbtn, &QPushButton::clicked, this, &TfNotes::OKbtnClick);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfNotes::HelpBtnClick);
    ui.DBGrid1->installEventFilter(this);
    ui.pozn->installEventFilter(this);
    // Comes last because retranslate() uses model_ and countLabel_ and finds the copy action by
    // its object name.
    retranslate();
}

void TfNotes::retranslate() {
    UiFormDialog::retranslate();
    model_->setHorizontalHeaderLabels({tr("Název")});
    if (QAction* copy = findChild<QAction*>(QStringLiteral("DoSchranky")))
        copy->setText(tr("Do schránky"));
    countLabel_->setText(statusText());
}

void TfNotes::FormShow() {
    // Clears an earlier choice, so that closing the form without OK yields no text.
    picked_.reset();
    ui.OKbtn->setVisible(PickMode);
    // Has to be emptied before reopen(), whose rowChanged() compares the current note's name with
    // it.
    locate_.clear();
    ui.LocateT->clear();
    reopen(0, 0);
    ui.DBGrid1->setFocus(Qt::OtherFocusReason);
}

QString TfNotes::statusText() const {
    return tr(" Počet záznamů: ") + QString::number(count_);
}

// Unlike a failed count, which keeps the previous number, a failed read leaves the list empty. The
// signals stay blocked to the end of the method, so the row is set silently and rowChanged() is
// called once, by hand.
void TfNotes::reopen(int id, int row) {
    const auto notes = ReadNotes(session_.db, NoteGroup);
    const QSignalBlocker blocker(ui.DBGrid1->selectionModel());
    notes_ = notes.value_or(QList<Note>());
    model_->removeRows(0, model_->rowCount());
    for (const Note& note : notes_) {
        auto* item = new QStandardItem(note.name);
        item->setData(note.id, kNoteIdRole);
        model_->appendRow(item);
    }
    if (notes)
        count_ = CountNotes(session_.db, NoteGroup).value_or(count_);
    countLabel_->setText(statusText());
    int target = -1;
    for (int i = 0; i < notes_.size() && id > 0; ++i) {
        if (notes_[i].id == id)
            target = i;
    }
    // A negative row means the last note. A number past the end is limited: after the third of
    // three notes (row 2) is deleted, qMin(2, 1) selects row 1.
    if (target < 0 && !notes_.isEmpty())
        target =
            row >= 0 ? qMin(row, static_cast<int>(notes_.size()) - 1) : static_cast<int>(notes_.size()) - 1;
    setCurrentRow(target);
    rowChanged();
}

int TfNotes::currentRow() const {
    const QModelIndex index = ui.DBGrid1->currentIndex();
    return index.isValid() ? index.row() : -1;
}

// Does not block signals itself: locateId() and searchKey() rely on currentRowChanged to bring the
// note into the editor.
void TfNotes::setCurrentRow(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        ui.DBGrid1->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex index = model_->index(row, 0);
    ui.DBGrid1->setCurrentIndex(index);
    ui.DBGrid1->scrollTo(index);
}

std::optional<Note> TfNotes::currentNote() const {
    const int row = currentRow();
    if (row < 0 || row >= notes_.size())
        return std::nullopt;
    return notes_[row];
}

bool TfNotes::locateId(int id) {
    for (int i = 0; i < notes_.size(); ++i) {
        if (notes_[i].id == id) {
            setCurrentRow(i);
            return true;
        }
    }
    return false;
}

void TfNotes::rowChanged() {
    // Runs while shownId_ still names the previous note. It also has to precede currentNote(),
    // because it updates the copy in notes_; if the same note stays current, the other order would
    // put its old text back into the editor.
    savePendingText();
    const auto note = currentNote();
    // Moving to a note that does not begin with the search text ends the search. An empty search
    // text matches any name, so nothing happens then.
    if (note && !UpperCaseCzech(note->name).startsWith(UpperCaseCzech(locate_))) {
        locate_.clear();
        ui.LocateT->clear();
    }
    shownId_ = note ? note->id : 0;
    ui.pozn->setPlainText(note ? note->text : QString());
    // savePendingText() takes the modified flag as a sign of the user's edits, so a freshly loaded
    // text must not carry it.
    ui.pozn->document()->setModified(false);
}

void TfNotes::savePendingText() {
    // 0 in shownId_ means that the editor holds no note, so there is nowhere to save to.
    if (shownId_ <= 0 || !ui.pozn->document()->isModified())
        return;
    const QString text = ui.pozn->toPlainText();
    if (!SaveNoteText(session_.db, shownId_, text))
        return;  // reported; the editor keeps the text
    ui.pozn->document()->setModified(false);
    // Keeps the list in step with the database, so that returning to this note shows the new text
    // without reading the group again.
    for (Note& note : notes_) {
        if (note.id == shownId_)
            note.text = text;
    }
}

bool TfNotes::eventFilter(QObject* watched, QEvent* event) {
    // The event is not consumed here; it goes on to the base class after the save.
    if (watched == ui.pozn && event->type() == QEvent::FocusOut)
        savePendingText();
    if (watched == ui.DBGrid1 && event->type() == QEvent::KeyPress &&
        searchKey(static_cast<QKeyEvent*>(event)))
        return true;
    return UiFormDialog::eventFilter(watched, event);
}

// Adds typed characters to locate_ and moves to the first note whose name begins with it, ignoring
// case. With Alpha, Beta and Bravo, "b" goes to Beta and a following "r" to Bravo. If nothing
// matches, the row stays and the typed text is kept. True means that the key was used up and the
// grid must not see it.
bool TfNotes::searchKey(QKeyEvent* event) {
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!plain)
        return false;
    if (event->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (event->key() == Qt::Key_Backspace) {
        // Once the search text is empty, every name matches and the first note becomes current.
        locate_.chop(1);
    } else {
        const QString text = event->text();
        // Arrows, Enter and other keys without a printable character go on to the grid.
        if (text.isEmpty() || !text.at(0).isPrint())
            return false;
        // Extended before the row moves, because rowChanged() clears a search text that the new
        // note does not match.
        locate_ += text;
    }
    ui.LocateT->setText(locate_);
    const QString wanted = UpperCaseCzech(locate_);
    for (int i = 0; i < notes_.size(); ++i) {
        if (UpperCaseCzech(notes_[i].name).startsWith(wanted)) {
            if (i != currentRow())
                setCurrentRow(i);
            break;
        }
    }
    return true;
}

void TfNotes::NbtnClick() {
    ui.DBGrid1->setFocus(Qt::OtherFocusReason);
    savePendingText();
    const auto answer = session_.ui.inputText(QString(), tr("Zadejte název nové poznámky/textu:"));
    if (!answer)
        return;
    const QString name = trimmedOnTheLeft(*answer);
    // A name of nothing but spaces counts as empty and creates no note.
    if (name.isEmpty())
        return;
    if (const auto id = AddNote(session_, notes_, NoteGroup, name))
        reopen(*id);
}

void TfNotes::OBtnClick() {
    savePendingText();
    const auto note = currentNote();
    if (!note)
        return;
    const auto answer = session_.ui.inputText(QString(), tr("Zadejte název poznámky:"), note->name);
    if (!answer)
        return;
    // An emptied name is taken as it is, like any other.
    const QString name = trimmedOnTheLeft(*answer);
    if (name == note->name)
        return;
    if (RenameNote(session_, notes_, note->id, name))
        reopen(note->id);
}

void TfNotes::ZbtnClick() {
    const auto note = currentNote();
    if (!note)
        return;
    if (session_.ui.ask(tr("Chcete opravdu smazat záznam?"), {Answer::Yes, Answer::No},
                        Severity::Information) != Answer::Yes)
        return;
    // Taken before the deletion, so that reopen() can select the note that moves up into this
    // place.
    const int row = currentRow();
    shownId_ = 0;  // its text goes with it
    if (DeleteNote(session_.db, note->id))
        reopen(0, row);
}

void TfNotes::TiskBtnClick() {
    savePendingText();
    const auto note = currentNote();
    if (note)
        PrintNote(session_, note->name, ui.pozn->toPlainText());
    ui.DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TfNotes::ClipBrdBtnClick() {
    // Copies the whole text as it stands in the editor, unsaved edits included, whatever part of
    // it is selected.
    QGuiApplication::clipboard()->setText(ui.pozn->toPlainText());
    ShowTimedMessage(session_.ui, tr("Zpráva"), tr("Text poznámky byl zkopírován do schránky."), 2000);
    ui.DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TfNotes::OKbtnClick() {
    if (!PickMode)
        return;
    savePendingText();
    // Taken from the editor rather than from notes_, and set before accept(), because PickNote()
    // reads it once the modal run is over.
    picked_ = ui.pozn->toPlainText();
    accept();
}

void TfNotes::DBGrid1DblClick() {
    if (PickMode)
        OKbtnClick();
    else
        OBtnClick();
}

void TfNotes::HelpBtnClick() {
    ShowHelp(session_, 105);
    ui.DBGrid1->setFocus(Qt::OtherFocusReason);
}

// QDialog's accept() and reject() both end in done(), so the last edit is saved even when the form
// is cancelled.
void TfNotes::done(int result) {
    savePendingText();
    UiFormDialog::done(result);
}

std::optional<QString> PickNote(Session& session, QWidget* owner, const QString& group) {
    TfNotes form(session, owner);
    form.PickMode = true;
    form.NoteGroup = group;
    form.FormShow();
    session.ui.runModal(form);
    return form.picked();
}

// QPlainTextEdit and QTextEdit share no base class with a text cursor, so each overload passes its
// editor to the same template. A null editor is ignored there.
void InsertAtCaret(QPlainTextEdit* editor, const QString& text) {
    insertAtCaret(editor, text);
}

void InsertAtCaret(QTextEdit* editor, const QString& text) {
    insertAtCaret(editor, text);
}

namespace {
void openNotesToKeep(Session& session, QWidget* owner, const char* group) {
    TfNotes form(session, owner);
    // Without PickMode the OK button is hidden and a double-click renames the note instead of
    // choosing it.
    form.PickMode = false;
    form.NoteGroup = QLatin1String(group);
    form.FormShow();
    session.ui.runModal(form);
}
}  // namespace

void OpenTextTemplates(Session& session, QWidget* owner) {
    openNotesToKeep(session, owner, kNoteGroupTemplates);
}

void OpenPracticeNotes(Session& session, QWidget* owner) {
    openNotesToKeep(session, owner, kNoteGroupNotes);
}

}  // namespace karmo
