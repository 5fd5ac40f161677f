// The core vessel's scenario lines: the flight computer's settings and progress ("FC_Config",
// "FC_State"), what its loops carry from step to step ("FC_Loops") and its guidance mode
// ("FC_Guidance", only for the closed loop), the staging, camera and
// glow ("LV_State"), the fairing ("Fairing") and the launch offset ("Offset"). Lines the core does
// not own go to the payload library and the host.
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "arvex.h"
#include "flight_computer.h"
#include "formatted_text.h"
#include "host_text.h"
#include "scenario_lines.h"

namespace {

constexpr const char* kFlightComputerConfigKey = "FC_Config";
constexpr const char* kFlightComputerStateKey = "FC_State";
constexpr const char* kFlightComputerLoopsKey = "FC_Loops";
constexpr const char* kGuidanceModeKey = "FC_Guidance";
constexpr const char* kVehicleStateKey = "LV_State";
constexpr const char* kFairingKey = "Fairing";
constexpr const char* kOffsetKey = "Offset";

// A value that is not a finite number is as unreadable as a missing one: the field keeps what it
// held. Only the targets, which the pilot types, are taken whatever number they hold (below).
void TakeIfFinite(double& field, double value) {
    if (std::isfinite(value)) field = value;
}

// The targets are what the pilot typed, stored unchanged whatever the number (an apogee of 1e306
// km is an infinite number of metres): a save holds them as they are and a load takes them back,
// or the loaded flight would not be the saved one. The host refuses any thruster level or
// direction of no number the guidance makes of them.
void LoadFlightComputerConfig(FlightComputer& fc, const char* values) {
    double limit = fc.accelLimit;
    std::sscanf(values, "%lf %lf %d %d %lf", &fc.targetApoapsis, &fc.targetHeading,
                &fc.autopilotEngaged, &fc.limiterActive, &limit);
    TakeIfFinite(fc.accelLimit, limit);
    if (fc.accelLimit < 0.0) {
        // The limit the flight computer is left with when it disengages itself.
        fc.accelLimit = kAccelLimitMid;
        // The target passes through the window's offset and back, which may round its last
        // digit; the window then equals the target.
        fc.targetApoapsis = (fc.targetApoapsis + kApoapsisWindow) - kApoapsisWindow;
        fc.apoapsisWindowLow = fc.targetApoapsis;
    }
}

void LoadFlightComputerState(FlightComputer& fc, const char* values) {
    double elapsed = fc.missionElapsedTime, launch = fc.launchTime;
    std::sscanf(values, "%d %lf %lf", &fc.phase, &elapsed, &launch);
    TakeIfFinite(fc.missionElapsedTime, elapsed);
    TakeIfFinite(fc.launchTime, launch);
}

// The values of "FC_Loops", in their order: what the limiter and the three attitude loops carry
// from one step to the next. Without them a loaded flight would restart its loops from zero and
// its limiter would take the whole airspeed for one step's gain and throttle back. The rest of
// each loop is recomputed before it is read.
template <typename Computer>
auto LoopStateFields(Computer& fc) {
    return std::array{
        &fc.lastAirspeed,          &fc.pitchLoop.setpoint,     &fc.pitchLoop.previousError,
        &fc.pitchLoop.integral,    &fc.pitchLoop.output,       &fc.yawLoop.setpoint,
        &fc.yawLoop.previousError, &fc.yawLoop.integral,       &fc.yawLoop.output,
        &fc.bankLoop.setpoint,     &fc.bankLoop.previousError, &fc.bankLoop.integral,
        &fc.bankLoop.output};
}

using LoopState =
    std::array<double,
               std::tuple_size_v<decltype(LoopStateFields(std::declval<FlightComputer&>()))>>;

LoopState LoopStateAtRest() {
    const FlightComputer constructed{std::unique_ptr<GuidanceVessel>()};
    LoopState state{};
    const auto fields = LoopStateFields(constructed);
    for (std::size_t i = 0; i < state.size(); ++i) state[i] = *fields[i];
    return state;
}

// The loops as a save holds them. A value that is no number (what the guidance makes of a target
// no flight reaches) is saved as the loop's value at rest, which the reader would make of it: a
// save then loads back to what it holds.
LoopState SavedLoopState(const FlightComputer& fc) {
    LoopState state = LoopStateAtRest();
    const auto fields = LoopStateFields(fc);
    for (std::size_t i = 0; i < state.size(); ++i) {
        if (std::isfinite(*fields[i])) state[i] = *fields[i];
    }
    return state;
}

// Every digit a double needs, so that a loaded flight steps on exactly as the saved one would.
std::string FormatLoopState(const LoopState& state) {
    std::string text;
    for (const double value : state)
        text += FormattedText(text.empty() ? "%.17g" : " %.17g", value);
    return text;
}

void LoadLoopState(FlightComputer& fc, const char* values) {
    for (double* field : LoopStateFields(fc)) {
        double value = 0.0;
        int used = 0;
        if (std::sscanf(values, "%lf%n", &value, &used) != 1) return;
        TakeIfFinite(*field, value);
        values += used;
    }
}

// "FC_Guidance": the mode and the inclination the closed loop steers to. A line with a mode this
// core does not know is unreadable as a whole. The inclination is what the typed heading made,
// and is taken back whatever number it holds, as the targets are.
void LoadGuidanceMode(FlightComputer& fc, const char* values) {
    int mode = -1;
    double inclination = fc.targetInclination;
    std::sscanf(values, "%d %lf", &mode, &inclination);
    if (mode != kGuidanceProgrammed && mode != kGuidanceClosedLoop) return;
    fc.guidanceMode = mode;
    fc.targetInclination = inclination;
}

}  // namespace

