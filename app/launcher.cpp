/*
 * Reads and commands the guidance of a core vessel. Each entry point asks the vessel's recognition
 * probe for the core's Arvex object, and gives up with empty or false when there is none. Readings
 * the interface lacks come from the flight computer's fields and are NaN when they do not apply at
 * that moment.
 */
#include "launcher.h"

#include <cctype>
#include <limits>
#include <string>

#include "arvex.h"
#include "core_probe.h"
#include "flight_computer.h"
#include "units.h"

namespace app {

namespace {

// NaN marks a reading that does not apply at the moment, as distinct from a true 0.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

GuidanceState stateOf(Arvex& core) {
    // The engaged flag counts only as the value 1; the apoapsis comes in km and is kept in metres,
    // so 200 km becomes 200000 m.
    return {core.GetGuidancePhase(), core.GetGuidanceMode(), core.GetAutopilotEngaged() == 1,
            core.GetTargetApoapsisKm() * kMetresPerKilometre};
}

}  // namespace

std::optional<GuidanceState> readGuidanceState(const sim::HostVessel& vessel) {
    Arvex* core = static_cast<Arvex*>(CoreVesselCallbacks(vessel.iface));
    if (core == nullptr) return std::nullopt;
    return stateOf(*core);
}

std::optional<GuidanceReadout> readGuidance(const sim::HostVessel& vessel) {
    Arvex* core = static_cast<Arvex*>(CoreVesselCallbacks(vessel.iface));
    if (core == nullptr) return std::nullopt;
    const FlightComputer& fc = *core->flightComputer;
    const GuidanceState state = stateOf(*core);
    // The limiter's measurement is reported only while the limiter is active and the main engines
    // have a nonzero level.
    const bool limiting =
        fc.limiterActive == 1 && vessel.iface->GetThrusterGroupLevel(THGROUP_MAIN) != 0.0;
    return GuidanceReadout{state,
                           core->GetTargetHeading(),
                           core->GetEstimatedInclination(),
                           core->GetMissionTime(),
                           core->GetCorePropellant(),
                           core->GetBoosterPropellant(),
                           core->GetPayloadMass(),
                           core->GetAccelLimit(),
                           limiting ? fc.measuredAccel : kNone,
                           state.phase >= kPhasePitchProgram ? fc.pitchLoop.setpoint : kNone};
}

bool commandLaunch(const sim::HostVessel& vessel, const LaunchSettings& settings) {
    Arvex* core = static_cast<Arvex*>(CoreVesselCallbacks(vessel.iface));
    if (core == nullptr) return false;
    if (settings.targetApoapsis) core->SetTargetApoapsis(*settings.targetApoapsis);
    if (settings.targetHeading) core->SetTargetHeading(*settings.targetHeading);
    if (settings.guidanceMode) core->SetGuidanceMode(*settings.guidanceMode);
    // Toggles only when disengaged, so an engaged autopilot is left as it is; the targets above
    // are set before engaging.
    if (settings.engage && core->GetAutopilotEngaged() == 0) core->ToggleAutopilot();
    return true;
}

std::optional<int> guidanceModeNamed(std::string_view name) {
    std::string folded;
    // "Closed_Loop" folds to "closed-loop" and matches, since names are compared with
    // guidanceModeName's output.
    for (char c : name) folded += c == '_' ? '-' : static_cast<char>(std::tolower(c));
    for (int mode : {kGuidanceProgrammed, kGuidanceClosedLoop}) {
        if (folded == guidanceModeName(mode)) return mode;
    }
    return std::nullopt;
}

const char* guidanceModeName(int mode) {
    // Any mode but closed-loop, unknown values included, reads "programmed".
    return mode == kGuidanceClosedLoop ? "closed-loop" : "programmed";
}

}  // namespace app
