#include "physics/derived_state.h"

#include <algorithm>
#include <cstring>

#include "physics/earth.h"
#include "physics/ground_contact.h"

namespace sim::physics {
namespace {

// Bit for bit: a -0 or a NaN in a state is an input like any other.
template <typename T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Every vessel's record in a frame is taken at the same date: the planet's rotation is worked out
// once for it. The host runs its one active simulation on one thread.
const MATRIX3& PlanetRotationAt(double mjd) {
    static bool known = false;
    static double known_mjd = 0.0;
    static MATRIX3 rotation;
    if (!known || !SameBytes(mjd, known_mjd)) {
        rotation = earth::PlanetRotation(mjd);
        known_mjd = mjd;
        known = true;
    }
    return rotation;
}

// The parts a wanted part builds on come with it.
unsigned WithPrerequisites(unsigned wanted) {
    if (wanted & kSurfaceAttitude) wanted |= kSurfaceMotion;
    if (wanted & kSurfaceMotion) wanted |= kSurfacePlace;
    return wanted;
}

}  // namespace

DerivedState::SurfaceTail DerivedState::tailOf(const RigidBody& body,
                                               const std::vector<TOUCHDOWNVTX>& points) {
    SurfaceTail tail;
    tail.in_step = body.in_step ? 1.0 : 0.0;
    tail.fix = body.surface;
    const std::size_t count = std::min<std::size_t>(points.size(), 3);
    for (std::size_t i = 0; i < count; ++i) tail.points[i] = points[i].pos;
    return tail;
}

void DerivedState::refresh(const RigidBody& body, const std::vector<TOUCHDOWNVTX>& points,
                           double mjd) {
    const SurfaceHead head{mjd, body.landed ? 1.0 : 0.0, body.r_N, body.v_N, body.R};
    if (surfaceKnown_ && SameBytes(head, head_) &&
        (!body.landed || SameBytes(tailOf(body, points), tail_)))
        return;

    surfaceKnown_ = true;
    head_ = head;
    tail_ = body.landed ? tailOf(body, points) : SurfaceTail{};
    held_ = 0;
    record_ = SurfaceRecord{};
    if (body.landed && !body.in_step) {
        // Carried along to the date (which can change after placement, when a scenario sets it
        // after creating its vessels).
        RigidBody carried = body;
        FollowSurface(carried, mjd);
        state_ = carried;
    } else {
        state_ = body;
    }
}

const SurfaceRecord& DerivedState::surface(const RigidBody& body,
                                           const std::vector<TOUCHDOWNVTX>& points, double mjd,
                                           unsigned wanted) {
    refresh(body, points, mjd);
    const unsigned missing = WithPrerequisites(wanted) & ~held_;
    if (missing & kSurfacePlace) AddPlace(record_, state_.r_N, PlanetRotationAt(mjd));
    if ((missing & kSurfaceMotion) && !body.landed) AddFreeMotion(record_, state_);
    if (missing & kSurfaceAttitude) {
        if (body.landed) {
            AddLandedAttitude(record_, body.surface.heading, TouchdownGeometry(points).up_B);
        } else {
            AddFreeAttitude(record_, state_);
        }
    }
    held_ |= missing;
    return record_;
}

const Kinematics& DerivedState::landedState(const RigidBody& body,
                                            const std::vector<TOUCHDOWNVTX>& points, double mjd) {
    refresh(body, points, mjd);
    return state_;
}

const OrbitShape& DerivedState::orbit(const VECTOR3& r_N, const VECTOR3& v_N, double mass) {
    const OrbitInputs in{r_N, v_N, mass};
    if (!orbitKnown_ || !SameBytes(in, orbitInputs_)) {
        orbit_ = OsculatingOrbit(r_N, v_N, GGRAV * (earth::kMass + mass), earth::NorthPole());
        orbitInputs_ = in;
        orbitKnown_ = true;
    }
    return orbit_;
}

}  // namespace sim::physics
