// The VESSEL operations of the pilot's controls and the host's autopilots.
#include "vessel/host_vessel.h"
#include "vessel/pilot_controls.h"

double VESSEL::GetManualControlLevel(THGROUP_TYPE thgt, DWORD mode, DWORD device) const {
    // The keyboard is the only device the headless host has.
    if (device == MANCTRL_JOYSTICK || thgt < THGROUP_ATT_PITCHUP || thgt > THGROUP_ATT_BACK)
        return 0.0;
    const sim::PilotControls& p = vessel->pilot;
    const double rot = p.rotationInput[thgt], lin = p.linearInput[thgt];
    switch (mode) {
        case MANCTRL_ATTMODE:
            return p.attitudeMode == RCS_ROT ? rot : p.attitudeMode == RCS_LIN ? lin : 0.0;
        case MANCTRL_REVMODE:
            return p.attitudeMode == RCS_ROT ? lin : p.attitudeMode == RCS_LIN ? rot : 0.0;
        case MANCTRL_ROTMODE:
            return rot;
        case MANCTRL_LINMODE:
            return lin;
        case MANCTRL_ANYMODE:
            return rot > lin ? rot : lin;
        default:
            return 0.0;
    }
}

int VESSEL::GetAttitudeMode() const {
    return vessel->pilot.attitudeMode;
}
bool VESSEL::SetAttitudeMode(int mode) const {
    return sim::setAttitudeMode(*vessel, mode);
}

bool VESSEL::ToggleNavmode(int mode) {
    return sim::setNavmode(*vessel, mode, !sim::navmodeActive(*vessel, mode));
}
bool VESSEL::ActivateNavmode(int mode) {
    return sim::setNavmode(*vessel, mode, true);
}
bool VESSEL::DeactivateNavmode(int mode) {
    return sim::setNavmode(*vessel, mode, false);
}
bool VESSEL::GetNavmodeState(int mode) {
    return sim::navmodeActive(*vessel, mode);
}

// The host applies no gravity-gradient torque, so there is nothing to damp.
bool VESSEL::SetGravityGradientDamping(double) const {
    return false;
}
double VESSEL::GetGravityGradientDamping() const {
    return 0.0;
}
