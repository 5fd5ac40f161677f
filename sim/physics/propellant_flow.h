// Thrust and propellant flow over one physics step, as the current host computes them: the
// effective level recomputed at the step's start, thrusters on empty or missing tanks shut down,
// and propellant burnt at the vacuum rate maxth0·L / (efficiency·isp0).
#pragma once

namespace sim {
class HostVessel;
struct ThrusterRecord;
}  // namespace sim

namespace sim::physics {

// Scale of thrust and Isp at ambient pressure p [Pa]: max(0, 1 - p·η).
double PressureScale(const ThrusterRecord& th, double pressure);

// Start of the physics step: effective levels from permanent + override; thrusters whose tank
// is missing or empty go to 0 for good; tank masses noted for the flow rate.
void BeginThrustStep(HostVessel& vessel);
// End of the physics step: propellant burnt over dt, flow rates, single-step overrides cleared.
void EndThrustStep(HostVessel& vessel, double dt);

}  // namespace sim::physics
