#pragma once

class QWidget;
namespace karmo {
class Session;
}

// The unread-message indicator of the main window.
namespace karmo {

// The logged-in user has an unread message dated today (older unread ones do not count). False
// after a failed statement (reported).
bool HasUnreadAlerts(Session& session);
// Shows exactly one of the main window's two message buttons: `unreadButton` while a message of
// today waits, `noneButton` otherwise.
void UpdateAlertButtons(Session& session, QWidget* unreadButton, QWidget* noneButton);

}  // namespace karmo
