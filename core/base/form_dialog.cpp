/*
 * Turns Qt's events into the behaviour the dialogs share. Language changes and the first showing
 * become calls of virtual hooks, made before QDialog handles the same event. Key presses are
 * matched against the modes the setters stored, and those no mode claims go on to QDialog.
 */
#include "core/base/form_dialog.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

namespace karmo {

FormDialog::FormDialog(QWidget* parent) : QDialog(parent) {}

// Replaces the mode of an earlier setEscapeKey(); a later call of that replaces this one.
void FormDialog::setCancelButton(QAbstractButton* button) {
    cancelButton_ = button;
    escapeKey_ = EscapeKey::CancelButton;
}

void FormDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void FormDialog::showEvent(QShowEvent* event) {
    // The flag is set before the hook runs, so a show event raised inside firstShow() cannot start
    // it again.
    if (!shownOnce_) {
        shownOnce_ = true;
        firstShow();
    }
    QDialog::showEvent(event);
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
    // Enter on the numeric pad arrives with KeypadModifier, so that counts as plain too.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        switch (enterKey_) {
            case EnterKey::DefaultButton:
                for (QPushButton* button : findChildren<QPushButton*>()) {
                    if (button->isDefault() && button->isVisibleTo(this)) {
                        // A disabled default button still uses up the key: no other button is
                        // tried.
                        if (button->isEnabled())
                            button->click();
                        return;
                    }
                }
                return;
            case EnterKey::NextField:
                focusNextChild();
                return;
            case EnterKey::Ignored:
                event->ignore();
                return;
        }
    }
    if (plain && event->key() == Qt::Key_Escape) {
        switch (escapeKey_) {
            case EscapeKey::Close:
                // Leaves the switch for QDialog's own handler, which rejects the form.
                break;
            case EscapeKey::CancelButton:
                // The QPointer is null once the button is deleted; Esc then leaves the form open.
                if (cancelButton_ && cancelButton_->isEnabled())
                    cancelButton_->click();
                return;
            case EscapeKey::Ignored:
                event->ignore();
                return;
        }
    }
    if (plain && event->key() == Qt::Key_F1) {
        // F1 opens the form's help as its help button does.
        auto* help = findChild<QAbstractButton*>(QStringLiteral("HelpBtn"));
        if (help && help->isEnabled() && help->isVisibleTo(this)) {
            help->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

}  // namespace karmo
