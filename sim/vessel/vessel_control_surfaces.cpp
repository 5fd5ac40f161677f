// Aerodynamic control surfaces a module defines, and the levels it sets on them. Their forces
// are in physics/control_surfaces.h.
#include <algorithm>
#include <cmath>

#include "vessel/host_vessel.h"

namespace {

// Assumes the surface types run from ELEVATOR to RUDDERTRIM without gaps; the same check guards
// every index into surfaceLevels.
bool knownType(AIRCTRL_TYPE type) {
    return type >= AIRCTRL_ELEVATOR && type <= AIRCTRL_RUDDERTRIM;
}

}  // namespace

CTRLSURFHANDLE VESSEL::CreateControlSurface3(AIRCTRL_TYPE type, double area, double dCl,
                                             const VECTOR3& ref, int axis, double delay,
                                             UINT anim) const {
    if (!knownType(type)) return nullptr;
    auto record = std::make_unique<sim::ControlSurfaceRecord>();
    *record = {type, area, dCl, ref, axis, std::max(0.0, delay), anim};
    vessel->controlSurfaces.push_back(std::move(record));
    return vessel->controlSurfaces.back().get();
}

CTRLSURFHANDLE VESSEL::CreateControlSurface2(AIRCTRL_TYPE type, double area, double dCl,
                                             const VECTOR3& ref, int axis, UINT anim) const {
    // The older forms fix the delay at 1.0.
    return CreateControlSurface3(type, area, dCl, ref, axis, 1.0, anim);
}

void VESSEL::CreateControlSurface(AIRCTRL_TYPE type, double area, double dCl, const VECTOR3& ref,
                                  int axis, UINT anim) const {
    // Same as CreateControlSurface2 but drops the handle.
    CreateControlSurface3(type, area, dCl, ref, axis, 1.0, anim);
}

void VESSEL::SetControlSurfaceLevel(AIRCTRL_TYPE type, double level) const {
    SetControlSurfaceLevel(type, level, false);
}

// The surfaces move towards the level at their own rate, or at once when `direct`.
void VESSEL::SetControlSurfaceLevel(AIRCTRL_TYPE type, double level, bool direct) const {
    if (!knownType(type) || !std::isfinite(level)) return;
    sim::ControlSurfaceLevel& l = vessel->surfaceLevels[type];
    // Only the module share is set here; the pilot share comes from steerVessel's manual input.
    l.module = std::clamp(level, -1.0, 1.0);
    // Example: module 0.8 and pilot 0.5 jump the surface to 1. Without direct, current is left for
    // the physics step to move.
    if (direct) l.current = std::clamp(l.module + l.pilot, -1.0, 1.0);
}

double VESSEL::GetControlSurfaceLevel(AIRCTRL_TYPE type) const {
    // Unknown types read 0.
    return knownType(type) ? vessel->surfaceLevels[type].current : 0.0;
}
