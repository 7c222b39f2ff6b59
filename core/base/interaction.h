#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

namespace karmo {

enum class Severity { Information, Warning, Error, Question };

enum class Answer { None, Ok, Cancel, Yes, No };

enum class EchoMode { Normal, Password };

// Everything that needs a person or the desktop goes through here: message boxes, questions,
// input boxes, file dialogs, modal runs of forms, opening files and starting programs.
// The program uses QtInteraction; tests use a scripted implementation.
class Interaction {
  public:
    virtual ~Interaction() = default;

    virtual void message(Severity severity, const QString& text, const QString& caption = {}) = 0;
    // Returns one of the offered buttons (or Answer::None when the box was closed otherwise).
    // `defaultAnswer`, when it is one of the buttons, is the button that Enter presses; otherwise
    // the platform chooses.
    virtual Answer ask(const QString& text, const QList<Answer>& buttons,
                       Severity severity = Severity::Question, const QString& caption = {},
                       Answer defaultAnswer = Answer::None) = 0;
    virtual std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                             const QString& initial = {},
                                             EchoMode echo = EchoMode::Normal) = 0;
    virtual std::optional<QString> openFileName(const QString& caption, const QString& folder,
                                                const QString& fileName, const QString& filter) = 0;
    // A file to write: the chosen file need not exist; `defaultSuffix` is added to a name without one.
    virtual std::optional<QString> saveFileName(const QString& caption, const QString& folder,
                                                const QString& fileName, const QString& filter,
                                                const QString& defaultSuffix = {}) = 0;
    // Shows the dialog modally and returns its result code (QDialog::Accepted / Rejected).
    virtual int runModal(QDialog& dialog) = 0;
    virtual bool openWithAssociatedProgram(const QString& path) = 0;
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // Shows the wait cursor while a long statement or file runs.
    virtual void setBusy(bool busy) = 0;
    // Ends the application's message loop once control returns to it.
    virtual void terminateApplication() = 0;
};

}  // namespace karmo
