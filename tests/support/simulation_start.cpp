#include "support/simulation_start.h"

namespace support {

std::unique_ptr<sim::Simulation> StartSimulation(const std::filesystem::path& tree,
                                                 const SimulationSetup& setup,
                                                 WarningSink warnings) {
    sim::SimulationOptions options;
    options.plugins = setup.plugins;
    options.loadConfiguredPlugins = setup.configuredPlugins;
    options.warningSink = std::move(warnings);
    return std::make_unique<sim::Simulation>(tree, std::move(options));
}

}  // namespace support
