/*
 * Tracks thrust levels and propellant use across one physics step. BeginThrustStep runs before
 * forces are gathered: it sets each thruster's effective level and notes each tank's mass.
 * EndThrustStep runs after: it burns propellant and derives each tank's flow rate from the mass
 * noted at the start.
 */
#include "physics/propellant_flow.h"

#include <algorithm>

#include "vessel/host_vessel.h"
#include "vessel/thruster_levels.h"

namespace sim::physics {

double PressureScale(const ThrusterRecord& th, double pressure) {
    // Example: a pressure of 1e5 Pa and a factor of 2e-6 give 1 - 0.2 = 0.8. A product above 1
    // yields 0 rather than negative thrust.
    return std::max(0.0, 1.0 - pressure * th.pressureFactor);
}

void BeginThrustStep(HostVessel& vessel) {
    for (const auto& tank : vessel.tanks) tank->massAtStepStart = tank->mass;
    for (const auto& th : vessel.thrusters) {
        th->effectiveLevel = std::clamp(th->permanentLevel + th->overrideLevel, 0.0, 1.0);
        if (th->effectiveLevel > 0.0 && !isFed(*th)) {
            // The engine stays off after refuelling, as on the host.
            th->effectiveLevel = 0.0;
            th->permanentLevel = 0.0;
        }
    }
}

void EndThrustStep(HostVessel& vessel, double dt) {
    for (const auto& th : vessel.thrusters) {
        if (th->tank != nullptr && th->effectiveLevel > 0.0 && th->isp0 > 0.0) {
            const double flow =
                th->max0 * th->effectiveLevel / (th->tank->efficiency * th->isp0);  // [kg/s]
            // Clamping at zero means the flow rate below reflects only mass that was actually
            // there to burn.
            th->tank->mass = std::max(0.0, th->tank->mass - flow * dt);
        }
        th->overrideLevel = 0.0;
    }
    for (const auto& tank : vessel.tanks) {
        // A zero dt leaves the flow rate at 0 rather than dividing by zero.
        tank->flowRate = dt > 0.0 ? (tank->massAtStepStart - tank->mass) / dt : 0.0;
    }
}

}  // namespace sim::physics
