// The command line of arvex-sim: `arvex-sim run SCENARIO [options]`, `arvex-sim scenarios`,
// `arvex-sim --version`, and the batch commands (`sweep`, `dispersions`, `merge`, `compare`).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "batch_command_line.h"
#include "run_options.h"

namespace app {

// The one command given; all empty when help, the version or the scenarios were shown.
struct CommandLine {
    std::optional<RunOptions> run;
    BatchCommandLine batch;  // sweep, dispersions, merge, compare
};

// Throws sim::Error with one line for bad options, a missing scenario or script, or an unknown
// event name, or a tree that is missing; prints the help text, the version or the list of
// scenarios and returns no run for --help, --version and `scenarios`.
CommandLine parseCommandLine(int argc, char** argv);

// The scenario as given, from the current folder, the tree or its Scenarios/ folder, with or
// without ".scn". Throws sim::Error when there is none.
std::filesystem::path findScenario(const std::string& name, const std::filesystem::path& tree);

}  // namespace app
