// What the flight physics does inside the host's frame: thruster levels applied, forces added,
// the vessels moved, propellant burnt.
#pragma once

namespace sim {
class World;
}  // namespace sim

namespace sim::physics {

// Forces (thrust at the effective levels, gravity, aerodynamics, AddForce) and integration of
// every free root vessel from t0 to t0 + dt; attached children placed with their parents; the
// propellant the step's thrust burnt taken from the tanks.
void IntegrateFlight(World& world, double t0, double dt);

// End of frame: ground-contact flags and the landing check.
void FinaliseFlight(World& world);

}  // namespace sim::physics
