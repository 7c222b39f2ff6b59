#pragma once

#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"

namespace karmo {

// The services of a main window that is not there (a menu no main window carries, a benchmark's
// windows): every call does nothing, and the typed windows and the host are empty. The host's
// owner is `hostOwner`, a window standing for the main one (none by default).
class NoMainWindow final : public MainWindowServices {
  public:
    explicit NoMainWindow(QWidget* hostOwner = nullptr) : host_(hostOwner) {}
    void afterLogin() override {}
    void applyUserRights() override {}
    void refreshCardIndex() override {}
    void refreshAppointments() override {}
    void refreshAll() override {}
    bool runCommand(const QString&) override { return false; }
    WindowRegistry& windows() override { return windows_; }
    WindowHost& host() override { return host_; }

  private:
    WindowRegistry windows_;
    WindowHost host_;
};

}  // namespace karmo
