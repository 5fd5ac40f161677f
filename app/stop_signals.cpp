/*
 * Installs one handler for SIGINT, SIGTERM and SIGHUP and ignores SIGPIPE, saving the earlier
 * dispositions for the destructor to restore. The first signal is only recorded in firstSignal,
 * which the run polls through received(). A second signal writes a message with write(), removes
 * the temporaries and leaves through _exit with 128 plus the signal number, never returning to the
 * interrupted code.
 */
#include "stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>

#include "files/temporary_files.h"

namespace app {

namespace {

constexpr std::array kStopSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalExitBase = 128;  // the shell's status of a process a signal ended

// volatile sig_atomic_t, so the handler's store is seen by received() in the main flow; the
// constructor resets it to 0.
volatile std::sig_atomic_t firstSignal = 0;

void onStopSignal(int signal) {
    if (firstSignal == 0) {
        firstSignal = signal;
        return;
    }
    constexpr char kMessage[] =
        "arvex-sim: stopped at once; the outputs not yet written are left out\n";
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    sim::removeTemporariesNow();
    // _exit skips atexit handlers and stdio flushing.
    _exit(exitStatusAfter(signal));
}

struct SavedHandlers {
    std::array<struct sigaction, kStopSignals.size()> stop{};
    struct sigaction pipe {};
};
SavedHandlers saved;

}  // namespace

StopSignals::StopSignals() {
    firstSignal = 0;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Calls the signal breaks off start again: the flight notices the request between frames.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        sigaction(kStopSignals[i], &action, &saved.stop[i]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved.pipe);
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        sigaction(kStopSignals[i], &saved.stop[i], nullptr);
    sigaction(SIGPIPE, &saved.pipe, nullptr);
}

int StopSignals::received() {
    return firstSignal;
}

const char* signalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
    }
    return "a signal";
}

int exitStatusAfter(int signal) {
    // SIGINT, number 2, gives 130.
    return kSignalExitBase + signal;
}

}  // namespace app
