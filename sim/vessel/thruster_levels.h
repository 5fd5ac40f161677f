// Thruster levels as the current host keeps them: a permanent level and a single-step override
// per thruster, the effective level clamp(permanent + override, 0, 1), thrusters on empty or
// missing tanks held at 0 (the step itself is physics/propellant_flow.h).
#pragma once

#include "orbiter_api.h"

namespace sim {

class HostVessel;
struct ThrusterRecord;
struct ThrusterGroupRecord;

// True while the thruster has a tank with propellant in it.
bool isFed(const ThrusterRecord& th);

void setPermanentLevel(ThrusterRecord& th, double level);
void incPermanentLevel(ThrusterRecord& th, double dlevel);
void setSingleStepLevel(ThrusterRecord& th, double level);
void incSingleStepLevel(ThrusterRecord& th, double dlevel);

void setGroupLevel(ThrusterGroupRecord& group, double level);
void incGroupLevel(ThrusterGroupRecord& group, double dlevel);
void incGroupSingleStepLevel(ThrusterGroupRecord& group, double dlevel);
// Mean of the members' effective levels; 0 for an empty group.
double groupLevel(const ThrusterGroupRecord& group);

// The propellant and engine parts of a VESSELSTATUS: flag[0] & 2 fills the default tank to
// `fuel`, flag[0] & 1 sets the main/retro/hover groups from eng_main and eng_hovr.
void applyStatusLevels(HostVessel& vessel, const VESSELSTATUS& status);

}  // namespace sim
