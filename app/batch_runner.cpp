/*
 * Flies batch cases, one forked worker process per case, with at most settings.jobs running at
 * once. Each worker builds run options from its case and the settings, flies with its log sent to
 * /dev/null, and writes one result row into a pipe. The parent reaps workers in whatever order
 * they end, parses each row and stores it at the case's position. A worker that dies or gives no
 * row becomes a failed result, while a progress line on stderr shows the count done.
 */
#include "batch_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>

#include "console_log.h"
#include "flight_run.h"
#include "runtime/error.h"
#include "units.h"

namespace app {

namespace {

constexpr double kProgressInterval = 0.25;  // [s] of wall time between progress lines

using Clock = std::chrono::steady_clock;

// The scenario must already be in settings.scenarios under its name; otherwise this throws, and
// flyCase turns that into a failed case. The flight ends on "autopilot off" or when
// settings.runtime runs out.
RunOptions runOptionsFor(const BatchCase& flight, const BatchSettings& settings) {
    RunOptions options;
    options.scenarioName = flight.scenario;
    options.tree = settings.tree;
    const auto found = settings.scenarios.find(flight.scenario);
    if (found == settings.scenarios.end())
        throw sim::Error("scenario \"" + flight.scenario + "\" was not looked up");
    options.scenario = found->second;
    options.startFolder = settings.tree;
    options.fixedStep = settings.fixedStep;
    options.runtime = settings.runtime;
    options.until = "autopilot off";
    options.followedVesselOnly = true;
    // Example: a runtime of 3000 s gives 1/3000 samples per second, about one sample over the
    // whole flight.
    options.csvRate = 1.0 / settings.runtime;  // the recorder's extremes are all a batch needs
    FlightSetup& setup = options.setup;
    setup.launch.targetApoapsis = flight.apoapsisKm * kMetresPerKilometre;
    setup.launch.targetHeading = flight.heading;
    setup.launch.guidanceMode = flight.guidanceMode;
    setup.launch.engage = true;
    setup.payloadMass = flight.payloadKg;
    setup.dispersion = flight.dispersion;
    return options;
}

// What a flight that never ended its circularisation did instead.
std::string unfinishedFlight(const FlightSummary& s) {
    if (!s.vesselPresent) return "the vessel was lost";
    // Phase 0 when the summary holds no guidance state.
    const int phase = s.guidance ? s.guidance->phase : 0;
    char text[160];
    // Propellant at or below zero counts as exhausted; otherwise the run ended with propellant
    // left but no cut-off.
    if (s.final.propellant <= 0.0) {
        std::snprintf(text, sizeof text, "propellant exhausted in phase %d", phase);
    } else {
        std::snprintf(text, sizeof text, "still in phase %d at the end of the run", phase);
    }
    return text;
}

class Progress {
  public:
    Progress(const std::string& label, std::size_t total)
        : label_(label), total_(total), terminal_(isatty(fileno(stderr)) != 0) {}

    // Draws only on a terminal and at most once per 0.25 s, except the last call, which always
    // draws and ends the line. The ETA scales the elapsed time by the cases left per case done: 10
    // of 50 done after 20 s gives 80 s. Before any case is done the ETA is NaN and shows as "-".
    void update(std::size_t done, std::size_t failed, bool last = false) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
        if (!terminal_ || (!last && elapsed - shownAt_ < kProgressInterval)) return;
        shownAt_ = elapsed;
        const double left =
            done > 0 ? elapsed * static_cast<double>(total_ - done) / static_cast<double>(done)
                     : NAN;
        // "\r" returns to the start of the line so each update overwrites the last, and the
        // trailing spaces cover the tail of a longer earlier line.
        std::fprintf(
            stderr, "\r%s: %zu/%zu flights done, %zu failed, %.0f s, ETA %s   ", label_.c_str(),
            done, total_, failed, elapsed,
            std::isfinite(left) ? (std::to_string(std::lround(left)) + " s").c_str() : "-");
        if (last) std::fputc('\n', stderr);
        std::fflush(stderr);
    }

  private:
    std::string label_;
    std::size_t total_;
    bool terminal_;
    Clock::time_point start_ = Clock::now();
    // Starts at -1 so the first call already passes the interval test.
    double shownAt_ = -1.0;
};

struct Worker {
    std::size_t caseIndex;
    int output;  // read end of the worker's pipe
};

// Reads until end of file and retries reads interrupted by a signal; any other error ends the read
// with what has come in so far.
std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    return text;
}

// Writes until done and retries interrupted writes. On an error or a zero-length write it stops
// without a word, and the parent may then get a partial or empty row.
void writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

