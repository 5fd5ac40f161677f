#include "physics/orbit.h"

#include <cmath>
#include <limits>

namespace sim::physics {

OrbitShape OsculatingOrbit(const VECTOR3& r_N, const VECTOR3& v_N, double mu, const VECTOR3& pole) {
    OrbitShape orbit;
    const double r = length(r_N);
    const double v2 = dotp(v_N, v_N);
    // The component cross product of left-handed vectors: for a prograde orbit the angular
    // momentum vector computed this way points to the south pole.
    const VECTOR3 h = crossp(r_N, v_N);
    const double h_len = length(h);
    // Eccentricity vector e = ((v^2 - mu/r) r - (r.v) v) / mu, free of handedness.
    const VECTOR3 e_vec = (r_N * (v2 - mu / r) - v_N * dotp(r_N, v_N)) / mu;
    orbit.eccentricity = length(e_vec);
    // Periapsis from the angular momentum (p = h^2/mu) stays accurate for near-parabolic orbits.
    const double p = h_len * h_len / mu;
    orbit.periapsis = p / (1.0 + orbit.eccentricity);
    const double energy = 0.5 * v2 - mu / r;
    orbit.semi_major_axis =
        energy != 0.0 ? -mu / (2.0 * energy) : std::numeric_limits<double>::infinity();
    // Bound by the energy, not by e < 1: a purely vertical flight has e = 1 and an apoapsis.
    orbit.apoapsis = energy < 0.0 ? orbit.semi_major_axis * (1.0 + orbit.eccentricity)
                                  : std::numeric_limits<double>::infinity();
    orbit.inclination =
        h_len > 0.0 ? std::acos(std::fmax(-1.0, std::fmin(1.0, -dotp(h, pole) / h_len))) : 0.0;
    return orbit;
}

}  // namespace sim::physics

namespace sim::physics {
namespace {

constexpr double kTwoPi = 2.0 * 3.14159265358979323846;

double Normalised(double angle) {
    const double a = std::fmod(angle, kTwoPi);
    return a < 0.0 ? a + kTwoPi : a;
}

// The right-handed form of a left-handed vector whose y axis is north: north becomes z.
VECTOR3 RightHanded(const VECTOR3& v) {
    return _V(v.x, v.z, v.y);
}

}  // namespace

void OrbitalElements(const VECTOR3& r_in, const VECTOR3& v_in, double mu, double since_epoch,
                     Elements& el, OrbitParameters& prm) {
    const VECTOR3 r = RightHanded(r_in), v = RightHanded(v_in);
    const double rl = length(r);
    const VECTOR3 h = crossp(r, v);
    const double hl = length(h);
    const VECTOR3 node = _V(-h.y, h.x, 0.0);  // z × h
    const double nl = length(node);
    const VECTOR3 e_vec = (r * (dotp(v, v) - mu / rl) - v * dotp(r, v)) / mu;
    const double e = length(e_vec);
    const double energy = 0.5 * dotp(v, v) - mu / rl;
    el.e = e;
    el.a = -mu / (2.0 * energy);
    el.i = hl > 0.0 ? std::acos(std::fmax(-1.0, std::fmin(1.0, h.z / hl))) : 0.0;
    el.theta = nl > 0.0 ? Normalised(std::atan2(node.y, node.x)) : 0.0;
    // Longitude of periapsis measured in the reference plane to the node, then in the orbit.
    double arg_pe = 0.0;
    if (e > 1e-12) {
        if (nl > 0.0) {
            arg_pe = std::acos(std::fmax(-1.0, std::fmin(1.0, dotp(node, e_vec) / (nl * e))));
            if (e_vec.z < 0.0) arg_pe = kTwoPi - arg_pe;
        } else {
            arg_pe = std::atan2(e_vec.y, e_vec.x) - el.theta;
        }
    }
    el.omegab = Normalised(el.theta + arg_pe);
    // True anomaly (from the node where there is no periapsis).
    double tra;
    if (e > 1e-12) {
        tra = std::acos(std::fmax(-1.0, std::fmin(1.0, dotp(e_vec, r) / (e * rl))));
        if (dotp(r, v) < 0.0) tra = kTwoPi - tra;
    } else if (nl > 0.0) {
        tra = std::acos(std::fmax(-1.0, std::fmin(1.0, dotp(node, r) / (nl * rl))));
        if (r.z < 0.0) tra = kTwoPi - tra;
    } else {
        tra = std::atan2(r.y, r.x);
    }
    prm.TrA = Normalised(tra);
    prm.TrL = Normalised(el.omegab + prm.TrA);
    prm.PeD = el.a * (1.0 - e);
    if (e < 1.0) {
        const double ecc_anomaly =
            2.0 * std::atan(std::sqrt((1.0 - e) / (1.0 + e)) * std::tan(prm.TrA / 2.0));
        prm.EcA = Normalised(ecc_anomaly);
        prm.MnA = Normalised(prm.EcA - e * std::sin(prm.EcA));
        const double mean_motion = std::sqrt(mu / (el.a * el.a * el.a));  // [rad/s]
        prm.T = kTwoPi / mean_motion;
        prm.ApD = el.a * (1.0 + e);
        prm.SMi = el.a * std::sqrt(1.0 - e * e);
        prm.PeT = (kTwoPi - prm.MnA) / mean_motion;
        prm.ApT = std::fmod(prm.PeT + prm.T / 2.0, prm.T);
        prm.MnL = Normalised(el.omegab + prm.MnA);
        el.L = Normalised(prm.MnL - mean_motion * since_epoch);
    } else {
        // Open orbits: hyperbolic anomaly, no period or apoapsis.
        const double hyp_anomaly =
            2.0 * std::atanh(std::sqrt((e - 1.0) / (e + 1.0)) * std::tan(prm.TrA / 2.0));
        prm.EcA = hyp_anomaly;
        prm.MnA = e * std::sinh(hyp_anomaly) - hyp_anomaly;
        const double mean_motion = std::sqrt(mu / -(el.a * el.a * el.a));
        prm.T = std::numeric_limits<double>::infinity();
        prm.ApD = std::numeric_limits<double>::infinity();
        prm.SMi = -el.a * std::sqrt(e * e - 1.0);
        prm.PeT = -prm.MnA / mean_motion;
        prm.ApT = std::numeric_limits<double>::infinity();
        prm.MnL = el.omegab + prm.MnA;
        el.L = prm.MnL - mean_motion * since_epoch;
    }
    prm.Lec = el.a * e;
}

}  // namespace sim::physics
