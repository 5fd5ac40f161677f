// The command lines of `arvex-sim sweep`, `dispersions`, `merge` and `compare`.
#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>

#include "batch_command.h"
#include "compare_runs.h"

namespace app {

struct BatchCommands;

struct BatchCommandLine {
    std::optional<BatchOptions> batch;
    std::optional<MergeOptions> merge;
    std::optional<CompareOptions> compare;
};

// Adds the subcommands to the program's command line; the returned object holds what they read
// until finishBatchCommands turns it into options.
std::shared_ptr<BatchCommands> addBatchCommands(CLI::App& cli);

// After parsing: the options of the subcommand given, if it was one of these. `findTree` resolves
// the --tree option as the run command does. Throws sim::Error for inconsistent options or files
// that cannot be read.
BatchCommandLine finishBatchCommands(const BatchCommands& commands,
                                     std::filesystem::path (*findTree)(const std::string&));

// Names of the subcommands, for telling a mistyped command from one of these.
bool isBatchCommand(std::string_view name);

}  // namespace app
