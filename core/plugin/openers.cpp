/*
 * Shows dialogs modally through the session's ui after placing them, and wraps a user switch so
 * that attendance tracking is off during it.
 */
#include "core/plugin/openers.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/users/user_switch_dialog.h"

namespace karmo {

int ShowCentredModal(CommandContext& context, QDialog& window) {
    if (QWidget* owner = window.parentWidget()) {
        // The size must be settled before the centre is computed: with the owner's frame centred
        // at (500, 400), a 200 by 100 window has its centre at (99, 49) and moves to (401, 351).
        window.adjustSize();
        const QRect frame = owner->window()->frameGeometry();
        window.move(frame.center() - window.rect().center());
    }
    return context.session.ui.runModal(window);
}

int ShowLongLivedModal(CommandContext& context, QDialog& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        if (window.width() < available.width() && window.height() < available.height())
            window.move(available.center() - window.rect().center());
    }
    return context.session.ui.runModal(window);
}

bool SwitchUserWithoutAttendance(CommandContext& context) {
    PracticeSettings& settings = context.session.Settings;
    const bool tracking = settings.TrackAttendance;
    settings.TrackAttendance = false;
    const bool switched = SwitchUser(context.session);
    // Put back before afterLogin(), so the main window's update sees the practice's own setting.
    settings.TrackAttendance = tracking;
    if (switched)
        context.main.afterLogin();
    return switched;
}

}  // namespace karmo
