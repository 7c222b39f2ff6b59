#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "casecard/tests/typed_fakes.h"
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

    QStringList opened;
    int cardIndexRefreshes = 0;
    // The card index's moves, as "<owner> <patient> <case>".
    QStringList cardIndexMoves;
    bool moveCardIndexTo(int ownerId, int patientId, int caseId) override {
        cardIndexMoves << QStringLiteral("%1 %2 %3").arg(ownerId).arg(patientId).arg(caseId);
        return false;
    }

    void afterLogin() override {}
    void applyUserRights() override {}
    void refreshCardIndex() override { ++cardIndexRefreshes; }
    void refreshAppointments() override {}
    void refreshAll() override {}
    bool runCommand(const QString&) override { return false; }
};

}  // namespace karmo::testing
