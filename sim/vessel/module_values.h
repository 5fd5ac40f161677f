// What a module hands the host for its vessel must be a value some flight could have, as its
// state must be (docs/host.md, "State bounds"): a level, direction, position or other number
// that is no finite number, or a mass that is not a finite number above 0, would turn the
// vessel's state into no number at the next step, and a saved scenario could not hold it. Such
// a value is not taken: the host keeps the last good one and warns once, naming the vessel and
// the operation, until the operation is given a good value again. What the module itself keeps
// (a typed target, say) stays the module's.
#pragma once

#include <initializer_list>
#include <span>

#include "orbiter_api.h"

namespace sim {

class HostVessel;

// An operation on one of the vessel's parts (a thruster, a group, a tank; none for the vessel
// itself): each is reported once while its values are refused.
struct ModuleOperation {
    const char* name;  // "SetThrusterLevel"
    const void* part = nullptr;
};

// True when every value is a finite number.
bool takeFinite(HostVessel& vessel, ModuleOperation operation,
                std::initializer_list<double> values);
bool takeFinite(HostVessel& vessel, ModuleOperation operation, const VECTOR3& value);

// True when every point is finite and within physics::kMaxTouchdownDistance of the vessel's
// centre.
bool takeTouchdownPoints(HostVessel& vessel, ModuleOperation operation,
                         std::span<const VECTOR3> points);

// True when `mass` is a finite number above 0 (or 0 as well for a tank, `emptyAllowed`), and no
// more than a vessel can weigh (physics::kMaxMass).
bool takeMass(HostVessel& vessel, ModuleOperation operation, double mass, bool emptyAllowed);

}  // namespace sim
