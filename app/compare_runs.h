// `arvex-sim compare A B`: two runs' telemetry overlaid in plots against mission time, and what
// they achieved side by side with the differences.
#pragma once

#include <filesystem>

namespace app {

struct CompareOptions {
    std::filesystem::path a;  // a report folder (its telemetry.csv) or a telemetry CSV file
    std::filesystem::path b;
    std::filesystem::path out;
};

// Prints the comparison and writes the report folder; returns the exit status. Throws
// sim::Error naming a file that cannot be read or written.
int runCompare(const CompareOptions& options);

}  // namespace app
