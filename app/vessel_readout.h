// What the program reports about one vessel at the end of a frame, read through the host's own
// read-outs (the ones the modules see) and the vessel's osculating orbit.
#pragma once

#include "vessel/host_vessel.h"

namespace app {

struct VesselReadout {
    VECTOR3 position{};              // Earth-centred, global (inertial) axes [m]
    VECTOR3 velocity{};              // Earth-centred, global (inertial) axes [m/s]
    double speed = 0.0;              // |velocity| [m/s]
    double airspeed = 0.0;           // [m/s]
    double altitude = 0.0;           // over the mean radius [m]
    double apoapsisAltitude = 0.0;   // apoapsis distance - kApsisDatumRadius [m]
    double periapsisAltitude = 0.0;  // periapsis distance - kApsisDatumRadius [m]
    double inclination = 0.0;        // against the equator [deg]
    double mass = 0.0;               // [kg]
    double propellant = 0.0;         // all tanks [kg]
    double throttle = 0.0;           // main thruster group level, 0..1
    double dynamicPressure = 0.0;    // [Pa]
    double mach = 0.0;
    double pitch = 0.0;            // [deg] above the horizon
    double flightPathAngle = 0.0;  // of the inertial velocity above the horizon [deg]
    double latitude = 0.0;         // [deg] north
    double longitude = 0.0;        // [deg] east
    bool landed = false;
};

VesselReadout readVessel(const sim::HostVessel& vessel);

}  // namespace app
