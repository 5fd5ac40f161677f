// A simulation started on a runtime tree, with the plug-ins a test asks for besides those of the
// tree's settings (a tree without Orbiter.cfg has none).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/simulation.h"

namespace support {

using WarningSink = std::function<void(const std::string&)>;

std::unique_ptr<sim::Simulation> StartSimulation(const std::filesystem::path& tree,
                                                 const std::vector<std::string>& plugins,
                                                 WarningSink warnings);

}  // namespace support
