#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"

namespace karmo::testing {

// The main window as the commands see it in a test: it records, in order, each service a command
// asks of it ("afterLogin", "refreshCardIndex", …) and does nothing else unless a hook says so.
class RecordingMainWindow : public MainWindowServices {
  public:
    QStringList calls;
    // Runs while the panel layouts are stored, e.g. to see the options at that moment.
    std::function<void()> onStorePanelLayouts;

    // The typed windows a test registers (real ones or fakes); empty at first.
    WindowRegistry registry;
    // The long-lived windows and shared dialogs of the test; without an owner window.
    WindowHost windowHost{nullptr};
    // What moving the card index answers; recorded as "moveCardIndexTo <owner> <patient> <case>".
    std::function<bool(int owner, int patient, int caseId)> onMoveCardIndex;

    WindowRegistry& windows() override { return registry; }
    WindowHost& host() override { return windowHost; }
    bool moveCardIndexTo(int owner, int patient, int caseId) override {
        calls << QStringLiteral("moveCardIndexTo %1 %2 %3").arg(owner).arg(patient).arg(caseId);
        return onMoveCardIndex ? onMoveCardIndex(owner, patient, caseId) : false;
    }

    int count(const QString& call) const { return static_cast<int>(calls.count(call)); }
    // The arguments of each call of one service, in order: callsOf("runCommand") gives the names
    // of the commands run, callsOf("moveCardIndexTo") "<owner> <patient> <case>" of each move.
    QStringList callsOf(const QString& service) const {
        QStringList found;
        const QString prefix = service + QLatin1Char(' ');
        for (const QString& call : calls) {
            if (call.startsWith(prefix))
                found << call.mid(prefix.size());
        }
        return found;
    }

    void afterLogin() override { calls << QStringLiteral("afterLogin"); }
    void applyUserRights() override { calls << QStringLiteral("applyUserRights"); }
    void refreshCardIndex() override { calls << QStringLiteral("refreshCardIndex"); }
    void refreshAppointments() override { calls << QStringLiteral("refreshAppointments"); }
    void refreshAll() override { calls << QStringLiteral("refreshAll"); }
    bool runCommand(const QString& name) override {
        calls << QStringLiteral("runCommand ") + name;
        return false;
    }
    // The commands a test says are there.
    QSet<QString> runnableCommands;
    bool mayRunCommand(const QString& name) override { return runnableCommands.contains(name); }
    void storePanelLayouts() override {
        calls << QStringLiteral("storePanelLayouts");
        if (onStorePanelLayouts)
            onStorePanelLayouts();
    }
    void restartSession() override { calls << QStringLiteral("restartSession"); }
    // Recorded as "showStatusText <text>" and "showGauge <percent>".
    void showStatusText(const QString& text) override { calls << QStringLiteral("showStatusText ") + text; }
    void showGauge(int percent) override { calls << QStringLiteral("showGauge ") + QString::number(percent); }
};

// The same with a window standing for the main one: the window host has it for owner, so the
// windows the program builds ahead are built beside it while the program is idle.
class RecordingMainWindowWithOwner : public RecordingMainWindow {
  public:
    explicit RecordingMainWindowWithOwner(QWidget* window) : ownedHost_(window) {}
    WindowHost& host() override { return ownedHost_; }

  private:
    WindowHost ownedHost_;
};

}  // namespace karmo::testing
