#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/plugin/commands.h"

namespace karmo::testing {

// The main window as the card's tools see it: the windows of other subsystems are the scripts a
// test puts here, and every opening is recorded.
class ToolWindows final : public MainWindowServices {
  public:
    QHash<QString, std::function<void()>> windows;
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
        const auto it = windows.find(name);
        if (it == windows.end())
            return false;
        it.value()();
        return true;
    }
    bool hasWindow(const QString& name) const override { return windows.contains(name); }
};

}  // namespace karmo::testing
