// The pilot's controls and the host's attitude autopilots as they act on a vessel: the attitude
// mode, the navigation modes, and in each frame the thruster groups and control surfaces they
// drive.
#pragma once

#include "orbiter_api.h"

namespace sim {

class HostVessel;

// Switches an autopilot on or off, telling the vessel (clbkNavMode). The attitude-holding modes
// (kill rotation, level horizon, prograde, retrograde, normal, anti-normal) exclude each
// other; altitude hold goes with any. False for an unknown mode or no change.
bool setNavmode(HostVessel& vessel, int mode, bool active);
bool navmodeActive(const HostVessel& vessel, int mode);

// RCS_NONE, RCS_ROT or RCS_LIN, telling the vessel (clbkRCSMode); false for any other mode.
bool setAttitudeMode(HostVessel& vessel, int mode);

// Before the frame's physics: the attitude keys fire the groups of the attitude mode and
// deflect the control surfaces; the active autopilots fire the rotation groups.
void steerVessel(HostVessel& vessel);

}  // namespace sim
