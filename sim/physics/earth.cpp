#include "physics/earth.h"

#include <cmath>
#include <cstring>

#include "physics/date.h"

namespace sim::physics::earth {
namespace {

// Planet frame with the pole tilted by the obliquity about the equinox direction (+x): the
// planet's +y (north pole) becomes (0, cos e, -sin e) in global axes, the pole of the equator in
// left-handed ecliptic coordinates.
const MATRIX3& Tilt() {
    static const MATRIX3 tilt = [] {
        const double c = std::cos(kObliquity), s = std::sin(kObliquity);
        return _M(1, 0, 0, 0, c, s, 0, -s, c);
    }();
    return tilt;
}

}  // namespace

MATRIX3 PlanetRotation(double mjd) {
    // Every vessel's record and contact in a frame asks for the same date: the rotation of the
    // date asked for last is kept. The host runs its one active simulation on one thread.
    static bool known = false;
    static double known_mjd = 0.0;
    static MATRIX3 rotation;
    if (known && std::memcmp(&mjd, &known_mjd, sizeof mjd) == 0) return rotation;
    // The precession of the axis is not modelled.
    const double theta = kRotationOffset + (mjd - kReferenceMjd) * kSecondsPerDay * kRotationRate;
    const double c = std::cos(theta), s = std::sin(theta);
    rotation = mul(Tilt(), _M(c, 0, -s, 0, 1, 0, s, 0, c));
    known_mjd = mjd;
    known = true;
    return rotation;
}

VECTOR3 NorthPole() {
    return mul(Tilt(), _V(0, 1, 0));
}

EquatorialPosition ToEquatorial(const VECTOR3& p) {
    EquatorialPosition pos;
    pos.radius = length(p);
    pos.longitude = std::atan2(p.z, p.x);
    pos.latitude = pos.radius > 0.0 ? std::asin(p.y / pos.radius) : 0.0;
    return pos;
}

VECTOR3 FromEquatorial(const EquatorialPosition& pos) {
    const double cl = std::cos(pos.latitude);
    return _V(pos.radius * cl * std::cos(pos.longitude), pos.radius * std::sin(pos.latitude),
              pos.radius * cl * std::sin(pos.longitude));
}

VECTOR3 SurfaceVelocity(const EquatorialPosition& pos) {
    const double w = kRotationRate * pos.radius * std::cos(pos.latitude);
    return _V(-w * std::sin(pos.longitude), 0.0, w * std::cos(pos.longitude));
}

MATRIX3 HorizonMatrix(const EquatorialPosition& pos) {
    const double sl = std::sin(pos.longitude), cl = std::cos(pos.longitude);
    const double sp = std::sin(pos.latitude), cp = std::cos(pos.latitude);
    return _M(-sl, 0, cl,               // east
              cp * cl, sp, cp * sl,     // up
              -sp * cl, cp, -sp * sl);  // north
}

VECTOR3 Gravity(const VECTOR3& r_N) {
    const double r = length(r_N);
    return r_N * (-kGM / (r * r * r));
}

}  // namespace sim::physics::earth
