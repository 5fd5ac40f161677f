// Flies the cases of a batch in worker processes, as many at a time as asked (each flight needs
// a host of its own: the modules keep module-wide state), and shows the progress on a terminal.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "batch_case.h"

namespace app {

struct BatchSettings {
    std::filesystem::path tree;  // the runtime tree
    // The scenario file of each scenario name the cases use, found before the program moved
    // into the tree.
    std::map<std::string, std::filesystem::path> scenarios;
    double fixedStep = 0.02;  // [s]
    double runtime = 3000.0;  // simulation time a flight may take at most [s]
    int jobs = 1;             // flights at a time
    std::string label;        // for the progress line: "sweep", "dispersions"
};

// One flight, in this process: loads the case's scenario, flies it until the autopilot
// disengages (or the runtime ends) and reads the result. The current folder must be the tree.
CaseResult flyCase(const BatchCase& flight, const BatchSettings& settings);

// All cases, in worker processes; the results in the cases' order. A worker that fails gives a
// result with its error.
std::vector<CaseResult> flyCases(const std::vector<BatchCase>& cases,
                                 const BatchSettings& settings);

}  // namespace app
