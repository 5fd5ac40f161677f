/*
 * Builds zero-initialised vessel states against the planet handle passed in, so fields left unset,
 * such as orientation, stay zero; OnPad reuses Landed and only replaces its ground position.
 */
#include "support/vessel_states.h"

#include "physics/earth.h"
#include "support/places.h"

namespace support {

namespace {

constexpr int kLanded = 1;  // VESSELSTATUS::status of a vessel on the ground

}  // namespace

VESSELSTATUS LowOrbit(OBJHANDLE earth) {
    VESSELSTATUS vs{};
    vs.rbody = earth;
    vs.rpos = _V(kLowOrbitRadius, 0.0, 0.0);
    vs.rvel = _V(0.0, 0.0, kLowOrbitSpeed);
    return vs;
}

VESSELSTATUS OverPole(OBJHANDLE earth, double altitude, double descentSpeed) {
    const VECTOR3 up = sim::physics::earth::NorthPole();
    VESSELSTATUS vs{};
    vs.rbody = earth;
    vs.rpos = up * (sim::physics::earth::kRadius + altitude);
    // A positive descentSpeed points the velocity down, toward the centre.
    vs.rvel = up * -descentSpeed;
    return vs;
}

VESSELSTATUS Landed(OBJHANDLE earth) {
    VESSELSTATUS vs{};
    vs.rbody = earth;
    vs.status = kLanded;
    // Longitude, latitude and heading in radians, as OnPad fills them; zeros put the vessel on the
    // equator.
    vs.vdata[0] = _V(0.0, 0.0, 0.0);
    return vs;
}

VESSELSTATUS OnPad(OBJHANDLE earth) {
    VESSELSTATUS vs = Landed(earth);
    vs.vdata[0] = _V(kPadLongitude * RAD, kPadLatitude * RAD, kPadHeading * RAD);
    return vs;
}

}  // namespace support
