/*
 * Gives code that holds only an Interaction reference, such as Session::ui, its way to Qt's
 * dialogs, so that the callers never name a dialog class. The class declares no fields, so nothing
 * is kept here between calls.
 */
#pragma once

#include "core/base/interaction.h"

namespace karmo {

// Interaction with a person at the desktop, through Qt's standard dialogs.
class QtInteraction final : public Interaction {
  public:
    // Message boxes are parented to the window that is active when they open.
    void message(Severity severity, const QString& text, const QString& caption = {}) override;
    // Default arguments follow the static type of the call: through an Interaction reference the
    // defaults declared there apply, not these, so the two sets must stay alike.
    Answer ask(const QString& text, const QList<Answer>& buttons, Severity severity = Severity::Question,
               const QString& caption = {}, Answer defaultAnswer = Answer::None) override;
    // An empty optional differs from one holding an empty text, so test the result before reading
    // it.
    std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                     const QString& initial = {}, EchoMode echo = EchoMode::Normal) override;
    std::optional<QString> openFileName(const QString& caption, const QString& folder,
                                        const QString& fileName, const QString& filter) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& folder,
                                        const QString& fileName, const QString& filter,
                                        const QString& defaultSuffix = {}) override;
    int runModal(QDialog& dialog) override;
    bool openWithAssociatedProgram(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    void setBusy(bool busy) override;
    void terminateApplication() override;
};

}  // namespace karmo
