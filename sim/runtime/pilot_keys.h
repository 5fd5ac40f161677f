// The pilot keys the host handles itself, for the focus vessel, when its module leaves them to
// the host: attitude keys on the number pad, the attitude-mode key, the autopilot keys, and the
// main, retro and hover throttles. The bindings are listed in docs/addons.md.
#pragma once

#include "orbiter_api.h"

namespace sim {

class HostVessel;

// A key pressed (clbkConsumeBufferedKey returned 0): attitude mode, autopilots, engines off.
void hostKeyDown(HostVessel& vessel, DWORD key, const char* kstate);

// The keys held through a frame of dt [s] (clbkConsumeDirectKey returned 0): the attitude
// keys set the pilot's manual levels, the throttle keys move the engines' levels.
void hostHeldKeys(HostVessel& vessel, const char* kstate, double dt);

}  // namespace sim
