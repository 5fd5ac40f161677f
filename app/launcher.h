// The flight computer of a core vessel as the program sees it: found with the core's recognition
// probe and read through its command interface, as the control MFD reads it. The program is not
// linked against the core module; the calls go through the vessel's virtual table. The pitch
// setpoint and the limiter's measurement, which the interface does not offer, are read from the
// flight computer's fields through the class's one declaration.
#pragma once

#include <optional>
#include <string_view>

#include "vessel/host_vessel.h"

namespace app {

// What the program follows of the guidance on every frame.
struct GuidanceState {
    int phase = 0;         // 0 idle .. 4 circularisation
    int guidanceMode = 0;  // kGuidanceProgrammed or kGuidanceClosedLoop
    bool autopilotEngaged = false;
    double targetApoapsis = 0.0;  // [m] above 6371026 m
};

struct GuidanceReadout : GuidanceState {
    double targetHeading = 0.0;         // [deg]
    double estimatedInclination = 0.0;  // [deg], for a launch from here on the target heading
    int missionTime = 0;                // [s], whole seconds since lift-off
    double corePropellant = 0.0;        // [kg]
    double boosterPropellant = 0.0;     // [kg], 0 once the boosters are gone
    double payloadMass = 0.0;           // [kg]
    double accelLimit = 0.0;            // the acceleration limiter's limit [m/s^2]
    // What the limiter last measured (the airspeed's rate of change) while it was at work, else
    // NaN: it holds the throttle so that this stays at the limit.
    double limiterAcceleration = 0.0;  // [m/s^2]
    double pitchSetpoint = 0.0;  // [deg] above the horizon, from the pitch program on; else NaN
};

// The guidance read-outs of a core vessel; empty for every other vessel.
std::optional<GuidanceReadout> readGuidance(const sim::HostVessel& vessel);
// Only the state: a few calls where the whole read-out takes the estimated inclination's.
std::optional<GuidanceState> readGuidanceState(const sim::HostVessel& vessel);

// What a pilot sets on the control MFD before a launch; unset fields stay as the scenario has
// them.
struct LaunchSettings {
    std::optional<double> targetApoapsis;  // [m] above 6371026 m
    std::optional<double> targetHeading;   // [deg]
    std::optional<int> guidanceMode;       // kGuidanceProgrammed or kGuidanceClosedLoop
    bool engage = false;                   // engage the autopilot (if it is not already)
};

// Sets the targets and engages the autopilot through the core's command interface. Returns
// false, doing nothing, for a vessel that is not a core vessel.
bool commandLaunch(const sim::HostVessel& vessel, const LaunchSettings& settings);

// "programmed" or "closed-loop" (case and '_' do not matter); empty for any other name.
std::optional<int> guidanceModeNamed(std::string_view name);
const char* guidanceModeName(int mode);

}  // namespace app
