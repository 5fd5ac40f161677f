// Aerodynamic control surfaces: how far they stand deflected, and the lift they add.
#pragma once

#include "physics/aero_model.h"
#include "vessel/host_vessel.h"

namespace sim::physics {

// Moves each type of surface towards the sum of the module's and the pilot's level (clamped to
// -1..1) at its rate (a full deflection from 0 in the surfaces' delay), over dt [s]; animations
// of the surfaces follow, 0.5 being neutral.
void AdvanceControlSurfaces(HostVessel& vessel, double dt);

// Lift dCl·level·q·area of every deflected surface at its reference point: in the vertical plane
// for surfaces turning about x (elevator, aileron, flap, elevator trim), sideways for those
// turning about y (rudder, rudder trim); a negative axis turns the force round. An aileron
// without an axis of its own turns about the axis of its side of the vessel.
void AddControlSurfaceLoads(const HostVessel& vessel, const Airflow& air, Load& load);

}  // namespace sim::physics
