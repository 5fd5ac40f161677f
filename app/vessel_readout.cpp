/*
 * Fills a VesselReadout from the host vessel's own read-outs. It converts the host's radian angles
 * to degrees and apsis distances to altitudes over kApsisDatumRadius. Inclination and flight path
 * angle are computed here from the global position and velocity.
 */
#include "vessel_readout.h"

#include <algorithm>
#include <cmath>

#include "flight_computer.h"  // kApsisDatumRadius
#include "physics/earth.h"
#include "physics/orbit.h"

namespace app {

namespace {

double orbitalInclination(const VECTOR3& r, const VECTOR3& v, double mass) {
    using namespace sim::physics;
    const double mu = earth::kGM + GGRAV * mass;  // [m^3/s^2]
    return OsculatingOrbit(r, v, mu, earth::NorthPole()).inclination * DEG;
}

// Zero at rest: a vessel standing still in inertial space has no path to climb along.
double flightPathAngle(const VECTOR3& r, const VECTOR3& v) {
    const double rv = length(r) * length(v);
    // The ratio is the sine of the velocity's angle above the horizon; the clamp keeps asin
    // defined when rounding pushes it just past ±1. Example: r = (1,0,0), v = (1,0,1) gives
    // 1/1.414 = 0.707, so 45 deg.
    return rv > 0.0 ? std::asin(std::clamp(dotp(r, v) / rv, -1.0, 1.0)) * DEG : 0.0;
}

}  // namespace

VesselReadout readVessel(const sim::HostVessel& vessel) {
    const VESSEL& v = *vessel.iface;
    VesselReadout out;
    v.GetGlobalPos(out.position);
    v.GetGlobalVel(out.velocity);
    out.speed = length(out.velocity);
    out.airspeed = v.GetAirspeed();
    out.altitude = v.GetAltitude();
    double apoapsis = 0.0;
    double periapsis = 0.0;
    v.GetApDist(apoapsis);
    v.GetPeDist(periapsis);
    // Example: an apoapsis distance of kApsisDatumRadius + 200000 m gives an apoapsisAltitude of
    // 200000 m.
    out.apoapsisAltitude = apoapsis - kApsisDatumRadius;
    out.periapsisAltitude = periapsis - kApsisDatumRadius;
    out.mass = v.GetMass();
    out.inclination = orbitalInclination(out.position, out.velocity, out.mass);
    out.propellant = vessel.propellantMass();
    out.throttle = v.GetThrusterGroupLevel(THGROUP_MAIN);
    out.dynamicPressure = v.GetDynPressure();
    out.mach = v.GetMachNumber();
    out.pitch = v.GetPitch() * DEG;
    out.flightPathAngle = flightPathAngle(out.position, out.velocity);
    double radius = 0.0;
    v.GetEquPos(out.longitude, out.latitude, radius);
    out.longitude *= DEG;
    out.latitude *= DEG;
    out.landed = vessel.body.landed;
    return out;
}

}  // namespace app
