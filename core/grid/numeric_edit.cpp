/*
 * A line edit for numbers in which typing, deleting and pasting go through NumericEditRules
 * instead of the base class's own editing. An edit takes a snapshot with state(), lets the rules
 * change it, and writes it back with applyState(), which sets text, caret and selection and
 * reports the edit. Caret movement and copying stay with QLineEdit. Range limits do not block
 * typing here: checkValidChange() announces values within them as the text changes, and
 * focusOutEvent() announces a value outside them when the user leaves.
 */
#include "core/grid/numeric_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "core/grid/numeric_edit_model.h"

namespace karmo {

namespace {

// Keys that only move the caret or the selection (or copy) go to the line edit unchanged; every
// other editing key of the line edit (undo, delete word, delete to the end ...) would break the
// layout and is not passed on.
bool movesOnly(QKeyEvent* e) {
    static const QKeySequence::StandardKey kMoves[] = {
        QKeySequence::MoveToNextChar,    QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,    QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine,
        QKeySequence::SelectNextChar,    QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,    QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine,
        QKeySequence::SelectAll,         QKeySequence::Copy,
    };
    for (auto k : kMoves) {
        if (e->matches(k))
            return true;
    }
    // Catches these keys with modifiers that match none of the platform's standard sequences
    // above.
    switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
    }
}

QChar workstationSeparator() {
    // Follows the application's default locale. A decimal point of several characters is cut to
    // its first, because the rules take a single character.
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.at(0);
}

}  // namespace

TFnpNumericEdit::TFnpNumericEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight);
    // Dropped text would bypass the typing rules.
    setAcceptDrops(false);
    // Set before the connection below, so the initial zero does not emit validChange().
    setText(rules().format(0));
    connect(this, &QLineEdit::textChanged, this, &TFnpNumericEdit::checkValidChange);
}

// Built anew on each call, so a change of decimals, minimum or default locale counts from the next
// key. The maximum is not part of the rules and is checked separately.
NumericEditRules TFnpNumericEdit::rules() const {
    NumericEditRules r;
    r.decimals = decimals_;
    r.minValue = minValue_;
    r.separator = workstationSeparator();
    return r;
}

void TFnpNumericEdit::setDecimals(int decimals) {
    decimals_ = NumericEditRules::clampDecimals(decimals);
    const double current = value();
    // Changing the layout is no edit: the change handlers stay quiet.
    const QSignalBlocker quiet(this);
    setText(rules().format(current));
}

double TFnpNumericEdit::value() const {
    return rules().parse(text());
}

void TFnpNumericEdit::setValue(double value) {
    // Compared as formatted text: a value that renders the same leaves the text, caret and
    // selection alone and emits nothing.
    const QString rendered = rules().format(value);
    if (rendered != text())
        setText(rendered);
}

void TFnpNumericEdit::checkValidChange() {
    bool ok = false;
    const double v = rules().parse(text(), &ok);
    if (ok && minValue_ <= v && v <= maxValue_)
        emit validChange();
}

NumericEditState TFnpNumericEdit::state() const {
    NumericEditState s;
    s.text = text();
    s.caret = cursorPosition();
    if (hasSelectedText()) {
        s.selectionStart = selectionStart();
        s.selectionLength = selectionLength();
    } else {
        // QLineEdit reports a selection start of -1 when nothing is selected, so the caret's
        // position is used instead.
        s.selectionStart = s.caret;
    }
    return s;
}

void TFnpNumericEdit::applyState(const NumericEditState& next) {
    const bool changed = next.text != text();
    if (changed) {
        // setText() clears the modified flag, so the flag is set after it. It also emits
        // textChanged() but not textEdited(); the latter follows below, once caret and selection
        // are in place, so a handler sees the finished state.
        setText(next.text);
        setModified(true);
    }
    deselect();
    if (next.selectionLength > 0)
        setSelection(next.selectionStart, next.selectionLength);
    else
        setCursorPosition(next.caret);
    if (changed)
        emit textEdited(text());
}

// Does not check for read-only itself; cutSelection() and the context menu do that beforehand.
void TFnpNumericEdit::deleteSelectedText() {
    NumericEditState s = state();
    rules().deleteSelection(s);
    applyState(s);
}

void TFnpNumericEdit::cutSelection() {
    if (!hasSelectedText())
        return;
    // A read-only field still copies the selection; only the deletion is left out.
    QGuiApplication::clipboard()->setText(selectedText());
    if (!isReadOnly())
        deleteSelectedText();
}

