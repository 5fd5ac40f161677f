/*
 * Writes the flight log to a stream. Event and note lines are permanent, while progress() draws
 * one status line without a newline, so later output overwrites it. line() and the destructor
 * erase that status line first, so it never mixes with log text.
 */
#include "console_log.h"

#include <unistd.h>

#include "units.h"

namespace app {

namespace {

constexpr auto kProgressInterval = std::chrono::milliseconds(200);  // between redraws

}  // namespace

// Whether the stream is a terminal is decided once; progress lines are drawn only then, so
// redirected output holds log lines alone.
ConsoleLog::ConsoleLog(std::FILE* out) : out_(out), terminal_(isatty(fileno(out)) == 1) {}

ConsoleLog::~ConsoleLog() {
    clearProgress();
}

void ConsoleLog::clearProgress() {
    if (!progressShown_) return;
    // A carriage return followed by the ANSI erase-to-end-of-line sequence blanks the status line
    // in place.
    std::fputs("\r\033[K", out_);
    progressShown_ = false;
}

void ConsoleLog::line(const std::string& text) {
    clearProgress();
    std::fputs(text.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

void ConsoleLog::event(const LoggedEvent& logged) {
    char text[512];
    std::snprintf(text, sizeof text, "%s  %-20s  alt %8.1f km  speed %6.0f m/s  %s",
                  formatMoment(logged.event.time, logged.missionTime).c_str(),
                  std::string(logged.event.name).c_str(),
                  logged.state.altitude / kMetresPerKilometre, logged.state.speed,
                  logged.event.subjectText().c_str());
    line(text);
}

bool ConsoleLog::progressDue() const {
    // lastProgress_ starts at the clock's epoch, so the first call is due at once.
    return terminal_ && std::chrono::steady_clock::now() - lastProgress_ >= kProgressInterval;
}

void ConsoleLog::progress(double time, std::optional<double> missionTime,
                          const VesselReadout& tracked, std::optional<int> phase) {
    if (!terminal_) return;
    lastProgress_ = std::chrono::steady_clock::now();
    char phaseText[16] = "";
    if (phase) std::snprintf(phaseText, sizeof phaseText, "  phase %d", *phase);
    std::fprintf(out_, "\r\033[K%s  alt %8.1f km  speed %6.0f m/s  apoapsis %8.1f km%s",
                 formatMoment(time, missionTime).c_str(), tracked.altitude / kMetresPerKilometre,
                 tracked.speed, tracked.apoapsisAltitude / kMetresPerKilometre, phaseText);
    std::fflush(out_);
    progressShown_ = true;
}

}  // namespace app
