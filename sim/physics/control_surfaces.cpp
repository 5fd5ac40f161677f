/*
 * Moves each surface type's deflection towards its commanded level, drives the surfaces'
 * animations from it, and turns the deflections into lift at each surface's reference point.
 * AdvanceControlSurfaces must run before AddControlSurfaceLoads in a step, since the loads read
 * the `current` level it writes; surfaces of one type share one level, indexed by their type.
 */
#include "physics/control_surfaces.h"

#include <algorithm>
#include <cmath>

namespace sim::physics {
namespace {

// The axis a surface turns about when its module leaves it to the host.
int ResolvedAxis(const ControlSurfaceRecord& surface) {
    // An axis the module set takes precedence over the type's default.
    if (surface.axis != AIRCTRL_AXIS_AUTO) return surface.axis;
    switch (surface.type) {
        case AIRCTRL_RUDDER:
        case AIRCTRL_RUDDERTRIM:
            return AIRCTRL_AXIS_YPOS;
        case AIRCTRL_AILERON:
            // The side comes from the reference point: a point at negative x gets the negative
            // axis.
            return surface.ref.x < 0.0 ? AIRCTRL_AXIS_XNEG : AIRCTRL_AXIS_XPOS;
        default:
            return AIRCTRL_AXIS_XPOS;
    }
}

// The shortest delay of the surfaces of a type sets how fast that type moves [s].
double DelayOf(const HostVessel& vessel, int type) {
    // Stays -1 when no surface has this type, which the caller treats like a zero delay.
    double delay = -1.0;
    for (const auto& s : vessel.controlSurfaces) {
        if (s->type == type && (delay < 0.0 || s->delay < delay)) delay = s->delay;
    }
    return delay;
}

}  // namespace

void AdvanceControlSurfaces(HostVessel& vessel, double dt) {
    for (int type = 0; type < static_cast<int>(vessel.surfaceLevels.size()); ++type) {
        ControlSurfaceLevel& l = vessel.surfaceLevels[type];
        const double target = std::clamp(l.module + l.pilot, -1.0, 1.0);
        const double delay = DelayOf(vessel, type);
        if (delay <= 0.0) {
            l.current = target;
        } else {
            // Rate limit: with dt = 0.1 s and delay = 0.5 s, current moves at most 0.2 per step
            // towards target.
            const double move = dt / delay;
            l.current = std::clamp(target, l.current - move, l.current + move);
        }
    }
    for (const auto& s : vessel.controlSurfaces) {
        if (s->anim >= vessel.animations.size() || !vessel.animations[s->anim]) continue;
        // Maps level -1..1 onto animation state 0..1.
        vessel.animations[s->anim]->state = 0.5 * (vessel.surfaceLevels[s->type].current + 1.0);
    }
}

void AddControlSurfaceLoads(const HostVessel& vessel, const Airflow& air, Load& load) {
    const VECTOR3& v = air.v_B;
    if (length(v) == 0.0) return;
    for (const auto& s : vessel.controlSurfaces) {
        const double level = vessel.surfaceLevels[s->type].current;
        if (level == 0.0) continue;
        const int axis = ResolvedAxis(*s);
        const bool sideways = axis == AIRCTRL_AXIS_YPOS || axis == AIRCTRL_AXIS_YNEG;
        const double sign = axis == AIRCTRL_AXIS_XNEG || axis == AIRCTRL_AXIS_YNEG ? -1.0 : 1.0;
        // Perpendicular to the airflow within the surface's plane of turning; airflow along the
        // axis gives a zero vector and no force.
        const VECTOR3 plane = sideways ? _V(v.z, 0, -v.x) : _V(0, v.z, -v.y);
        if (length(plane) == 0.0) continue;
        const double lift = sign * s->dCl * level * air.dynamic_pressure * s->area;  // [N]
        load.AddForceAt(unit(plane) * lift, s->ref);
        if (!sideways) load.lift += lift;
    }
}

}  // namespace sim::physics
