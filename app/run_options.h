// What `arvex-sim run` was asked to do. Paths are absolute: the program works inside the runtime
// tree, not in the folder it was started from. An output named "-" is standard output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "flight_setup.h"

namespace app {

// The name of standard output among the outputs.
inline const std::filesystem::path kStandardOutput = "-";

struct RunOptions {
    std::string scenarioName;               // as given, for messages and the report title
    std::filesystem::path scenario;         // resolved
    std::filesystem::path tree;             // the runtime tree
    std::filesystem::path startFolder;      // where relative output names are resolved
    double fixedStep = 0.02;                // frame length at time acceleration 1 [s]
    double runtime = 3600.0;                // simulation time to fly at most [s]
    std::optional<std::int64_t> maxFrames;  // frames to fly at most
    std::string until;                      // an event name ending the run, or empty
    std::vector<std::string> vessels;       // to follow, the first in the log; none: the focus
    std::filesystem::path script;           // empty: none
    std::string scriptName;                 // as given, for messages
    std::filesystem::path save;             // scenario written at the end; empty: none
    std::filesystem::path state;            // JSON dump written at the end
    std::filesystem::path csv;              // telemetry, written as the flight goes
    double csvRate = 1.0;                   // telemetry samples per second of simulation time
    std::filesystem::path report;           // report folder
    bool trapFloatingPoint = false;
    FlightSetup setup;  // targets, guidance mode, launch, payload and dispersions of the flight
    // Vessels flying free of the followed one (separated boosters, fairing halves) are removed
    // as soon as they appear: a batch wants the launcher's flight only, at its cost alone.
    bool followedVesselOnly = false;

    // True when one of the outputs is standard output, which the flight log then leaves.
    bool writesToStandardOutput() const;
};

inline bool RunOptions::writesToStandardOutput() const {
    return save == kStandardOutput || state == kStandardOutput || csv == kStandardOutput;
}

}  // namespace app
