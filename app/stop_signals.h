// Ctrl+C (SIGINT), SIGTERM and SIGHUP end a run cleanly: the flight stops at the next frame and
// every output asked for is written, and the program exits with 128 + the signal's number. A
// second such signal ends the program at once, removing the files it was still building.
// SIGPIPE is ignored, so that a closed pipe is an error naming the output, not a silent end.
#pragma once

namespace app {

class StopSignals {
  public:
    StopSignals();   // installs the handlers
    ~StopSignals();  // puts the earlier ones back
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first stop signal received, or 0.
    static int received();
};

// "SIGINT", "SIGTERM", "SIGHUP".
const char* signalName(int signal);

// The exit status of a run a signal ended: 128 + its number (130 for SIGINT, 143 for SIGTERM).
int exitStatusAfter(int signal);

}  // namespace app
