#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

#include "core/base/interaction.h"

namespace karmo::testing {

// An Interaction that records everything shown and answers from a script. A call for which the
// script holds no answer is recorded in `unexpected` and answered as if cancelled.
class ScriptedInteraction final : public Interaction {
  public:
    struct Message {
        Severity severity;
        QString text;
    };

    // What the script answers, consumed in order.
    std::deque<Answer> answers;
    std::deque<std::optional<QString>> inputs;  // nullopt = the input box was cancelled
    std::deque<std::optional<QString>> fileNames;
    // Drives a modal dialog instead of exec(): fill its widgets, press its buttons, return the result.
    std::deque<std::function<int(QDialog&)>> modalRuns;

    QList<Message> messages;   // every message box, in order
    QList<QString> questions;  // every question asked
    // The button each question asked preselected (Answer::None: none), by the question's text.
    QHash<QString, Answer> questionDefaults;
    QList<QString> unexpected;
    QList<QString> openedFiles;
    QList<QStringList> startedPrograms;  // program followed by its arguments
    bool terminated = false;
    int busyDepth = 0;

    void message(Severity severity, const QString& text, const QString& caption = {}) override;
    Answer ask(const QString& text, const QList<Answer>& buttons, Severity severity = Severity::Question,
               const QString& caption = {}, Answer defaultAnswer = Answer::None) override;
    std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                     const QString& initial = {}, EchoMode echo = EchoMode::Normal) override;
    std::optional<QString> openFileName(const QString& caption, const QString& folder,
                                        const QString& fileName, const QString& filter) override;
    // Answered from `fileNames` too, in the same order as the open dialogs.
    std::optional<QString> saveFileName(const QString& caption, const QString& folder,
                                        const QString& fileName, const QString& filter,
                                        const QString& defaultSuffix = {}) override;
    int runModal(QDialog& dialog) override;
    bool openWithAssociatedProgram(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    void setBusy(bool busy) override;
    void terminateApplication() override;

    // The texts of all messages, for compact assertions.
    QStringList messageTexts() const;
    QString lastMessage() const { return messages.isEmpty() ? QString() : messages.last().text; }
};

}  // namespace karmo::testing

namespace karmo::testing {

// Scripts the next login dialog: the password is typed and OK pressed.
void ScriptLogin(ScriptedInteraction& ui, const QString& password);

}  // namespace karmo::testing
