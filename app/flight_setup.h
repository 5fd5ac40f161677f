// How one flight differs from its scenario: the targets and guidance mode set on the followed
// core vessel before the first frame, a payload mass flown in place of the scenario's payloads,
// and dispersions of the vehicle (thrust, specific impulse, propellant load, dry and payload
// mass, launch azimuth).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "launcher.h"
#include "vessel/host_vessel.h"

namespace app {

struct VehicleDispersion {
    double thrust = 1.0;       // factor on every engine's thrust
    double isp = 1.0;          // factor on every engine's specific impulse
    double propellant = 1.0;   // factor on the propellant loaded (and on the tanks' capacity)
    double dryMass = 1.0;      // factor on the vehicle's empty mass at lift-off
    double payloadMass = 1.0;  // factor on the payload mass
    double azimuth = 0.0;      // added to the launch heading [deg]
};

struct FlightSetup {
    LaunchSettings launch;
    // The scenario's payload lines are left out and this mass rides on the core as ballast [kg].
    std::optional<double> payloadMass;
    VehicleDispersion dispersion;
};

// The scenario file's text without its "PAYLOAD" lines. Throws sim::Error naming a file that
// cannot be read.
std::string scenarioWithoutPayloads(const std::filesystem::path& scenario);

// Applies the setup to the followed vessel once the scenario is loaded, before the first frame.
// Throws sim::Error when targets are given for a vessel that is not an Arvex core vessel.
void applyFlightSetup(sim::HostVessel& vessel, const FlightSetup& setup);

}  // namespace app
