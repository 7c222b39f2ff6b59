#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"

namespace karmo::testing {

// The main window as the card's tools see it: the windows of other subsystems are the scripts a
// test puts here, and every opening is recorded.
class ToolWindows final : public MainWindowServices {
  public:
    // The typed windows a test registers (real ones or fakes).
    WindowRegistry registry;
    WindowHost windowHost{nullptr};
    WindowRegistry& windows() override { return registry; }
    WindowHost& host() override { return windowHost; }

    QHash<QString, std::function<void()>> named;
    QStringList opened;
    int cardIndexRefreshes = 0;

    void afterLogin() override {}
    void applyUserRights() override {}
    void refreshCardIndex() override { ++cardIndexRefreshes; }
    void refreshAppointments() override {}
    void refreshAll() override {}
    bool runCommand(const QString&) override { return false; }
    bool openWindow(const QString& name) override {
        opened.append(name);
        const auto it = named.find(name);
        if (it == named.end())
            return false;
        it.value()();
        return true;
    }
    bool hasWindow(const QString& name) const override { return named.contains(name); }
};

}  // namespace karmo::testing
