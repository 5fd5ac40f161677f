// arvex-sim: the headless host as a program. `arvex-sim run SCENARIO [options]` loads a scenario
// into the runtime tree's host, plays a script of pilot actions, flies and writes the flight log,
// telemetry, plots, MFD pictures, the saved scenario and the state dump (docs/cli.md).
#include <cstdio>
#include <exception>
#include <filesystem>

#include "command_line.h"
#include "console_log.h"
#include "flight_run.h"
#include "fpe_trap.h"
#include "runtime/error.h"
#include "stop_signals.h"

namespace {

constexpr int kBadInput = 1;

}  // namespace

int main(int argc, char** argv) {
    try {
        const app::CommandLine commandLine = app::parseCommandLine(argc, argv);
        const app::BatchCommandLine& batch = commandLine.batch;
        if (batch.merge) return app::runMerge(*batch.merge);
        if (batch.compare) return app::runCompare(*batch.compare);
        if (batch.batch) {
            // Workers load the modules from the tree, as the host does in its folder.
            std::filesystem::current_path(batch.batch->settings.tree);
            return app::runBatch(*batch.batch);
        }
        if (!commandLine.run) return 0;
        const app::RunOptions& options = *commandLine.run;
        // The host runs in its installation folder: modules find their preferences there.
        std::filesystem::current_path(options.tree);
        if (options.trapFloatingPoint) app::trapFloatingPointExceptions();
        const app::StopSignals stopSignals;
        // Standard output, when it takes an output, is left to it alone.
        app::ConsoleLog log(options.writesToStandardOutput() ? stderr : stdout);
        app::FlightRun run(options, log);
        return run.run();
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "arvex-sim: %s\n", e.what());
        return kBadInput;
    }
}