// In the worker: fly, and hand the result row back through the pipe.
[[noreturn]] void runWorker(const BatchCase& flight, const BatchSettings& settings, int output) {
    CaseResult result = flyCase(flight, settings);
    writeAll(output, resultRow(result) + "\n");
    close(output);
    // _exit ends the child without running exit handlers or flushing the stdio buffers copied from
    // the parent.
    _exit(0);
}

CaseResult failedCase(const BatchCase& flight, const std::string& error) {
    CaseResult result;
    result.flight = flight;
    result.error = error;
    return result;
}

}  // namespace

// Any exception thrown while flying becomes a failed case with its message, so one bad case does
// not end the batch. targetInclination is NaN when the summary has none, and propellantShare is 0
// when the capacity is 0.
CaseResult flyCase(const BatchCase& flight, const BatchSettings& settings) {
    try {
        const RunOptions options = runOptionsFor(flight, settings);
        std::FILE* quiet = std::fopen("/dev/null", "w");
        if (quiet == nullptr) throw sim::Error("cannot open /dev/null");
        ConsoleLog log(quiet);
        FlightRun run(options, log);
        run.fly();
        const FlightSummary s = run.summary();
        std::fclose(quiet);
        CaseResult r;
        r.flight = flight;
        r.apoapsisKm = s.final.apoapsisAltitude * kKilometresPerMetre;
        r.periapsisKm = s.final.periapsisAltitude * kKilometresPerMetre;
        r.inclination = s.final.inclination;
        r.targetInclination = s.targetInclination.value_or(NAN);
        r.cutoff = s.cutoff.empty() ? unfinishedFlight(s) : s.cutoff;
        r.propellantKg = s.final.propellant;
        r.propellantShare =
            s.propellantCapacity > 0.0 ? 100.0 * s.final.propellant / s.propellantCapacity : 0.0;
        r.maxQ = s.maxDynamicPressure.value / kPascalsPerKilopascal;
        r.maxAcceleration = s.maxAcceleration.value;
        return r;
    } catch (const std::exception& e) {
        return failedCase(flight, e.what());
    }
}

std::vector<CaseResult> flyCases(const std::vector<BatchCase>& cases,
                                 const BatchSettings& settings) {
    // Results are stored by case position, so the order in which workers finish does not matter.
    std::vector<CaseResult> results(cases.size());
    std::map<pid_t, Worker> running;
    std::size_t next = 0, done = 0, failed = 0;
    Progress progress(settings.label, cases.size());
    // Flushing every stdio stream before forking leaves no buffered text for the children to
    // inherit.
    std::fflush(nullptr);  // nothing buffered may be written twice
    while (done < cases.size()) {
        // Workers are started until jobs are running or the cases run out. With jobs below 1 none
        // starts, so waitpid fails and this throws.
        while (next < cases.size() && static_cast<int>(running.size()) < settings.jobs) {
            int pipeEnds[2];
            if (pipe(pipeEnds) != 0) throw sim::Error("cannot make a pipe for a worker");
            const pid_t pid = fork();
            if (pid < 0) throw sim::Error("cannot start a worker process");
            if (pid == 0) {
                close(pipeEnds[0]);
                runWorker(cases[next], settings, pipeEnds[1]);
            }
            // The parent closes its write end so later forks do not inherit it, and the read sees
            // end of file once the worker closes its own end.
            close(pipeEnds[1]);
            running[pid] = {next, pipeEnds[0]};
            ++next;
        }
        int status = 0;
        // Blocks until any child ends. An interrupted wait is retried, and a pid not in the table
        // is ignored.
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            throw sim::Error("lost the worker processes");
        }
        const auto it = running.find(pid);
        if (it == running.end()) continue;
        const Worker worker = it->second;
        running.erase(it);
        const BatchCase& flight = cases[worker.caseIndex];
        const std::string row = readAll(worker.output);
        close(worker.output);
        CaseResult& result = results[worker.caseIndex];
        // A row is parsed only after a clean exit, and only up to its first newline. Example: a
        // worker killed by signal 9 gives "the worker ended on signal 9", and a clean exit with no
        // row gives "exit status 0".
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !row.empty()) {
            result = readResultRow(row.substr(0, row.find('\n')), "worker");
        } else {
            result = failedCase(
                flight, WIFSIGNALED(status)
                            ? "the worker ended on signal " + std::to_string(WTERMSIG(status))
                            : "the worker failed (exit status " +
                                  std::to_string(WEXITSTATUS(status)) + ")");
        }
        ++done;
        if (!result.flown()) ++failed;
        progress.update(done, failed, done == cases.size());
    }
    return results;
}

}  // namespace app
