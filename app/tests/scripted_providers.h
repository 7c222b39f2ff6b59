#pragma once

#include <functional>

#include "core/plugin/panels.h"
#include "testing/scripted_interaction.h"
#include "testing/test_database.h"

namespace karmo::testing {

// The registered providers of the program, with each login answered by the administrator of the
// test database; `onLogin` (when given) is told of each login first.
inline MainWindowProviders ScriptedLoginProviders(std::function<void()> onLogin = {}) {
    MainWindowProviders providers = MainWindowProviders::registered();
    providers.startup.login = [onLogin, login = providers.startup.login](Session& s) {
        if (onLogin)
            onLogin();
        ScriptLogin(static_cast<ScriptedInteraction&>(s.ui), kAdminPassword);
        return login(s);
    };
    return providers;
}

// A panel that records its hooks: `opened` when opened, `refreshed` when refreshed.
class RecordingPanel : public MainPanel {
  public:
    RecordingPanel(QStringList& calls, QString opened, QString refreshed, QWidget* parent = nullptr)
        : MainPanel(parent), calls_(calls), opened_(std::move(opened)), refreshed_(std::move(refreshed)) {}

    bool open() override {
        calls_ << opened_;
        return true;
    }
    void refresh() override { calls_ << refreshed_; }

  private:
    QStringList& calls_;
    QString opened_;
    QString refreshed_;
};

}  // namespace karmo::testing
