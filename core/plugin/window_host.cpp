#include "core/plugin/window_host.h"

#include "core/dialogs/shared_dialogs.h"

namespace karmo {

WindowHost::WindowHost(QWidget* owner) : owner_(owner) {}

WindowHost::~WindowHost() {
    // The shared dialogs first: the period dialogs use the calendar, which SharedDialogs frees last.
    dialogs_.reset();
    for (const QPointer<QWidget>& window : std::as_const(windows_))
        delete window.data();
}

SharedDialogs& WindowHost::dialogs(Session& session) {
    if (!dialogs_)
        dialogs_ = std::make_unique<SharedDialogs>(session, owner_);
    return *dialogs_;
}

}  // namespace karmo
