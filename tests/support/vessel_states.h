// Vessel states to create vessels in, around the one planet of the simulation.
#pragma once

#include "orbitersdk.h"

namespace support {

// In free flight in the low orbit (places.h), axes along the global axes, so that offsets and
// velocities in the vessel's frame read directly in global coordinates.
VESSELSTATUS LowOrbit(OBJHANDLE earth);
// At rest over the north pole, where the air stands still, axes along the global axes; sinking
// at `descentSpeed` [m/s].
VESSELSTATUS OverPole(OBJHANDLE earth, double altitude, double descentSpeed = 0.0);
// Standing on the ground at the equator.
VESSELSTATUS Landed(OBJHANDLE earth);
// Standing on the launch pad (places.h), facing its heading.
VESSELSTATUS OnPad(OBJHANDLE earth);

}  // namespace support
