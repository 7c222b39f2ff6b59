/*
 * Carries out the program's requests to the user and the desktop with Qt's dialogs and services.
 * The program's own enums are translated to Qt's on the way in, and a clicked button is translated
 * back to an Answer on the way out. Boxes, input and file dialogs take the window active at the
 * time of the call as parent and block until they are closed. A dismissed input or file dialog
 * comes back as an empty optional.
 */
#include "core/base/qt_interaction.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace karmo {

namespace {

QMessageBox::Icon iconFor(Severity severity) {
    switch (severity) {
        case Severity::Information:
            return QMessageBox::Information;
        case Severity::Warning:
            return QMessageBox::Warning;
        case Severity::Error:
            return QMessageBox::Critical;
        case Severity::Question:
            return QMessageBox::Question;
    }
    // Reached only by a value outside the enum; the box then has no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton buttonFor(Answer answer) {
    switch (answer) {
        case Answer::Ok:
            return QMessageBox::Ok;
        case Answer::Cancel:
            return QMessageBox::Cancel;
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
        case Answer::None:
            break;
    }
    return QMessageBox::NoButton;
}

// Used for message boxes and questions; input and file dialogs get their caption unchanged.
QString applicationCaption(const QString& caption) {
    return caption.isEmpty() ? QStringLiteral("KARMO") : caption;
}

}  // namespace

void QtInteraction::message(Severity severity, const QString& text, const QString& caption) {
    QMessageBox box(iconFor(severity), applicationCaption(caption), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

Answer QtInteraction::ask(const QString& text, const QList<Answer>& buttons, Severity severity,
                          const QString& caption, Answer defaultAnswer) {
    // Starts without buttons, since the loop below adds the offered ones in the caller's order.
    QMessageBox box(iconFor(severity), applicationCaption(caption), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    for (Answer a : buttons) {
        QPushButton* button = box.addButton(buttonFor(a));
        if (a == defaultAnswer)
            box.setDefaultButton(button);
    }
    // For standard buttons exec() returns the button's code, so the offered answers are searched
    // for the one that maps to it.
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (Answer a : buttons)
        if (buttonFor(a) == clicked)
            return a;
    return Answer::None;
}

std::optional<QString> QtInteraction::inputText(const QString& caption, const QString& prompt,
                                                const QString& initial, EchoMode echo) {
    bool ok = false;
    const QString text = QInputDialog::getText(
        QApplication::activeWindow(), caption, prompt,
        echo == EchoMode::Password ? QLineEdit::Password : QLineEdit::Normal, initial, &ok);
    // The flag tells a cancelled box from an empty text that was confirmed, which is returned as
    // an empty string.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtInteraction::openFileName(const QString& caption, const QString& folder,
                                                   const QString& fileName, const QString& filter) {
    // The dialog takes folder and preselected file as one path: "/a" and "b.txt" start it at
    // "/a/b.txt".
    const QString start = fileName.isEmpty() ? folder : folder + QLatin1Char('/') + fileName;
    const QString chosen = QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, start, filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

std::optional<QString> QtInteraction::saveFileName(const QString& caption, const QString& folder,
                                                   const QString& fileName, const QString& filter,
                                                   const QString& defaultSuffix) {
    // Built as an object because the static getSaveFileName() has no parameter for a default
    // suffix.
    QFileDialog dialog(QApplication::activeWindow(), caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

int QtInteraction::runModal(QDialog& dialog) {
    return dialog.exec();
}

bool QtInteraction::openWithAssociatedProgram(const QString& path) {
    // fromLocalFile() keeps characters such as '#' or '%' in a file name from being read as URL
    // syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtInteraction::startProgram(const QString& program, const QStringList& arguments) {
    // The program runs on independently; true means only that it started, not that it succeeded.
    return QProcess::startDetached(program, arguments);
}

// Qt keeps override cursors on a stack, so each setBusy(true) needs its own setBusy(false) before
// the normal cursor returns.
void QtInteraction::setBusy(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtInteraction::terminateApplication() {
    // Close whatever modal dialog is pending, then leave the message loop.
    QTimer::singleShot(0, qApp, [] {
        // Runs from a zero timer, so the code that asked for the end finishes its current work
        // before the dialog closes.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        }
        QApplication::exit(0);
    });
}

}  // namespace karmo
