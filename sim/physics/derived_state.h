// What the host derives from a vessel's state for its read-outs and its physics: the surface
// record, the osculating orbit and, for a landed vessel, where the turning planet has carried it.
// Each is worked out once for a state and a date and kept until either changes. The inputs are
// compared bit for bit, so an answer from the store is the one a fresh computation would give,
// however the state was changed (a step, a module's DefSetState, an attachment, a test).
#pragma once

#include <vector>

#include "orbiter_api.h"
#include "physics/orbit.h"
#include "physics/rigid_body.h"
#include "physics/surface_record.h"

namespace sim::physics {

class DerivedState {
  public:
    // The record of `body` at the date mjd holding at least the parts `wanted` (SurfacePart).
    // `points` are the vessel's touchdown points (a landed vessel's attitude rests on them).
    const SurfaceRecord& surface(const RigidBody& body, const std::vector<TOUCHDOWNVTX>& points,
                                 double mjd, unsigned wanted);

    // Position, velocity and attitude of a landed body at the date mjd, outside the step.
    const Kinematics& carriedState(const RigidBody& body, const std::vector<TOUCHDOWNVTX>& points,
                                   double mjd);

    // The orbit of a vessel of `mass` [kg] at r_N, v_N around the Earth.
    const OrbitShape& orbit(const VECTOR3& r_N, const VECTOR3& v_N, double mass);

  private:
    // Everything a surface record depends on, in doubles only (compared as bytes): a free body's
    // record rests on the head alone, a landed one's on the tail too.
    struct SurfaceHead {
        double mjd;
        double landed;  // 0 or 1
        VECTOR3 r_N, v_N;
        MATRIX3 R;
    };
    struct SurfaceTail {
        double in_step = 0.0;    // 0 or 1: in the step a landed body is not carried to the date
        SurfaceFix fix;          // where the body is landed
        VECTOR3 points[3] = {};  // the touchdown points its attitude rests on
    };
    struct OrbitInputs {
        VECTOR3 r_N{}, v_N{};
        double mass = 0.0;
    };
    static_assert(sizeof(SurfaceHead) == 17 * sizeof(double));
    static_assert(sizeof(SurfaceTail) == 23 * sizeof(double));
    static_assert(sizeof(OrbitInputs) == 7 * sizeof(double));

    static SurfaceTail tailOf(const RigidBody& body, const std::vector<TOUCHDOWNVTX>& points);

    bool holds(const RigidBody& body, const std::vector<TOUCHDOWNVTX>& points, double mjd) const;
    void refresh(const RigidBody& body, const std::vector<TOUCHDOWNVTX>& points, double mjd);

    bool surfaceKnown_ = false;
    SurfaceHead head_{};
    SurfaceTail tail_;
    Kinematics carried_;  // a landed body carried to the date, outside the step
    unsigned held_ = 0;
    SurfaceRecord record_;

    bool orbitKnown_ = false;
    OrbitInputs orbitInputs_;
    OrbitShape orbit_;
};

}  // namespace sim::physics
