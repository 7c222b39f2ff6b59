/*
 * Plays the user's part in a test: every call is recorded, and the calls that need a reply take it
 * from the front of a queue the test filled beforehand. When the queue is empty, the call goes
 * into `unexpected` and comes back as cancelled, so a test neither blocks nor passes over it
 * unnoticed. Open and save dialogs draw on one queue, so their replies must be queued in the order
 * the dialogs appear.
 */
#include "testing/scripted_interaction.h"

#include <QDialog>

#include "testing/form_driver.h"

namespace karmo::testing {

namespace {
// The queue must not be empty; callers check that first. The text is copied out before pop_front
// destroys it. A scripted nullopt is a cancel, while a scripted empty string comes back as an
// empty text.
std::optional<QString> takeFront(std::deque<std::optional<QString>>& queue) {
    const bool given = queue.front().has_value();
    const QString text = given ? *queue.front() : QString();
    queue.pop_front();
    if (!given)
        return std::nullopt;
    return text;
}
}  // namespace

void ScriptedInteraction::message(Severity severity, const QString& text, const QString&) {
    messages.append({severity, text});
}

Answer ScriptedInteraction::ask(const QString& text, const QList<Answer>&, Severity, const QString&,
                                Answer defaultAnswer) {
    questions.append(text);
    // Keyed by the text, so a question asked twice keeps only its latest default, while
    // `questions` holds both.
    questionDefaults.insert(text, defaultAnswer);
    if (answers.empty()) {
        unexpected.append(QStringLiteral("ask: ") + text);
        return Answer::Cancel;
    }
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<QString> ScriptedInteraction::inputText(const QString& caption, const QString& prompt,
                                                      const QString&, EchoMode) {
    if (inputs.empty()) {
        unexpected.append(QStringLiteral("input: ") + caption + QStringLiteral(" / ") + prompt);
        return std::nullopt;
    }
    return takeFront(inputs);
}

std::optional<QString> ScriptedInteraction::openFileName(const QString& caption, const QString&,
                                                         const QString&, const QString&) {
    if (fileNames.empty()) {
        unexpected.append(QStringLiteral("open file: ") + caption);
        return std::nullopt;
    }
    return takeFront(fileNames);
}

std::optional<QString> ScriptedInteraction::saveFileName(const QString& caption, const QString&,
                                                         const QString&, const QString&, const QString&) {
    if (fileNames.empty()) {
        unexpected.append(QStringLiteral("save file: ") + caption);
        return std::nullopt;
    }
    return takeFront(fileNames);
}

int ScriptedInteraction::runModal(QDialog& dialog) {
    if (modalRuns.empty()) {
        unexpected.append(QStringLiteral("modal: ") + dialog.objectName());
        return QDialog::Rejected;
    }
    // Taken off the queue before it runs, so a dialog opened from within this one gets the next
    // entry.
    auto run = std::move(modalRuns.front());
    modalRuns.pop_front();
    return run(dialog);
}

bool ScriptedInteraction::openWithAssociatedProgram(const QString& path) {
    openedFiles.append(path);
    return true;
}

bool ScriptedInteraction::startProgram(const QString& program, const QStringList& arguments) {
    startedPrograms.append(QStringList{program} + arguments);
    return true;
}

void ScriptedInteraction::setBusy(bool busy) {
    // Nested calls add up: true, true, false leaves 1, and balanced calls return to 0.
    busyDepth += busy ? 1 : -1;
}

void ScriptedInteraction::terminateApplication() {
    terminated = true;
}

QStringList ScriptedInteraction::messageTexts() const {
    QStringList texts;
    for (const auto& m : messages)
        texts << m.text;
    return texts;
}

void ScriptLogin(ScriptedInteraction& ui, const QString& password) {
    // The password is captured by value because the lambda may run after this function has
    // returned.
    AnswerNextModal(ui, [password](FormDriver& login) {
        login.type(QStringLiteral("edit2"), password);
        login.click(QStringLiteral("OK"));
    });
}

}  // namespace karmo::testing
