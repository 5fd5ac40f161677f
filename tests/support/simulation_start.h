// A simulation started on a runtime tree, with the plug-ins a test asks for.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/simulation.h"

namespace support {

struct SimulationSetup {
    std::vector<std::string> plugins;  // loaded at every start, e.g. kMfdPlugin
    bool configuredPlugins = false;    // also those of the tree's Orbiter.cfg
};

using WarningSink = std::function<void(const std::string&)>;

std::unique_ptr<sim::Simulation> StartSimulation(const std::filesystem::path& tree,
                                                 const SimulationSetup& setup,
                                                 WarningSink warnings);

}  // namespace support
