// The closed-loop guidance mode after main engine cut-off: the coast to the apoapsis with the
// vessel already turned for the burn, and a circularisation burn whose direction holds the
// target radius and whose throttle and cut-off come from the speed the target orbit needs here.
// In every phase the yaw steers the velocity into the plane of the target inclination, and each
// attitude thruster gets the sum of the commands of the groups it belongs to.
#include <algorithm>
#include <array>
#include <cmath>

#include "flight_computer.h"

namespace {

constexpr double kCircularisationAccelLimit = 19.6;  // [m/s^2]
// The velocity still to gain is gained over at least this time, but at no less than
// kLeastBurnAccel: small enough steps for a cut-off within a hundred metres of orbit, and
// enough thrust that the attitude thrusters' push does not take over the climb rate.
constexpr double kSpeedTrimTime = 2.0;   // [s]
constexpr double kLeastBurnAccel = 2.0;  // [m/s^2]
// With less than this still to gain the burn keeps its direction: the direction of a small
// remainder swings widely, and turning would cost more than it corrects.
constexpr double kSteadyBurnRemainder = 10.0;  // [m/s]
// The climb rate is nulled this many times faster than the speed is gained, so that the burn
// ends level although the attitude lags its command.
constexpr double kClimbNulling = 1.0;
// The burn may point at most this far above or below the horizon.
constexpr double kSteepestBurn = 30.0;  // [deg]
// The velocity's azimuth is steered to that of the target plane: the nose leads it by this
// many times the difference, by at most kWidestPlaneLead.
constexpr double kPlaneGain = 5.0;
constexpr double kWidestPlaneLead = 10.0;  // [deg]
// Azimuths this close count as equally near [deg].
constexpr double kSameAzimuth = 1e-9;
// The last of the ascent's apoapsis gain is spread over at least this time, so that the
// cut-off step overshoots the target by metres, not by the kilometre a full-thrust step adds.
constexpr double kApoapsisTrimTime = 1.0;  // [s]
constexpr double kLeastAscentThrottle = 0.02;
// Six groups of at most a few thrusters each: more thrusters than this are left as they are.
constexpr int kMostAttitudeThrusters = 32;

double Clamp(double value, double limit) {
    return std::clamp(value, -limit, limit);
}

struct Circularisation {
    double pitch;     // of the burn above the horizon [deg]
    double throttle;  // main level
    double toGain;    // velocity still to gain [m/s]
    bool done;        // the orbit is as large as the target's
};

// The burn gains the velocity still missing: forward, the horizontal speed that an orbit as
// large as the target's needs at the present radius; upward, the climb that brings the vessel
// to the target radius, less its present one, plus what gravity (less the centrifugal
// acceleration of the horizontal speed) takes away until the burn ends. It is done when the
// horizontal speed is reached.
Circularisation PlanBurn(const OrbitalState& s, double targetRadius) {
    const VECTOR3& v = s.horizonVelocity;
    const double horizontal = std::hypot(v.x, v.z);
    const double needed =
        std::sqrt(s.gravityParameter * std::max(0.0, 2.0 / s.radius - 1.0 / targetRadius));
    const double forward = needed - horizontal;
    double upward = -kClimbNulling * v.y;
    const double toGain = std::hypot(std::max(forward, 0.0), upward);
    const double accel =
        std::clamp(toGain / kSpeedTrimTime, kLeastBurnAccel, kCircularisationAccelLimit);
    const double throttle =
        s.fullThrustAcceleration > 0.0 ? std::min(accel / s.fullThrustAcceleration, 1.0) : 1.0;
    const double thrust = throttle * s.fullThrustAcceleration;
    const double sinking =
        s.gravityParameter / (s.radius * s.radius) - horizontal * horizontal / s.radius;
    if (thrust > 0.0) upward += sinking * toGain / thrust;
    const double pitch = Clamp(std::atan2(upward, std::max(forward, 0.0)) * DEG, kSteepestBurn);
    return {pitch, throttle, toGain, forward <= 0.0};
}

}  // namespace

// The azimuth that keeps the velocity in a plane of the target inclination through the present
// position, with the nose leading the velocity towards it. Two azimuths give that inclination,
// one northward and one southward; they meet at the orbit's northern and southern vertex. The
// ascent takes the one nearer the launch heading, later flight the one nearer the velocity, so
// that the choice changes only where both agree.
double FlightComputer::PlaneHeading() const {
    const OrbitalState s = vessel->GetOrbitalState();
    const double ratio = std::cos(targetInclination * RAD) / std::cos(s.latitude);
    const double northward = std::asin(std::clamp(ratio, -1.0, 1.0)) * DEG;
    const double southward = 180.0 - northward;
    const VECTOR3& v = s.horizonVelocity;
    const double velocityAzimuth = std::atan2(v.x, v.z) * DEG;
    const auto apart = [](double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); };
    const double reference = phase <= kPhasePitchProgram ? targetHeading : velocityAzimuth;
    double toNorth = apart(northward, reference), toSouth = apart(southward, reference);
    if (std::fabs(toNorth - toSouth) < kSameAzimuth) {
        toNorth = apart(northward, velocityAzimuth);
        toSouth = apart(southward, velocityAzimuth);
    }
    const double plane = toNorth <= toSouth ? northward : southward;
    const double lag = std::remainder(plane - velocityAzimuth, 360.0);
    return plane + Clamp(kPlaneGain * lag, kWidestPlaneLead);
}