void Arvex::clbkSaveState(FILEHANDLE scn) {
    VesselWithPM::clbkSaveState(scn);  // the host's lines, then the payload library's
    const FlightComputer& fc = *flightComputer;
    oapiWriteScenario_string(scn, HostText(kFlightComputerConfigKey),
                             FormattedText("%f %f %i %i %lf", fc.targetApoapsis, fc.targetHeading,
                                           fc.autopilotEngaged, fc.limiterActive, fc.accelLimit)
                                 .data());
    oapiWriteScenario_string(
        scn, HostText(kFlightComputerStateKey),
        FormattedText("%i %f %f", fc.phase, fc.missionElapsedTime, fc.launchTime).data());
    // A flight computer that has not flown writes no "FC_Loops": scenarios of vehicles on the pad
    // stay as they were, and read as they did before the line existed.
    const LoopState loops = SavedLoopState(fc);
    if (loops != LoopStateAtRest())
        oapiWriteScenario_string(scn, HostText(kFlightComputerLoopsKey),
                                 FormatLoopState(loops).data());
    // The programmed mode writes no line: files of vehicles flying it stay as they were.
    if (fc.guidanceMode != kGuidanceProgrammed) {
        oapiWriteScenario_string(
            scn, HostText(kGuidanceModeKey),
            FormattedText("%i %.17g", fc.guidanceMode, fc.targetInclination).data());
    }
    oapiWriteScenario_string(
        scn, HostText(kVehicleStateKey),
        FormattedText("%i %i %lf", boostersAttached, cameraForward, static_cast<double>(engineGlow))
            .data());
    oapiWriteScenario_string(scn, HostText(kFairingKey),
                             FormattedText("%i %i", fairingType, fairingAttached).data());
    oapiWriteScenario_float(scn, HostText(kOffsetKey), launchOffset);
}

// Values missing or unreadable at the end of a line leave their fields as they were.
void Arvex::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    char* line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) {
        if (const char* values = ValuesAfterKey(line, kVehicleStateKey)) {
            double glow = engineGlow;
            std::sscanf(values, "%d %d %lf", &boostersAttached, &cameraForward, &glow);
            // A glow beyond a float's range (or no number) is unreadable: its conversion would be
            // undefined.
            if (std::fabs(glow) <= FLT_MAX) engineGlow = static_cast<float>(glow);
        } else if (const char* values = ValuesAfterKey(line, kFairingKey)) {
            std::sscanf(values, "%d %d", &fairingType, &fairingAttached);
        } else if (const char* values = ValuesAfterKey(line, kFlightComputerLoopsKey)) {
            LoadLoopState(*flightComputer, values);
        } else if (const char* values = ValuesAfterKey(line, kGuidanceModeKey)) {
            LoadGuidanceMode(*flightComputer, values);
        } else if (const char* values = ValuesAfterKey(line, kOffsetKey)) {
            double offset = launchOffset;
            std::sscanf(values, "%lf", &offset);
            SetLaunchOffset(std::isfinite(offset) ? offset : launchOffset);
        } else {
            if (const char* values = ValuesAfterKey(line, kFlightComputerConfigKey))
                LoadFlightComputerConfig(*flightComputer, values);
            else if (const char* values = ValuesAfterKey(line, kFlightComputerStateKey))
                LoadFlightComputerState(*flightComputer, values);
            // The flight computer's lines are offered on as well, whatever the library says.
            PayloadManager::loadState(this, line);
            ParseScenarioLineEx(line, status);
        }
    }
}
