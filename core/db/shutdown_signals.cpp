#include "core/db/shutdown_signals.h"

#include <fcntl.h>
#include <ibase.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace karmo {

namespace {

// The self-pipe: a signal handler may only write to it; the main thread reads it.
int pipeEnds[2] = {-1, -1};

void notify(char signal) {
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &signal, 1);
    errno = saved;
}

void onSignal(int signal) {
    notify(char(signal));
}

// The engine asks here before it shuts its connections down; on a signal the answer is no, and
// the program closes on its own.
int onEngineShutdown(const int reason, const int, void*) {
    if (reason != fb_shutrsn_signal)
        return 0;
    notify(0);
    return 1;
}

}  // namespace

ShutdownSignals& ShutdownSignals::install() {
    // Lives as long as the process: the handlers may fire until its very end.
    static ShutdownSignals* instance = new ShutdownSignals;
    return *instance;
}

ShutdownSignals::ShutdownSignals() {
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Installed before the engine is loaded, these are called by the engine's own handler (it
    // keeps the handlers it finds); installed after it, they replace it. Either way one of the
    // two paths reports the signal.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, onEngineShutdown, fb_shut_confirmation, nullptr);

    auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &ShutdownSignals::readSignals);
}

void ShutdownSignals::readSignals() {
    char received[16];
    int signal = -1;
    ssize_t count = 0;
    while ((count = ::read(pipeEnds[0], received, sizeof received)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            if (signal <= 0)
                signal = received[i];
        }
    }
    if (signal < 0 || emitted_)
        return;
    emitted_ = true;
    Q_EMIT requested(signal);
}

}  // namespace karmo
