// Ascent guidance of the core vessel: an acceleration limiter on the main throttle, five
// phases from lift-off to a circular orbit, and three attitude loops driving the six
// rotational thruster groups. The command interface of the core vessel reads and writes the
// fields directly; the scenario state saves some of them.
//
// Two guidance modes share the ascent. The programmed mode circularises on a fixed pitch law
// and writes the attitude groups one after the other, so that the bank groups, written last,
// decide the levels of the thrusters they share with the pitch and yaw groups. The closed-loop
// mode takes the burn's direction and cut-off from the orbit, steers to the inclination the
// launch azimuth promises, and gives each thruster the sum of its groups' commands.
#pragma once

#include <limits>
#include <memory>

#include "guidance_mode.h"
#include "guidance_vessel.h"

class Arvex;

// The acceleration limits the pilot cycles through [m/s^2]. The flight computer falls back to
// the middle one when it disengages itself at the end of the circularisation.
inline constexpr double kAccelLimitLow = 29.4;
inline constexpr double kAccelLimitMid = 44.1;
inline constexpr double kAccelLimitHigh = 58.8;

// The band around the target apoapsis in which the guidance ends the ascent [m]: the coast levels
// the nose from the target less this on, and the circularisation stops once the periapsis
// reaches the target less this or else the apoapsis passes the target plus this.
inline constexpr double kApoapsisWindow = 1000.0;

// Which of the circularisation's cut-off conditions an orbit meets, in the order the guidance
// tests them, for a target apoapsis and the orbit's apoapsis and periapsis altitudes [m].
enum class CircularisationCutoff { kNone, kPeriapsisReached, kApoapsisPassed };
constexpr CircularisationCutoff CircularisationCutoffMet(double target, double apoapsis,
                                                         double periapsis) {
    if (periapsis >= target - kApoapsisWindow) return CircularisationCutoff::kPeriapsisReached;
    if (apoapsis >= target + kApoapsisWindow) return CircularisationCutoff::kApoapsisPassed;
    return CircularisationCutoff::kNone;
}

// Apoapsis and periapsis altitudes are counted from this radius, not from the body's surface.
inline constexpr double kApsisDatumRadius = 6371026.0;  // [m]

// Above this altitude the lift-off turns into the roll program [m].
inline constexpr double kRollProgramStartAltitude = 50.0;

// One attitude control loop. Only the pitch loop steers to its setpoint; the yaw and bank
// loops are handed their error directly.
struct PidLoop {
    double setpoint = 0.0;
    double error = 0.0;
    double previousError = 0.0;
    double integral = 0.0;
    double derivative = 0.0;
    double kp = 0.0;
    double ki = 0.0;
    double kd = 0.0;
    double output = 0.0;  // latest result, after clamping to the limit

    // Feeds the error of a step of length dt and returns the output clamped to +-limit. A step
    // of zero length leaves the loop as it was and returns its last output.
    double Update(double e, double dt, double limit);
};

// Guidance phases.
enum GuidancePhase : int {
    kPhaseIdle = 0,
    kPhaseVerticalRise = 1,
    kPhasePitchProgram = 2,
    kPhaseCoast = 3,
    kPhaseCircularisation = 4,
};

class FlightComputer {
  public:
    // The core vessel's flight computer, flying its owner through host calls. Defined beside
    // that host link (arvex_guidance_vessel.cpp), so the guidance itself links without a host.
    explicit FlightComputer(Arvex* owner);
    explicit FlightComputer(std::unique_ptr<GuidanceVessel> flownVessel);

    // One guidance step at simulation time simt [s] over a step of length simdt [s].
    void step(double simt, double simdt);

    // Aims at the apoapsis altitude [m], with the window below it.
    void SetTargetApoapsis(double altitude);

    std::unique_ptr<GuidanceVessel> vessel;
    int limiterActive = 0;
    int autopilotEngaged = 0;
    double targetApoapsis = 250000.0;  // [m]; during circularisation also the periapsis target
    double apoapsisWindowLow = targetApoapsis - kApoapsisWindow;  // [m]
    double targetHeading = 90.0;      // launch azimuth, clockwise from north [deg]
    double accelLimit = 35.0;         // [m/s^2]
    double missionElapsedTime = 0.0;  // [s]
    double launchTime = 0.0;          // simulation time of lift-off [s]
    int phase = kPhaseIdle;
    double lastAirspeed = 0.0;   // airspeed at the limiter's previous sample [m/s]
    double measuredAccel = 0.0;  // [m/s^2]
    PidLoop pitchLoop{.setpoint = 86.0, .kp = 0.25, .kd = 0.5};  // error in degrees
    PidLoop yawLoop{.kp = 0.25, .kd = 0.5};                      // error in degrees
    PidLoop bankLoop{.kp = 0.5, .kd = 2.5};  // degrees in the vertical rise, radians later
    int guidanceMode = kGuidanceProgrammed;
    // The inclination a launch on targetHeading from the lift-off latitude gives, which the
    // closed-loop mode steers to [deg]. Set at lift-off and when the mode is chosen in flight.
    double targetInclination = 0.0;
    // The apoapsis at the closed loop's previous step of the pitch program [m]; no number
    // before the first.
    double lastApoapsis = std::numeric_limits<double>::quiet_NaN();

    // The inclination a launch on targetHeading from the vessel's present latitude gives [deg].
    double EstimatedInclination() const;

  private:
    struct AttitudeCommands {
        double pitch = 0.0;
        double yaw = 0.0;
        double bank = 0.0;
    };

    bool ClosedLoop() const { return guidanceMode == kGuidanceClosedLoop; }
    void TrimThrottle(double dt);
    void RunPhases(double simt, double dt, AttitudeCommands& cmd);
    void Disengage();
    void RunAttitudeLoops(double dt, AttitudeCommands& cmd);
    void ApplyAttitudeCommands(const AttitudeCommands& cmd);

    // The closed-loop mode (closed_loop_guidance.cpp).
    void ApproachTargetApoapsis(double dt);
    void RunClosedLoopCoast();
    void RunClosedLoopCircularisation();
    double PlaneHeading() const;  // [deg]
    void ApplyAttitudeCommandsPerThruster(const AttitudeCommands& cmd);
};

// Heading of a vessel standing nearly upright, where its nose gives no heading: the direction
// its +y axis points in the local horizon, in (0, 360] degrees.
double UprightHeading(const GuidanceVessel& vessel);

// The vessel's heading [deg]: that of its nose, or UprightHeading above 85 degrees of pitch.
double CurrentHeading(const GuidanceVessel& vessel);

// The orbital inclination [deg] that a launch from latitude [rad] on heading [deg] gives, the
// body's rotation left aside: due east gives the latitude, due north 90 degrees.
double InclinationOfLaunch(double latitude, double heading);
