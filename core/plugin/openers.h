#pragma once

#include <QDialog>
#include <functional>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"

namespace karmo {

// Centres `window` on its owner when it has one and shows it modally; the dialog result.
int ShowCentredModal(CommandContext& context, QDialog& window);

// A long-lived window: centred on the screen only when it is smaller than the screen in both
// directions (otherwise it keeps its own position), then shown modally; the dialog result.
int ShowLongLivedModal(CommandContext& context, QDialog& window);

// The usual per-use window of an opener's row: created with the main window as owner, its fields
// set by `setup`, centred on its owner, shown modally and freed. True when it was accepted.
template <class Window>
bool ShowPerUse(CommandContext& context, const std::function<void(Window&)>& setup = {}) {
    Window window(context.session, context.parent);
    if (setup)
        setup(window);
    return ShowCentredModal(context, window) == QDialog::Accepted;
}

// The check before a window that follows a user switch with attendance tracking off, so that the
// switch records no arrival; tracking is put back whatever the switch did. True when a user was
// logged in.
bool SwitchUserWithoutAttendance(CommandContext& context);

}  // namespace karmo

// A subsystem's openers table, in its own folder (never in app/):
//
//     KARMO_REGISTER_OPENERS(Subsystem::Staff, {
//         {"KnihaJizd", "TfKnihaJizd", Opener::Life::PerUse, {},
//          [](CommandContext& c) { return ShowPerUse<TfKnihaJizd>(c); }, {}},
//     });
#define KARMO_REGISTER_OPENERS(subsystem, ...) \
    KARMO_REGISTER_COMMANDS(subsystem, [](::karmo::SubsystemCommands& r) { r.addOpeners(__VA_ARGS__); })
