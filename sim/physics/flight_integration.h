// What the flight physics does inside the host's frame: control surfaces moved, thruster levels
// applied, forces added, the vessels moved, propellant burnt.
#pragma once

namespace sim {
class World;
}  // namespace sim

namespace sim::physics {

// Control surfaces moved towards their levels; forces (thrust at the effective levels, gravity,
// aerodynamics, AddForce) and integration of every free root vessel from t0 to t0 + dt, docked
// vessels as one body; attached children placed with their parents; the propellant the step's
// thrust burnt taken from the tanks.
void IntegrateFlight(World& world, double t0, double dt);

// End of frame: ground-contact flags and the landing check.
void FinaliseFlight(World& world);

}  // namespace sim::physics
