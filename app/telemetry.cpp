/*
 * Records the followed vessels' flights: record is called after every frame with the vessels in
 * the order of their names. On each call it updates, per vessel, the peak sensed acceleration and
 * dynamic pressure from the motion since the last frame. When a sample is due, it appends a full
 * TelemetrySample for each vessel present. telemetryColumns describes once how every CSV column is
 * read off a sample, giving no value where guidance is absent. Downrange counts from the first
 * sample ever taken, whichever vessel it was.
 */
#include "telemetry.h"

#include <algorithm>
#include <cmath>

#include "physics/earth.h"

namespace app {

namespace {

// Sample times meant to fall on a frame (every 1 s with steps of 0.02 s) count as reached.
constexpr double kTimeTolerance = 1e-6;  // [s]

// What an accelerometer on the vessel reads: the change of velocity less gravity's share.
double sensedAcceleration(const VECTOR3& position0, const VECTOR3& velocity0,
                          const VECTOR3& position1, const VECTOR3& velocity1, double dt) {
    using sim::physics::earth::Gravity;
    // Gravity is averaged over both ends of the step. The sensed acceleration is the magnitude of
    // the mean acceleration less gravity. In free fall the velocity changes by about gravity * dt,
    // so the reading is near 0. A vessel resting on the ground reads about the magnitude of g.
    const VECTOR3 gravity = (Gravity(position0) + Gravity(position1)) * 0.5;
    return length((velocity1 - velocity0) / dt - gravity);
}

// The great-circle distance between two places on the mean sphere [m].
double surfaceDistance(const VesselReadout& a, const VesselReadout& b) {
    const double lat1 = a.latitude * RAD, lat2 = b.latitude * RAD;
    const double dLat = lat2 - lat1, dLng = (b.longitude - a.longitude) * RAD;
    // The haversine formula; h is the squared sine of half the central angle.
    const double h = std::pow(std::sin(dLat / 2), 2) +
                     std::cos(lat1) * std::cos(lat2) * std::pow(std::sin(dLng / 2), 2);
    // min keeps the root at most 1, so rounding near the antipode cannot push asin outside its
    // domain.
    return 2.0 * sim::physics::earth::kRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

// A pointer to member lets this one helper serve every plain guidance column. Without guidance the
// value is empty, which becomes an empty CSV field.
std::optional<double> guidanceValue(const TelemetrySample& s, double GuidanceReadout::*field) {
    if (!s.guidance) return std::nullopt;
    return (*s.guidance).*field;
}

}  // namespace

const std::vector<TelemetryColumn>& telemetryColumns() {
    // Built once, on the first call; its order is the order of the CSV columns. Lambdas that read
    // a plain double state their optional return type, so that each converts to the column's
    // function-pointer type.
    static const std::vector<TelemetryColumn> columns = {
        {"time [s]", [](const TelemetrySample& s) -> std::optional<double> { return s.time; }},
        {"mission time [s]", [](const TelemetrySample& s) { return s.missionTime; }},
        {"altitude [m]",
         [](const TelemetrySample& s) -> std::optional<double> { return s.vessel.altitude; }},
        {"latitude [deg]",
         [](const TelemetrySample& s) -> std::optional<double> { return s.vessel.latitude; }},
        {"longitude [deg]",
         [](const TelemetrySample& s) -> std::optional<double> { return s.vessel.longitude; }},
        {"downrange [m]",
         [](const TelemetrySample& s) -> std::optional<double> { return s.downrange; }},
        {"speed [m/s]",
         [](const TelemetrySample& s) -> std::optional<double> { return s.vessel.speed; }},
        {"airspeed [m/s]",
         [](const TelemetrySample& s) -> std::optional<double> { return s.vessel.airspeed; }},
        {"apoapsis altitude [m]",
         [](const TelemetrySample& s) -> std::optional<double> {
             return s.vessel.apoapsisAltitude;
         }},
        {"periapsis altitude [m]",
         [](const TelemetrySample& s) -> std::optional<double> {
             return s.vessel.periapsisAltitude;
         }},
        {"inclination [deg]",
         [](const TelemetrySample& s) -> std::optional<double> { return s.vessel.inclination; }},
        {"pitch [deg]",
         [](const TelemetrySample& s) -> std::optional<double> { return s.vessel.pitch; }},
        {"flight-path angle [deg]",
         [](const TelemetrySample& s) -> std::optional<double> {
             return s.vessel.flightPathAngle;
         }},
        {"mass [kg]",
         [](const TelemetrySample& s) -> std::optional<double> { return s.vessel.mass; }},
        {"propellant [kg]",
         [](const TelemetrySample& s) -> std::optional<double> { return s.vessel.propellant; }},
        {"throttle [0-1]",
         [](const TelemetrySample& s) -> std::optional<double> { return s.vessel.throttle; }},
        {"acceleration [m/s^2]",
         [](const TelemetrySample& s) -> std::optional<double> { return s.acceleration; }},
        {"dynamic pressure [Pa]",
         [](const TelemetrySample& s) -> std::optional<double> {
             return s.vessel.dynamicPressure;
         }},
        {"mach [-]",
         [](const TelemetrySample& s) -> std::optional<double> { return s.vessel.mach; }},
        {"guidance phase [0-4]",
         [](const TelemetrySample& s) -> std::optional<double> {
             // Without guidance the field stays empty; the phase is written as a number.
             if (!s.guidance) return std::nullopt;
             return s.guidance->phase;
         }},
        {"autopilot [0/1]",
         [](const TelemetrySample& s) -> std::optional<double> {
             if (!s.guidance) return std::nullopt;
             // The flag is written as 1 or 0.
             return s.guidance->autopilotEngaged ? 1.0 : 0.0;
         }},
        {"target apoapsis [m]",
         [](const TelemetrySample& s) {
             return guidanceValue(s, &GuidanceReadout::targetApoapsis);
         }},
        {"pitch setpoint [deg]",
         [](const TelemetrySample& s) {
             return guidanceValue(s, &GuidanceReadout::pitchSetpoint);
         }},
        {"acceleration limit [m/s^2]",
         [](const TelemetrySample& s) { return guidanceValue(s, &GuidanceReadout::accelLimit); }},
        {"limiter acceleration [m/s^2]",
         [](const TelemetrySample& s) {
             return guidanceValue(s, &GuidanceReadout::limiterAcceleration);
         }},
        {"core propellant [kg]",
         [](const TelemetrySample& s) {
             return guidanceValue(s, &GuidanceReadout::corePropellant);
         }},
        {"booster propellant [kg]",
         [](const TelemetrySample& s) {
             return guidanceValue(s, &GuidanceReadout::boosterPropellant);
         }},
    };
    return columns;
}

// The period is the reciprocal of the rate: 50 per second gives 0.02 s. There is one Track per
// name, so each call to record must pass at least as many vessel pointers as there are names.
FlightRecorder::FlightRecorder(double sampleRate, std::vector<std::string> vessels)
    : period_(1.0 / sampleRate), names_(std::move(vessels)), tracks_(names_.size()) {}

std::size_t FlightRecorder::record(double time, const std::vector<const sim::HostVessel*>& vessels,
                                   std::optional<double> liftoffTime) {
    // nextSample_ starts at 0, so the first call is always due.
    const bool due = time + kTimeTolerance >= nextSample_;
    std::size_t taken = 0;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        Track& track = tracks_[i];
        // Forgetting the last motion means that a vessel which reappears derives no acceleration
        // across the frames it was missing.
        if (vessels[i] == nullptr) {
            track.previous.reset();
            continue;
        }
        // The read-outs readVessel takes these figures from.
        const VESSEL& v = *vessels[i]->iface;
        Motion now;
        v.GetGlobalPos(now.position);
        v.GetGlobalVel(now.velocity);
        const double dynamicPressure = v.GetDynPressure();
        double acceleration = 0.0;
        const double dt = time - track.previousTime;
        // A vessel's first present frame gives acceleration 0 and leaves the extreme untouched. dt
        // > 0 guards against two calls at the same time.
        if (track.previous && dt > 0.0) {
            acceleration = sensedAcceleration(track.previous->position, track.previous->velocity,
                                              now.position, now.velocity, dt);
            // Extremes are checked on every frame, not only on sample frames, so a short peak
            // between samples still counts.
            if (acceleration > track.maxAccel.value) track.maxAccel = {acceleration, time};
        }
        // Peaks start at 0, so only a positive value is ever recorded.
        if (dynamicPressure > track.maxQ.value) track.maxQ = {dynamicPressure, time};
        track.previous = now;
        track.previousTime = time;

        // When no sample is due, only the motion and the extremes are updated.
        if (!due) continue;
        TelemetrySample sample;
        sample.name = names_[i];
        sample.time = time;
        if (liftoffTime) sample.missionTime = time - *liftoffTime;
        sample.vessel = readVessel(*vessels[i]);
        // The first vessel ever sampled fixes the origin for all vessels' downrange.
        if (!origin_) origin_ = sample.vessel;
        sample.downrange = surfaceDistance(*origin_, sample.vessel);
        // This is the acceleration over the last frame alone, not an average over the sample
        // period.
        sample.acceleration = acceleration;
        sample.guidance = readGuidance(*vessels[i]);
        samples_.push_back(std::move(sample));
        track.recorded = true;
        ++taken;
    }
    // The next sample time is the next multiple of the period after now, so samples stay on that
    // grid even when frames miss it. Example: with period 1 and time 2.9999999, floor(3.0000009) +
    // 1 = 4. If a frame skips several periods, just one sample is taken.
    if (due) nextSample_ = (std::floor(time / period_ + kTimeTolerance) + 1.0) * period_;
    return taken;
}

}  // namespace app
