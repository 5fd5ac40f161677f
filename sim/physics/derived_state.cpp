#include "physics/derived_state.h"

#include <algorithm>
#include <cstddef>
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

bool DerivedState::holds(const RigidBody& body, const std::vector<TOUCHDOWNVTX>& points,
                         double mjd) const {
    // r_N, v_N and R lie one after the other in the body as in the head.
    static_assert(offsetof(Kinematics, R) - offsetof(Kinematics, r_N) ==
                  offsetof(SurfaceHead, R) - offsetof(SurfaceHead, r_N));
    constexpr std::size_t kPlacement =
        offsetof(SurfaceHead, R) + sizeof(MATRIX3) - offsetof(SurfaceHead, r_N);
    return surfaceKnown_ && SameBytes(mjd, head_.mjd) &&
           head_.landed == (body.landed ? 1.0 : 0.0) &&
           std::memcmp(&body.r_N, &head_.r_N, kPlacement) == 0 &&
           (!body.landed || SameBytes(tailOf(body, points), tail_));
}

void DerivedState::refresh(const RigidBody& body, const std::vector<TOUCHDOWNVTX>& points,
                           double mjd) {
    if (holds(body, points, mjd)) return;
    surfaceKnown_ = true;
    head_ = {mjd, body.landed ? 1.0 : 0.0, body.r_N, body.v_N, body.R};
    if (body.landed) tail_ = tailOf(body, points);
    held_ = 0;  // each part writes all of its fields when it is added
    if (body.landed && !body.in_step) {
        // Carried along to the date (which can change after placement, when a scenario sets it
        // after creating its vessels).
        RigidBody carried = body;
        FollowSurface(carried, mjd);
        carried_ = carried;
    }
}

const SurfaceRecord& DerivedState::surface(const RigidBody& body,
                                           const std::vector<TOUCHDOWNVTX>& points, double mjd,
                                           unsigned wanted) {
    refresh(body, points, mjd);
    const unsigned missing = WithPrerequisites(wanted) & ~held_;
    if (missing == 0) return record_;
    // The body as it stands: the inputs just compared equal to it.
    const Kinematics& state =
        body.landed && !body.in_step ? carried_ : static_cast<const Kinematics&>(body);
    if (missing & kSurfacePlace) AddPlace(record_, state.r_N, earth::PlanetRotation(mjd));
    if (missing & kSurfaceMotion) {
        if (body.landed) {
            AddFrozenMotion(record_);
        } else {
            AddFreeMotion(record_, state);
        }
    }
    if (missing & kSurfaceAttitude) {
        if (body.landed) {
            AddLandedAttitude(record_, body.surface.heading, TouchdownGeometry(points).up_B);
        } else {
            AddFreeAttitude(record_, state);
        }
    }
    held_ |= missing;
    return record_;
}

const Kinematics& DerivedState::carriedState(const RigidBody& body,
                                             const std::vector<TOUCHDOWNVTX>& points, double mjd) {
    refresh(body, points, mjd);
    return carried_;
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
