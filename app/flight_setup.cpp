/*
 * Prepares one flight from its scenario. The scenario text first loses its payload lines. Once the
 * scenario is loaded and before the first frame, the followed vessel's engines, tanks and empty
 * mass are scaled, ballast is added and the launch settings go to the core's command interface.
 */
#include "flight_setup.h"

#include <fstream>

#include "runtime/error.h"

namespace app {

namespace {

constexpr std::string_view kPayloadKey = "PAYLOAD";

// Leading blanks are skipped, and the key must end the line or be followed by a space or tab: "
// PAYLOAD x" matches, while "PAYLOADS" and blank lines do not; case counts.
bool startsWithPayloadKey(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return false;
    line.remove_prefix(start);
    return line.substr(0, kPayloadKey.size()) == kPayloadKey &&
           (line.size() == kPayloadKey.size() || line[kPayloadKey.size()] == ' ' ||
            line[kPayloadKey.size()] == '\t');
}

void disperse(sim::HostVessel& vessel, const VehicleDispersion& d) {
    for (const auto& thruster : vessel.thrusters) {
        thruster->max0 *= d.thrust;
        thruster->isp0 *= d.isp;
        thruster->ispRef *= d.isp;
    }
    for (const auto& tank : vessel.tanks) {
        tank->mass *= d.propellant;
        tank->maxMass *= d.propellant;
        // Keeps the step-start mass equal to the scaled load.
        tank->massAtStepStart = tank->mass;
    }
    // Before the first frame the payload library has attached nothing yet: this is the
    // vehicle's own empty mass, boosters included. Relative changes later keep the difference.
    vessel.emptyMass *= d.dryMass;
}

}  // namespace

std::string scenarioWithoutPayloads(const std::filesystem::path& scenario) {
    std::ifstream in(scenario);
    if (!in) throw sim::Error(scenario.string() + ": cannot read the scenario file");
    std::string out;
    // Every kept line gets a newline, even a last line that had none.
    for (std::string line; std::getline(in, line);) {
        if (!startsWithPayloadKey(line)) out += line + "\n";
    }
    return out;
}

void applyFlightSetup(sim::HostVessel& vessel, const FlightSetup& setup) {
    disperse(vessel, setup.dispersion);
    // This runs after disperse, so the payload is scaled by its own factor and not the dry-mass
    // one: 10000 kg × 1.02 + 500 kg × 0.9 = 10650 kg.
    if (setup.payloadMass) vessel.emptyMass += *setup.payloadMass * setup.dispersion.payloadMass;

    LaunchSettings launch = setup.launch;
    // The heading comes from the settings, else the core's current target, else 0; a 0.5
    // dispersion on 90 gives 90.5. Setting it makes anyCommand true, so a non-core vessel then
    // throws even with no target given.
    if (setup.dispersion.azimuth != 0.0) {
        const std::optional<GuidanceReadout> guidance = readGuidance(vessel);
        const double heading =
            launch.targetHeading.value_or(guidance ? guidance->targetHeading : 0.0);
        launch.targetHeading = heading + setup.dispersion.azimuth;
    }
    const bool anyCommand =
        launch.targetApoapsis || launch.targetHeading || launch.guidanceMode || launch.engage;
    if (anyCommand && !commandLaunch(vessel, launch)) {
        throw sim::Error("the followed vessel \"" + vessel.name +
                         "\" is not an Arvex core vessel: it takes no targets, guidance mode or "
                         "launch");
    }
}

}  // namespace app