// Near the target apoapsis the main throttle is cut back so that the apoapsis rises no faster
// than it closes the remaining gap within kApoapsisTrimTime; the limiter may only lower it
// further. The apoapsis rises in proportion to the throttle, as thrust dominates by then.
void FlightComputer::ApproachTargetApoapsis(double dt) {
    const double apoapsis = vessel->GetApoapsisAltitude();
    const double rise = dt > 0.0 ? (apoapsis - lastApoapsis) / dt : 0.0;  // NaN at first
    lastApoapsis = apoapsis;
    const double level = vessel->GetThrusterGroupLevel(THGROUP_MAIN);
    if (!(rise > 0.0) || level <= 0.0) return;
    const double wanted = (targetApoapsis - apoapsis) / kApoapsisTrimTime;
    if (wanted >= rise) return;
    const double cut = std::max(kLeastAscentThrottle, level * std::max(wanted, 0.0) / rise);
    vessel->SetThrusterGroupLevel(THGROUP_MAIN, std::min(level, cut));
}

// The vessel turns to the pitch the burn will start with, for the speed it will have at the
// apoapsis.
void FlightComputer::RunClosedLoopCoast() {
    const OrbitalState now = vessel->GetOrbitalState();
    OrbitalState atApoapsis = now;
    atApoapsis.radius = kApsisDatumRadius + vessel->GetApoapsisAltitude();
    // The angular momentum, radius times horizontal speed, stays as it is on the way up.
    atApoapsis.horizonVelocity = now.horizonVelocity * (now.radius / atApoapsis.radius);
    atApoapsis.horizonVelocity.y = 0.0;
    pitchLoop.setpoint = PlanBurn(atApoapsis, kApsisDatumRadius + targetApoapsis).pitch;
    if (vessel->GetAltitude() >= vessel->GetApoapsisAltitude()) {
        phase = kPhaseCircularisation;
        vessel->SetTimeAcceleration(1.0);
    }
}

void FlightComputer::RunClosedLoopCircularisation() {
    const Circularisation burn =
        PlanBurn(vessel->GetOrbitalState(), kApsisDatumRadius + targetApoapsis);
    if (burn.done) {
        Disengage();
        return;
    }
    if (burn.toGain > kSteadyBurnRemainder) pitchLoop.setpoint = burn.pitch;
    vessel->SetThrusterGroupLevel(THGROUP_MAIN, burn.throttle);
}

// A thruster in several groups (the roll thrusters serve pitch or yaw and bank) fires with the
// sum of their commands, so that no group's command overwrites another's.
void FlightComputer::ApplyAttitudeCommandsPerThruster(const AttitudeCommands& cmd) {
    const std::array<std::pair<THGROUP_TYPE, double>, 6> groups = {{
        {THGROUP_ATT_PITCHUP, std::max(cmd.pitch, 0.0)},
        {THGROUP_ATT_PITCHDOWN, std::max(-cmd.pitch, 0.0)},
        {THGROUP_ATT_YAWLEFT, std::max(cmd.yaw, 0.0)},
        {THGROUP_ATT_YAWRIGHT, std::max(-cmd.yaw, 0.0)},
        {THGROUP_ATT_BANKLEFT, std::max(-cmd.bank, 0.0)},
        {THGROUP_ATT_BANKRIGHT, std::max(cmd.bank, 0.0)},
    }};
    std::array<std::pair<THRUSTER_HANDLE, double>, kMostAttitudeThrusters> levels{};
    int count = 0;
    for (const auto& [group, level] : groups) {
        const int members = vessel->GetGroupThrusterCount(group);
        for (int i = 0; i < members; ++i) {
            const THRUSTER_HANDLE thruster = vessel->GetGroupThruster(group, i);
            auto* const end = levels.begin() + count;
            auto* entry = std::find_if(levels.begin(), end,
                                       [thruster](const auto& e) { return e.first == thruster; });
            if (entry == end) {
                if (count == kMostAttitudeThrusters) continue;
                *entry = {thruster, 0.0};
                ++count;
            }
            entry->second += level;
        }
    }
    for (int i = 0; i < count; ++i)
        vessel->SetThrusterLevel(levels[i].first, std::min(levels[i].second, 1.0));
}
