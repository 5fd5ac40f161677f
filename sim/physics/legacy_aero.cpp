/*
 * Adds the legacy model's share of a step's aerodynamic load to a running Load, adding to its
 * force, torque, lift and drag totals rather than overwriting them.
 */
#include "physics/legacy_aero.h"

#include <cmath>

namespace sim::physics {

void AddLegacyAeroLoad(Load& load, const LegacyAeroRecord& model, const Airflow& air,
                       const VECTOR3& cs, double trim_level) {
    const VECTOR3& v = air.v_B;
    // At zero airspeed the angles of attack and slip are undefined, so nothing is added.
    if (length(v) == 0.0) return;
    const double q = air.dynamic_pressure;
    const double aoa = std::atan2(-v.y, v.z);
    const double slip = std::atan2(-v.x, v.z);
    if (model.lift != nullptr) {
        const double cl = model.lift(aoa);
        const VECTOR3 lift_plane = _V(0, v.z, -v.y);
        // Flow along x alone leaves no plane to lift in, and a non-finite cl from the module's
        // function adds no lift.
        if (length(lift_plane) > 0.0 && std::isfinite(cl)) {
            const double lift = cl * q * cs.y;  // [N]
            const double span = PI * model.wingAspect * model.wingEffectiveness;
            const double induced = span > 0.0 ? cl * cl / span * q * cs.y : 0.0;  // [N]
            load.force_B += unit(lift_plane) * lift - unit(v) * induced;
            load.lift += lift;
            load.drag += induced;
        }
    }
    load.torque_B.x += -model.pitchMomentScale * q * aoa - model.trimScale * q * trim_level;
    load.torque_B.y += model.yawMomentScale * q * slip;
}

}  // namespace sim::physics
