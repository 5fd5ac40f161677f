/*
 * Adapts the core vessel to the flight computer's GuidanceVessel interface. Most methods pass the
 * call straight to the Arvex reference; the horizon-frame queries return their vector by value
 * instead of through an output argument, and GetOrbitalState gathers position, velocity, gravity
 * and thrust into one snapshot. The FlightComputer constructor below builds this adapter, so the
 * flight computer reads and commands the vessel only through it.
 */
#include "arvex_guidance_vessel.h"

#include <algorithm>
#include <cmath>

#include "arvex.h"
#include "flight_computer.h"

// The adapter keeps a reference to *owner, so the vessel must outlive the flight computer; Arvex
// deletes it in its own destructor.
FlightComputer::FlightComputer(Arvex* owner)
    : FlightComputer(std::make_unique<ArvexGuidanceVessel>(*owner)) {}

double ArvexGuidanceVessel::GetAltitude() const {
    return arvex.GetAltitude();
}
double ArvexGuidanceVessel::GetAirspeed() const {
    return arvex.GetAirspeed();
}
double ArvexGuidanceVessel::GetPitch() const {
    return arvex.GetPitch();
}
double ArvexGuidanceVessel::GetYaw() const {
    return arvex.GetYaw();
}
double ArvexGuidanceVessel::GetBank() const {
    return arvex.GetBank();
}
double ArvexGuidanceVessel::GetSlipAngle() const {
    return arvex.GetSlipAngle();
}
double ArvexGuidanceVessel::GetApoapsisAltitude() const {
    return arvex.GetApoapsisAltitude();
}
double ArvexGuidanceVessel::GetPeriapsisAltitude() const {
    return arvex.GetPeriapsisAltitude();
}

VECTOR3 ArvexGuidanceVessel::GetHorizonAirspeedVector() const {
    VECTOR3 v = _V(0.0, 0.0, 0.0);
    arvex.GetHorizonAirspeedVector(v);
    return v;
}

VECTOR3 ArvexGuidanceVessel::HorizonRot(const VECTOR3& local) const {
    VECTOR3 horizon = _V(0.0, 0.0, 0.0);
    arvex.HorizonRot(local, horizon);
    return horizon;
}

OrbitalState ArvexGuidanceVessel::GetOrbitalState() const {
    OrbitalState state;
    const OBJHANDLE body = arvex.GetGravityRef();
    double longitude = 0.0;
    arvex.GetEquPos(longitude, state.latitude, state.radius);
    VECTOR3 velocity = _V(0.0, 0.0, 0.0);
    arvex.GetRelativeVel(body, velocity);
    MATRIX3 rotation;
    arvex.GetRotationMatrix(rotation);
    VECTOR3 horizon = _V(0.0, 0.0, 0.0);
    // The relative velocity is in the global frame; tmul with the rotation matrix takes it into
    // the vessel frame, which HorizonRot expects.
    arvex.HorizonRot(tmul(rotation, velocity), horizon);
    // The horizon frame gives the direction along the ground; the climb rate is taken along
    // the radius itself, as the orbit knows it: the horizon's up axis may lean from the radius
    // by a few ten-thousandths of a radian, a vertical speed of metres per second in orbit.
    VECTOR3 position = _V(0.0, 0.0, 0.0);
    arvex.GetRelativePos(body, position);
    // The climb rate is the velocity's component along the radius, the dot product with the
    // position divided by its length.
    const double climb = dotp(position, velocity) / length(position);
    // Clamped at zero so that rounding cannot give the square root a negative argument.
    const double alongGround = std::sqrt(std::max(0.0, dotp(velocity, velocity) - climb * climb));
    const double horizonAlongGround = std::hypot(horizon.x, horizon.z);
    // Keeps the horizon's direction but sets its size; a horizon of (3, y, 4) and 10 m/s along the
    // ground give scale 2 and (6, climb, 8). No horizontal part gives zero.
    const double scale = horizonAlongGround > 0.0 ? alongGround / horizonAlongGround : 0.0;
    state.horizonVelocity = _V(horizon.x * scale, climb, horizon.z * scale);
    state.gravityParameter = GGRAV * oapiGetMass(body);
    // The boosters' engine follows the main level while they are attached.
    double thrust = 0.0;
    for (THRUSTER_HANDLE engine : arvex.mainEngines) thrust += arvex.GetThrusterMax(engine);
    if (arvex.boostersAttached == 1 && arvex.boosterEngine)
        thrust += arvex.GetThrusterMax(arvex.boosterEngine);
    // For example 2e6 N of thrust on 1e5 kg gives 20 m/s^2.
    state.fullThrustAcceleration = thrust / arvex.GetMass();
    return state;
}

double ArvexGuidanceVessel::GetThrusterGroupLevel(THGROUP_TYPE group) const {
    return arvex.GetThrusterGroupLevel(group);
}
void ArvexGuidanceVessel::SetThrusterGroupLevel(THGROUP_TYPE group, double level) {
    arvex.SetThrusterGroupLevel(group, level);
}
void ArvexGuidanceVessel::IncThrusterGroupLevel(THGROUP_TYPE group, double delta) {
    arvex.IncThrusterGroupLevel(group, delta);
}
void ArvexGuidanceVessel::SetAngularVel(const VECTOR3& rate) {
    arvex.SetAngularVel(rate);
}
void ArvexGuidanceVessel::SetTimeAcceleration(double warp) {
    oapiSetTimeAcceleration(warp);
}

int ArvexGuidanceVessel::GetGroupThrusterCount(THGROUP_TYPE group) const {
    return static_cast<int>(arvex.GetGroupThrusterCount(group));
}
THRUSTER_HANDLE ArvexGuidanceVessel::GetGroupThruster(THGROUP_TYPE group, int index) const {
    return arvex.GetGroupThruster(group, static_cast<DWORD>(index));
}
void ArvexGuidanceVessel::SetThrusterLevel(THRUSTER_HANDLE thruster, double level) {
    arvex.SetThrusterLevel(thruster, level);
}
