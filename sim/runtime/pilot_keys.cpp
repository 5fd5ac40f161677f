/*
 * Maps the host's own pilot keys onto a vessel's thruster groups, attitude mode and autopilots.
 * hostKeyDown handles single presses, and hostHeldKeys runs once per frame with the held-key state
 * and the frame length. hostHeldKeys sets the manual attitude inputs and moves the throttle levels
 * at a fixed rate. The throttles read a group's current level back from its first thruster, so
 * their state lives in the thrusters rather than here.
 */
#include "runtime/pilot_keys.h"

#include <algorithm>

#include "vessel/host_vessel.h"
#include "vessel/pilot_controls.h"
#include "vessel/thruster_levels.h"

namespace sim {
namespace {

// At 0.2 per second, a frame of 0.5 s moves a throttle by 0.1, and a full sweep from 0 to 1 takes
// five seconds.
constexpr double kThrottleRate = 0.2;       // level per second of a held throttle key
constexpr double kFineAttitudeLevel = 0.1;  // attitude keys held with Ctrl

struct AttitudeKey {
    DWORD key;
    int rotation;  // the group it fires in rotation mode
    int linear;    // and in translation mode
};
// A -1 entry means the key fires no group in that mode.
constexpr AttitudeKey kAttitudeKeys[] = {
    {OAPI_KEY_NUMPAD2, THGROUP_ATT_PITCHUP, THGROUP_ATT_UP},
    {OAPI_KEY_NUMPAD8, THGROUP_ATT_PITCHDOWN, THGROUP_ATT_DOWN},
    {OAPI_KEY_NUMPAD1, THGROUP_ATT_YAWLEFT, THGROUP_ATT_LEFT},
    {OAPI_KEY_NUMPAD3, THGROUP_ATT_YAWRIGHT, THGROUP_ATT_RIGHT},
    {OAPI_KEY_NUMPAD4, THGROUP_ATT_BANKLEFT, -1},
    {OAPI_KEY_NUMPAD6, THGROUP_ATT_BANKRIGHT, THGROUP_ATT_FORWARD},
    {OAPI_KEY_NUMPAD9, -1, THGROUP_ATT_BACK},
};

struct NavKey {
    DWORD key;
    int mode;
};
constexpr NavKey kNavKeys[] = {
    {OAPI_KEY_NUMPAD5, NAVMODE_KILLROT},
    {OAPI_KEY_LBRACKET, NAVMODE_PROGRADE},
    {OAPI_KEY_RBRACKET, NAVMODE_RETROGRADE},
    {OAPI_KEY_SEMICOLON, NAVMODE_NORMAL},
    {OAPI_KEY_APOSTROPHE, NAVMODE_ANTINORMAL},
    {OAPI_KEY_L, NAVMODE_HLEVEL},
    {OAPI_KEY_A, NAVMODE_HOLDALT},
};

void setGroup(HostVessel& vessel, int type, double level) {
    if (ThrusterGroupRecord* group = vessel.group(type)) setGroupLevel(*group, level);
}

// The first thruster's permanent level stands for the whole group; a missing or empty group reads
// as 0.
double permanentLevel(const HostVessel& vessel, int type) {
    const ThrusterGroupRecord* group = vessel.group(type);
    if (group == nullptr || group->thrusters.empty()) return 0.0;
    return group->thrusters.front()->permanentLevel;
}

// Main and retro share one lever: below idle main, the retro engines take over.
void moveMainLever(HostVessel& vessel, double change) {
    const double lever =
        permanentLevel(vessel, THGROUP_MAIN) - permanentLevel(vessel, THGROUP_RETRO);
    // Example: main at 0.3, retro at 0 and a change of -0.5 give -0.2, so main is set to 0 and
    // retro to 0.2.
    const double moved = std::clamp(lever + change, -1.0, 1.0);
    setGroup(vessel, THGROUP_MAIN, std::max(moved, 0.0));
    setGroup(vessel, THGROUP_RETRO, std::max(-moved, 0.0));
}

}  // namespace

void hostKeyDown(HostVessel& vessel, DWORD key, const char* kstate) {
    if (key == OAPI_KEY_DIVIDE) {
        // Ctrl switches the attitude thrusters off; otherwise rotation becomes translation, and
        // any other mode becomes rotation.
        const int mode = KEYMOD_CONTROL(kstate)                 ? RCS_NONE
                         : vessel.pilot.attitudeMode == RCS_ROT ? RCS_LIN
                                                                : RCS_ROT;
        setAttitudeMode(vessel, mode);
        return;
    }
    if (key == OAPI_KEY_MULTIPLY) {
        setGroup(vessel, THGROUP_MAIN, 0.0);
        setGroup(vessel, THGROUP_RETRO, 0.0);
        return;
    }
    for (const NavKey& nav : kNavKeys) {
        // Each autopilot key toggles its mode, but not while Ctrl or Alt is held.
        if (nav.key == key && !KEYMOD_CONTROL(kstate) && !KEYMOD_ALT(kstate))
            setNavmode(vessel, nav.mode, !navmodeActive(vessel, nav.mode));
    }
}

void hostHeldKeys(HostVessel& vessel, const char* kstate, double dt) {
    const double level = KEYMOD_CONTROL(kstate) ? kFineAttitudeLevel : 1.0;
    for (const AttitudeKey& k : kAttitudeKeys) {
        if (!KEYDOWN(kstate, k.key)) continue;
        // Levels are only set here, never cleared; readPilotKeys in the simulation zeroes them
        // before each frame.
        if (k.rotation >= 0) vessel.pilot.rotationInput[k.rotation] = level;
        if (k.linear >= 0) vessel.pilot.linearInput[k.linear] = level;
    }
    const double step = kThrottleRate * dt;
    if (KEYDOWN(kstate, OAPI_KEY_ADD)) moveMainLever(vessel, step);
    if (KEYDOWN(kstate, OAPI_KEY_SUBTRACT)) moveMainLever(vessel, -step);
    // Hover is read once, so with both hover keys held the decrease, set last, wins.
    const double hover = permanentLevel(vessel, THGROUP_HOVER);
    if (KEYDOWN(kstate, OAPI_KEY_NUMPAD0))
        setGroup(vessel, THGROUP_HOVER, std::min(1.0, hover + step));
    if (KEYDOWN(kstate, OAPI_KEY_DECIMAL))
        setGroup(vessel, THGROUP_HOVER, std::max(0.0, hover - step));
}

}  // namespace sim
