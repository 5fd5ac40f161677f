/*
 * Answers a vessel's read-out queries from its rigid body and cached derived values. The date
 * comes from the active simulation, or the reference date when none runs. The surface record is
 * taken from the root of the attachment chain.
 */
#include "physics/vessel_flight_state.h"

#include "runtime/simulation.h"

namespace sim::physics {

const HostVessel& RootOf(const HostVessel& vessel) {
    const HostVessel* top = &vessel;
    while (const AttachmentRecord* point = top->attachedTo()) {
        const HostVessel* next = point->owner;
        // Already on the chain from the vessel up to `top`?
        for (const HostVessel* link = &vessel;; link = link->attachedTo()->owner) {
            if (link == next) return *top;
            if (link == top) break;
        }
        top = next;
    }
    return *top;
}

double CurrentMjd() {
    const Simulation* sim = Simulation::current();
    return sim != nullptr ? sim->mjd() : earth::kReferenceMjd;
}

Kinematics GlobalState(const HostVessel& vessel) {
    const RigidBody& body = vessel.body;
    if (body.in_step) return body.step_start;
    Kinematics k = body;
    // A landed body's stored position, velocity and attitude give way to the surface-carried ones
    // at the current date.
    if (body.landed) {
        // Carried along with the surface; the body rates are its own.
        const Kinematics& carried =
            vessel.derived.carriedState(body, vessel.touchdownPoints, CurrentMjd());
        k.r_N = carried.r_N;
        k.v_N = carried.v_N;
        k.R = carried.R;
    }
    return k;
}

const SurfaceRecord& OwnSurfaceRecord(const HostVessel& vessel, unsigned wanted) {
    return vessel.derived.surface(vessel.body, vessel.touchdownPoints, CurrentMjd(), wanted);
}

const SurfaceRecord& ReportedSurfaceRecord(const HostVessel& vessel, unsigned wanted) {
    return OwnSurfaceRecord(RootOf(vessel), wanted);
}

const OrbitShape& OwnOrbit(const HostVessel& vessel) {
    return vessel.derived.orbit(vessel.body.r_N, vessel.body.v_N, vessel.mass());
}

}  // namespace sim::physics
