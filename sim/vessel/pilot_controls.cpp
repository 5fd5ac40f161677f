/*
 * Drives a vessel's attitude each frame from the pilot's keys and the host's autopilots, and keeps
 * its navigation and attitude modes. steerVessel first applies the manual input: it adds the key
 * levels to the attitude thruster groups as single-step overrides and writes the pilot share of
 * the elevator, aileron and rudder levels. Then, for a vessel attached to nothing, it runs the
 * attitude-holding autopilots. These turn a held direction into target body rates, turn those
 * rates into per-group levels through the physics rotation model, and add the levels on top of the
 * manual overrides. The navigation modes are bits in pilot.navModes.
 */
#include "vessel/pilot_controls.h"

#include <cmath>

#include "physics/attitude_autopilot.h"
#include "physics/vessel_flight_state.h"
#include "vessel/host_vessel.h"
#include "vessel/thruster_levels.h"

namespace sim {
namespace {

// Mask of one mode in navModes, e.g. mode 3 gives binary 1000.
constexpr unsigned bit(int mode) {
    return 1u << mode;
}
// Altitude hold is not in this set, so it can run alongside any of these.
constexpr unsigned kAttitudeHolds = bit(NAVMODE_KILLROT) | bit(NAVMODE_HLEVEL) |
                                    bit(NAVMODE_PROGRADE) | bit(NAVMODE_RETROGRADE) |
                                    bit(NAVMODE_NORMAL) | bit(NAVMODE_ANTINORMAL);

// Only vessels with a callback interface are told.
void tell(HostVessel& vessel, int mode, bool active) {
    if (VESSEL2* v2 = vessel.callbacks()) v2->clbkNavMode(mode, active);
}

// Torque of each rotation group at full level, from its thrusters' vacuum thrust.
physics::GroupTorques rotationAuthority(const HostVessel& vessel) {
    // Zero-initialised, so a missing group contributes no torque.
    physics::GroupTorques torques{};
    // Index g walks the group types from THGROUP_ATT_PITCHUP, so torques[g] belongs to type
    // THGROUP_ATT_PITCHUP + g.
    for (int g = 0; g < physics::kRotationGroups; ++g) {
        const ThrusterGroupRecord* group = vessel.group(THGROUP_ATT_PITCHUP + g);
        if (group == nullptr) continue;
        for (const ThrusterRecord* th : group->thrusters)
            torques[g] += crossp(th->dir * th->max0, th->pos);
    }
    return torques;
}

// The direction an autopilot holds the nose on, global axes; false for modes without one.
bool heldDirection(const HostVessel& vessel, int mode, VECTOR3& dir_N) {
    const physics::Kinematics s = physics::GlobalState(vessel);
    // The orbit's angular momentum: the component cross product of the left-handed frame points
    // the other way.
    const VECTOR3 normal = -crossp(s.r_N, s.v_N);
    switch (mode) {
        case NAVMODE_PROGRADE:
            dir_N = s.v_N;
            break;
        case NAVMODE_RETROGRADE:
            dir_N = -s.v_N;
            break;
        case NAVMODE_NORMAL:
            dir_N = normal;
            break;
        case NAVMODE_ANTINORMAL:
            dir_N = -normal;
            break;
        default:
            return false;
    }
    // A zero velocity, or a velocity along the radius, gives a zero vector here; rejecting it
    // keeps unit() from dividing by zero.
    if (length(dir_N) == 0.0) return false;
    dir_N = unit(dir_N);
    return true;
}

// The modes the host runs this frame: a VESSEL4 may take some over (clbkNavProcess).
unsigned modesToRun(HostVessel& vessel) {
    unsigned modes = vessel.pilot.navModes;
    // Version 3 or higher marks a VESSEL4, whose default clbkNavProcess hands back every mode for
    // the host to run.
    if (vessel.iface->Version() >= 3)
        modes = static_cast<unsigned>(
            static_cast<VESSEL4*>(vessel.iface)->clbkNavProcess(static_cast<int>(modes)));
    return modes;
}

void runAutopilots(HostVessel& vessel) {
    // Altitude hold and any other non-attitude bits are masked off here.
    const unsigned modes = modesToRun(vessel) & kAttitudeHolds;
    if (modes == 0) return;
    const physics::Kinematics s = physics::GlobalState(vessel);
    VECTOR3 target_rates = _V(0, 0, 0);
    // Kill rotation and level horizon have no held direction, so they leave the target rates at
    // zero. At most one of the directional modes is active, so at most one assignment happens.
    for (int mode = NAVMODE_PROGRADE; mode <= NAVMODE_ANTINORMAL; ++mode) {
        VECTOR3 dir_N;
        if ((modes & bit(mode)) != 0 && heldDirection(vessel, mode, dir_N))
            target_rates = physics::PointingRates(tmul(s.R, dir_N));
    }
    // Kill rotation switches itself off once all three body rates are below kStoppedRate, and
    // fires nothing in that frame.
    if ((modes & bit(NAVMODE_KILLROT)) != 0) {
        const VECTOR3& w = s.omega_B;
        if (std::fabs(w.x) < physics::kStoppedRate && std::fabs(w.y) < physics::kStoppedRate &&
            std::fabs(w.z) < physics::kStoppedRate) {
            setNavmode(vessel, NAVMODE_KILLROT, false);
            return;
        }
    }
    const physics::MassProperties mp{vessel.mass(), vessel.effectivePmi()};
    const auto levels =
        physics::RotationLevels(s.omega_B, target_rates, mp, rotationAuthority(vessel));
    for (int g = 0; g < physics::kRotationGroups; ++g) {
        if (ThrusterGroupRecord* group = vessel.group(THGROUP_ATT_PITCHUP + g))
            incGroupSingleStepLevel(*group, levels[g]);
    }
}

void applyManualInput(HostVessel& vessel) {
    const PilotControls& p = vessel.pilot;
    // With RCS_NONE the linear keys are picked, but the loop below is skipped.
    const auto& input = p.attitudeMode == RCS_ROT ? p.rotationInput : p.linearInput;
    if (p.attitudeMode != RCS_NONE) {
        // The range spans both the rotation and the linear group types; input is indexed by group
        // type.
        for (int type = THGROUP_ATT_PITCHUP; type <= THGROUP_ATT_BACK; ++type) {
            ThrusterGroupRecord* group = vessel.group(type);
            // Only positive key levels fire a group.
            if (group != nullptr && input[type] > 0.0) incGroupSingleStepLevel(*group, input[type]);
        }
    }
    // The surfaces follow the rotation keys whatever the attitude mode: a positive level
    // pitches down, banks left and yaws left.
    const auto& rot = p.rotationInput;
    // Example: pitch-down key at 1 and pitch-up at 0 give an elevator pilot level of +1; pressing
    // both gives 0.
    vessel.surfaceLevels[AIRCTRL_ELEVATOR].pilot =
        rot[THGROUP_ATT_PITCHDOWN] - rot[THGROUP_ATT_PITCHUP];
    vessel.surfaceLevels[AIRCTRL_AILERON].pilot =
        rot[THGROUP_ATT_BANKLEFT] - rot[THGROUP_ATT_BANKRIGHT];
    vessel.surfaceLevels[AIRCTRL_RUDDER].pilot =
        rot[THGROUP_ATT_YAWLEFT] - rot[THGROUP_ATT_YAWRIGHT];
}

}  // namespace

bool navmodeActive(const HostVessel& vessel, int mode) {
    // Out-of-range modes answer false before any bit is shifted.
    return mode >= NAVMODE_KILLROT && mode <= NAVMODE_HOLDALT &&
           (vessel.pilot.navModes & bit(mode)) != 0;
}

bool setNavmode(HostVessel& vessel, int mode, bool active) {
    if (mode < NAVMODE_KILLROT || mode > NAVMODE_HOLDALT) return false;
    // No change means no toggle and no callback.
    if (navmodeActive(vessel, mode) == active) return false;
    if (active && (kAttitudeHolds & bit(mode)) != 0) {
        // Each other active hold is switched off through this same function, with its own
        // callback, before this mode's own callback. The recursion goes one level deep, because
        // deactivation skips this loop.
        for (int other = NAVMODE_KILLROT; other <= NAVMODE_HOLDALT; ++other) {
            if (other != mode && (kAttitudeHolds & bit(other)) != 0 && navmodeActive(vessel, other))
                setNavmode(vessel, other, false);
        }
    }
    vessel.pilot.navModes ^= bit(mode);
    tell(vessel, mode, active);
    return true;
}

bool setAttitudeMode(HostVessel& vessel, int mode) {
    if (mode != RCS_NONE && mode != RCS_ROT && mode != RCS_LIN) return false;
    // The callback fires only on a real change, yet an unchanged valid mode still returns true.
    if (vessel.pilot.attitudeMode != mode) {
        vessel.pilot.attitudeMode = mode;
        if (VESSEL2* v2 = vessel.callbacks()) v2->clbkRCSMode(mode);
    }
    return true;
}

void steerVessel(HostVessel& vessel) {
    // Manual input goes first, so autopilot levels add to the same overrides in the same frame.
    applyManualInput(vessel);
    // An attached child rides on its parent: its autopilots have nothing to turn.
    if (vessel.attachedTo() == nullptr) runAutopilots(vessel);
}

}  // namespace sim
