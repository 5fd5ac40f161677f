// Vessels docked together fly as one rigid body: their masses and inertias combined about the
// joint centre of gravity, their forces summed, each placed rigidly on the others with docked
// ports facing each other (positions together, directions opposed, rotations aligned).
#pragma once

#include <vector>

#include "physics/free_flight.h"
#include "physics/motion_step.h"
#include "vessel/host_vessel.h"

namespace sim::physics {

// A vessel of an assembly, seen from the vessel the assembly was walked from (the anchor).
struct AssemblyMember {
    HostVessel* vessel = nullptr;
    MATRIX3 to_anchor = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};  // member axes → anchor axes
    VECTOR3 offset{};                                   // member's origin, anchor axes [m]
};

// Every vessel docked to the anchor, directly or through others; the anchor first.
std::vector<AssemblyMember> DockedAssembly(HostVessel& anchor);

// The member that flies the assembly: the one created first.
HostVessel& AssemblyLeader(HostVessel& vessel);

// Mass [kg] and mass-normalised moments of inertia [m²] of the assembly about its joint centre
// of gravity, in the anchor's axes (the diagonal of the combined inertia tensor), and that
// centre [m, anchor axes].
MassProperties CombinedMass(const std::vector<AssemblyMember>& members, VECTOR3& centre);

// Places every member rigidly on the anchor's state (velocity and rotation included).
void PlaceMembers(const std::vector<AssemblyMember>& members);

// Advances the assembly over dt [s] from date mjd0 [MJD] (docked vessels fly free; a landed
// anchor lifts off): each member's forces (MotionInputs of its own, vessel axes
// about its own origin) act on the combined body, which is flown from the anchor's state; then
// the members are placed on the anchor again.
void AdvanceAssembly(const std::vector<AssemblyMember>& members,
                     const std::vector<MotionInputs>& inputs, double mjd0, double dt);

}  // namespace sim::physics
