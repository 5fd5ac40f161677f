// The range of states a vessel may have. No flight comes near its bounds; beyond them the forces
// on a vessel overflow and its state turns into no numbers at all, and a scenario could not hold
// it. The scenario reader refuses a state beyond them, and the host keeps every vessel within.
#pragma once

#include "physics/rigid_body.h"

namespace sim::physics {

inline constexpr double kMaxDistance = 1e15;      // from the Earth's centre [m]
inline constexpr double kMaxSpeed = 299792458.0;  // the speed of light [m/s]
// About 160 turns a second: the integrator's sub-steps follow it at frames of up to 5 s.
inline constexpr double kMaxRotationRate = 1000.0;  // [rad/s]
// A billion times the heaviest rocket; near 1e308 kg the forces on a vessel overflow.
inline constexpr double kMaxMass = 1e15;  // [kg]
// Of a touchdown point from the vessel's centre. A vessel standing on points farther away is
// lifted as far above the ground, and a landed one that far out would follow the Earth's
// rotation faster than light.
inline constexpr double kMaxTouchdownDistance = 1e6;  // [m]

// True when every number of the state is finite and within the bounds above.
bool WithinBounds(const Kinematics& state);

}  // namespace sim::physics
