/*
 * Starts a simulation on the tree with the given plug-ins and warning sink; the caller owns what
 * is returned.
 */
#include "support/simulation_start.h"

namespace support {

std::unique_ptr<sim::Simulation> StartSimulation(const std::filesystem::path& tree,
                                                 const std::vector<std::string>& plugins,
                                                 WarningSink warnings) {
    sim::SimulationOptions options;
    options.plugins = plugins;
    options.warningSink = std::move(warnings);
    return std::make_unique<sim::Simulation>(tree, std::move(options));
}

}  // namespace support
