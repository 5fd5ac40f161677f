// The host's attitude autopilots (kill rotation, prograde, retrograde, orbit normal and
// anti-normal): the levels at which a vessel's own rotation thruster groups must fire to reach a
// body rate, and the body rates that turn its nose onto a direction.
#pragma once

#include <array>

#include "orbiter_api.h"
#include "physics/free_flight.h"

namespace sim::physics {

// The rotation groups, in THGROUP_TYPE order from THGROUP_ATT_PITCHUP.
inline constexpr int kRotationGroups = 6;

// Torque [N m] about the vessel axes of each rotation group at full level.
using GroupTorques = std::array<VECTOR3, kRotationGroups>;

// Levels 0..1 of the rotation groups that change the body rates omega [rad/s] towards target
// within about a second, as far as the groups can.
std::array<double, kRotationGroups> RotationLevels(const VECTOR3& omega, const VECTOR3& target,
                                                   const MassProperties& mp,
                                                   const GroupTorques& authority);

// Body rates [rad/s] that turn the nose (+z) towards the unit direction target_B (vessel axes)
// and stop the roll; they fall off as the nose comes on target.
VECTOR3 PointingRates(const VECTOR3& target_B);

// Below this rate on every axis a rotation counts as stopped [rad/s].
inline constexpr double kStoppedRate = 2e-4;

}  // namespace sim::physics
