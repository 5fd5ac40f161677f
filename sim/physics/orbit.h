// Osculating orbit of a vessel around the Earth.
#pragma once

#include "orbiter_api.h"

namespace sim::physics {

struct OrbitShape {
    double semi_major_axis = 0.0;  // [m], negative for open orbits
    double eccentricity = 0.0;
    double periapsis = 0.0;    // distance from the centre [m]
    double apoapsis = 0.0;     // distance from the centre [m]; +infinity for open orbits
    double inclination = 0.0;  // against the equator [rad], 0..pi, < pi/2 for prograde
};

// Orbit from position r_N [m] and velocity v_N [m/s] relative to the body's centre (global axes),
// with mu = G (M_body + m_vessel) [m^3/s^2] and the body's north pole in global axes.
OrbitShape OsculatingOrbit(const VECTOR3& r_N, const VECTOR3& v_N, double mu, const VECTOR3& pole);

// Osculating elements and the parameters derived from them, for position r [m] and velocity v
// [m/s] relative to the body's centre, in a left-handed frame whose y axis is the reference
// plane's north (the global frame for ecliptic elements). `since_epoch` is the time from the
// elements' epoch to the state [s]; the mean longitude is given at the epoch.
struct Elements {
    double a = 0.0, e = 0.0, i = 0.0, theta = 0.0, omegab = 0.0, L = 0.0;
};
struct OrbitParameters {
    double SMi = 0.0, PeD = 0.0, ApD = 0.0, MnA = 0.0, TrA = 0.0, MnL = 0.0, TrL = 0.0, EcA = 0.0,
           Lec = 0.0, T = 0.0, PeT = 0.0, ApT = 0.0;
};
void OrbitalElements(const VECTOR3& r, const VECTOR3& v, double mu, double since_epoch,
                     Elements& el, OrbitParameters& prm);

}  // namespace sim::physics
