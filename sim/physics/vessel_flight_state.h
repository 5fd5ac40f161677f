// A vessel's state as the host's read-outs present it, with the host's visibility rules: during
// the frame's post-step the global state is still that of the step's start, while the surface
// record already describes its end; an attached child reports its parent's surface record.
#pragma once

#include "physics/orbit.h"
#include "physics/rigid_body.h"
#include "physics/surface_record.h"
#include "vessel/host_vessel.h"

namespace sim::physics {

// Date of the active simulation [MJD].
double CurrentMjd();

// The top of the vessel's attachment chain (itself when free); a chain that loops back
// (vessels hung on each other) ends before it would repeat.
const HostVessel& RootOf(const HostVessel& vessel);

// Position, velocity, attitude and body rates the global getters report.
Kinematics GlobalState(const HostVessel& vessel);

// The vessel's own surface record (attitude and motion relative to the surface and air), holding
// at least the parts `wanted` (SurfacePart). Valid until the vessel's state or the date changes.
const SurfaceRecord& OwnSurfaceRecord(const HostVessel& vessel,
                                      unsigned wanted = kWholeSurfaceRecord);

// The surface record the read-outs report: the root parent's for an attached child.
const SurfaceRecord& ReportedSurfaceRecord(const HostVessel& vessel,
                                           unsigned wanted = kWholeSurfaceRecord);

// The osculating orbit from the state at the end of the step, like the surface record.
const OrbitShape& OwnOrbit(const HostVessel& vessel);

}  // namespace sim::physics
