// Orbital elements, the altitude by mode and the default fuel-specific impulse of a vessel.
#include "physics/earth.h"
#include "physics/orbit.h"
#include "physics/vessel_flight_state.h"
#include "runtime/celestial.h"
#include "vessel/host_vessel.h"

namespace {

// Global axes to the Earth's equatorial frame (left-handed, y towards the north pole).
VECTOR3 ToEquatorialFrame(const VECTOR3& g) {
    const VECTOR3 north = sim::physics::earth::NorthPole();
    const VECTOR3 equinox = unit(_V(1, 0, 0) - north * north.x);
    const VECTOR3 third = crossp(equinox, north);
    return _V(dotp(g, equinox), dotp(g, north), dotp(g, third));
}

}  // namespace

bool VESSEL::GetElements(OBJHANDLE hRef, ELEMENTS& el, ORBITPARAM* prm, double mjd_ref,
                         int frame) const {
    // The Earth is the only body; NULL means the gravity reference, which is the Earth.
    if (hRef != nullptr && hRef != sim::earthHandle()) return false;
    const sim::physics::Kinematics state = sim::physics::GlobalState(*vessel);
    VECTOR3 r = state.r_N, v = state.v_N;
    if (frame == FRAME_EQU) {
        r = ToEquatorialFrame(r);
        v = ToEquatorialFrame(v);
    }
    const double mu = GGRAV * (sim::physics::earth::kMass + vessel->mass());
    // A reference date of 0 means now.
    const double since_epoch =
        mjd_ref != 0.0 ? (sim::physics::CurrentMjd() - mjd_ref) * 86400.0 : 0.0;
    sim::physics::Elements e;
    sim::physics::OrbitParameters p;
    sim::physics::OrbitalElements(r, v, mu, since_epoch, e, p);
    el = {e.a, e.e, e.i, e.theta, e.omegab, e.L};
    if (prm != nullptr)
        *prm = {p.SMi, p.PeD, p.ApD, p.MnA, p.TrA, p.MnL, p.TrL, p.EcA, p.Lec, p.T, p.PeT, p.ApT};
    return true;
}

// The Earth is a smooth sphere here: the altitude over the terrain is the one over the mean
// radius, known to full resolution.
double VESSEL::GetAltitude(AltitudeMode, int* reslvl) {
    if (reslvl != nullptr) *reslvl = 0;
    return GetAltitude();
}

double VESSEL::GetISP() const {
    return vessel->defaultIsp;
}

void VESSEL::SetISP(double isp) const {
    vessel->defaultIsp = isp;
}
