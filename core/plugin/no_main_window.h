#pragma once

#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"

namespace karmo {

// The services of a main window that is not there (a menu no main window carries, a benchmark's
// windows): every call does nothing, and the typed windows and the host are empty.
class NoMainWindow final : public MainWindowServices {
  public:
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
    WindowHost host_{nullptr};
};

}  // namespace karmo
