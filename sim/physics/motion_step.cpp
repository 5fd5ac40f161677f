/*
 * Steps one vessel. A landed vessel with no active force is placed again on the surface at the
 * step's end date. Otherwise it lifts off, flies freely, is pushed out of the ground and is
 * checked for landing, in that order.
 */
#include "physics/motion_step.h"

#include "physics/date.h"
#include "physics/ground_contact.h"

namespace sim::physics {

MotionOutcome AdvanceMotion(RigidBody& body, const MotionInputs& in,
                            const std::vector<TOUCHDOWNVTX>& touchdown, double mjd0, double dt) {
    const double mjd1 = DateAfter(mjd0, dt);
    MotionOutcome out;
    if (dt <= 0.0) return out;  // a frame without time moves nothing
    if (body.landed) {
        if (!in.force_active) {
            // Placed afresh every step, so that moved touchdown points take effect.
            const SurfaceFix fix = body.surface;
            PlaceLanded(body, touchdown, fix.longitude, fix.latitude, fix.heading, mjd1);
            body.in_contact = true;
            return out;
        }
        // Lift-off uses mjd0, so free flight starts from the surface state at the start of the
        // step.
        LiftOff(body, mjd0);
        out.lifted_off = true;
    }
    AdvanceFreeFlight(body, in.load.force_B, in.load.torque_B, in.mass, dt);
    body.in_contact = ResolveGroundContact(body, touchdown, in.mass, mjd1, dt);
    out.landed = TrackLanding(body, touchdown, body.in_contact, in.thrust_engaged, dt, mjd1);
    return out;
}

}  // namespace sim::physics