void TFnpNumericEdit::pasteText(const QString& pasted) {
    if (isReadOnly())
        return;
    NumericEditState s = state();
    rules().paste(s, pasted);
    applyState(s);
}

void TFnpNumericEdit::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        // The dialog's default and cancel buttons act; Enter never edits the text.
        e->ignore();
        return;
    }
    // A read-only field keeps the line edit's own handling, so moving, selecting and copying still
    // work.
    if (isReadOnly() || e->matches(QKeySequence::Copy)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // Cut and Paste are tested before the plain keys because Shift+Delete is Cut on some
    // platforms, and Shift alone still counts as plain below.
    if (e->matches(QKeySequence::Cut)) {
        cutSelection();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        e->accept();
        return;
    }
    // Ctrl+Backspace and similar word deletions are not plain. They match no later branch either
    // and end up ignored.
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (key == Qt::Key_Delete && plain) {
        NumericEditState s = state();
        rules().pressDelete(s);
        applyState(s);
        e->accept();
        return;
    }
    if (key == Qt::Key_Backspace && plain) {
        NumericEditState s = state();
        rules().typeCharacter(s, NumericEditRules::Backspace);
        applyState(s);
        e->accept();
        return;
    }
    if (movesOnly(e)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString typed = e->text();
    if (!typed.isEmpty() && !(e->modifiers() & Qt::ControlModifier) && typed.at(0).isPrint()) {
        NumericEditState s = state();
        const NumericEditRules r = rules();
        // An event may carry several characters. They are applied to one state and written back
        // once, so textEdited() is emitted at most once.
        for (const QChar ch : typed)
            r.typeCharacter(s, ch);
        applyState(s);
        e->accept();
        return;
    }
    // Function keys, Up and Down and the like are for the form.
    e->ignore();
}

void TFnpNumericEdit::inputMethodEvent(QInputMethodEvent* e) {
    // Composed characters pass the same rules as typed ones; no preedit text is shown.
    if (!isReadOnly() && !e->commitString().isEmpty()) {
        NumericEditState s = state();
        const NumericEditRules r = rules();
        for (const QChar ch : e->commitString()) {
            if (ch.isPrint())
                r.typeCharacter(s, ch);
        }
        applyState(s);
    }
    e->accept();
}

void TFnpNumericEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // A click keeps the caret where the user put it, and returning from a menu or another window
    // keeps the selection. Other ways in, such as Tab, select the whole number so that typing
    // replaces it.
    switch (e->reason()) {
        case Qt::MouseFocusReason:
        case Qt::PopupFocusReason:
        case Qt::ActiveWindowFocusReason:
            break;
        default:
            selectAll();
    }
}

void TFnpNumericEdit::focusOutEvent(QFocusEvent* e) {
    // Leaving for another control of the window, not switching windows or opening a menu.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason &&
        minValue_ != maxValue_) {
        bool ok = false;
        const double v = rules().parse(text(), &ok);
        if (ok && (v < minValue_ || v > maxValue_))
            emit invalidEntry();
    }
    QLineEdit::focusOutEvent(e);
}

void TFnpNumericEdit::mouseReleaseEvent(QMouseEvent* e) {
    // Middle-click pasting of the mouse selection exists on X11, for example; where the clipboard
    // has no such selection, the release goes to the line edit.
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TFnpNumericEdit::contextMenuEvent(QContextMenuEvent* e) {
    // The line edit's own menu would undo, delete and paste past the typing rules.
    QMenu menu(this);
    const bool editable = !isReadOnly();
    QAction* cut = menu.addAction(QLineEdit::tr("Cu&t"), this, [this] { cutSelection(); });
    cut->setEnabled(editable && hasSelectedText());
    QAction* copyAction = menu.addAction(QLineEdit::tr("&Copy"), this, [this] { copy(); });
    copyAction->setEnabled(hasSelectedText());
    QAction* pasteAction = menu.addAction(QLineEdit::tr("&Paste"), this, [this] {
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
    });
    pasteAction->setEnabled(editable && !QGuiApplication::clipboard()->text().isEmpty());
    QAction* remove = menu.addAction(QLineEdit::tr("Delete"), this, [this] { deleteSelectedText(); });
    // This condition is what keeps Delete from changing a read-only field, as deleteSelectedText()
    // has no check of its own.
    remove->setEnabled(editable && hasSelectedText());
    menu.addSeparator();
    QAction* all = menu.addAction(QLineEdit::tr("Select All"), this, [this] { selectAll(); });
    all->setEnabled(!text().isEmpty());
    // Blocks until the menu closes, so the menu on the stack outlives the action chosen from it.
    menu.exec(e->globalPos());
}

}  // namespace karmo
