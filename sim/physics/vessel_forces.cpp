/*
 * Sums a vessel's loads for one step into a MotionInputs. These are thrust at the effective levels
 * BeginThrustStep sets, forces the module added, and aerodynamics for a vessel that is inside the
 * atmosphere and not landed. The surface record passed in supplies pressure, vessel-axis airspeed,
 * density and Mach, so it must already hold place and motion.
 */
#include "physics/vessel_forces.h"

#include "physics/control_surfaces.h"
#include "physics/legacy_aero.h"
#include "physics/propellant_flow.h"

namespace sim::physics {
namespace {

// Returns whether any thruster produced thrust.
bool AddThrust(const HostVessel& vessel, double pressure, Load& load) {
    bool firing = false;
    for (const auto& th : vessel.thrusters) {
        // Pressure scaling can drive thrust to 0 at high ambient pressure; such thrusters are
        // skipped and do not count as firing.
        const double thrust = th->max0 * th->effectiveLevel * PressureScale(*th, pressure);  // [N]
        if (thrust <= 0.0) continue;
        load.AddForceAt(th->dir * thrust, th->pos);
        firing = true;
    }
    return firing;
}

// Returns whether any of the forces is non-zero.
bool AddExtraForces(const HostVessel& vessel, Load& load) {
    bool any = false;
    for (const ExtraForce& f : vessel.extraForces) {
        load.AddForceAt(f.force, f.point);
        // Zero forces are still added; only a non-zero one marks the step as forced.
        any = any || length(f.force) > 0.0;
    }
    return any;
}

AirfoilCoefficients Coefficients(HostVessel& vessel, const AirfoilRecord& airfoil, double angle,
                                 double mach, double reynolds) {
    AirfoilCoefficients c;
    // The extended function, given the vessel interface and context, wins over the plain one. With
    // neither set, the coefficients stay as AirfoilCoefficients constructs them.
    if (airfoil.functionEx != nullptr) {
        airfoil.functionEx(vessel.iface, angle, mach, reynolds, airfoil.context, &c.cl, &c.cm,
                           &c.cd);
    } else if (airfoil.function != nullptr) {
        airfoil.function(angle, mach, reynolds, &c.cl, &c.cm, &c.cd);
    }
    return c;
}

void AddAerodynamics(HostVessel& vessel, const SurfaceRecord& rec, double mass, double dt,
                     Load& load) {
    Airflow air;
    air.v_B = rec.airspeed_B;
    air.density = rec.air.density;
    air.dynamic_pressure = rec.dynamic_pressure;
    air.mach = rec.mach;
    // Without airfoils the vessel falls back to body drag from its cw coefficients and the legacy
    // aero model with elevator trim. It then returns, so no rotational damping is added.
    if (vessel.airfoils.empty()) {
        const DragCoefficients cw{vessel.cw[0], vessel.cw[1], vessel.cw[2], vessel.cw[3]};
        AddBodyDragLoad(load, air, vessel.crossSections, cw);
        AddLegacyAeroLoad(load, vessel.legacyAero, air, vessel.crossSections,
                          vessel.surfaceLevels[AIRCTRL_ELEVATORTRIM].current);
        return;
    }
    // When AirfoilsApply rejects the airflow, this path adds nothing at all, control surfaces and
    // damping included.
    if (!AirfoilsApply(air)) return;
    for (const auto& airfoil : vessel.airfoils) {
        const double angle = AirfoilAngle(airfoil->align, air.v_B);
        const double reynolds = ReynoldsNumber(air.density, rec.airspeed, airfoil->c);
        const AirfoilShape shape{airfoil->align, airfoil->ref, airfoil->c, airfoil->S};
        AddAirfoilLoad(load, shape, Coefficients(vessel, *airfoil, angle, rec.mach, reynolds), air,
                       vessel.crossSections);
    }
    AddControlSurfaceLoads(vessel, air, load);
    for (const DragElementRecord& element : vessel.dragElements) {
        if (element.drag != nullptr)
            AddDragElementLoad(load, *element.drag, element.factor, element.ref, air);
    }
    load.torque_B += RotationalDamping(vessel.body.omega_B, vessel.rotDrag, vessel.crossSections.y,
                                       vessel.effectivePmi(), mass, air, dt);
}

}  // namespace

MotionInputs GatherForces(HostVessel& vessel, const SurfaceRecord& air, double dt) {
    MotionInputs in;
    in.mass = {vessel.mass(), vessel.effectivePmi()};
    // Outside the atmosphere the pressure is 0, so thrust is at its vacuum value.
    in.thrust_engaged = AddThrust(vessel, air.in_atmosphere ? air.air.pressure : 0.0, in.load);
    in.force_active = AddExtraForces(vessel, in.load) || in.thrust_engaged;
    if (!vessel.body.landed && air.in_atmosphere)
        AddAerodynamics(vessel, air, in.mass.mass, dt, in.load);
    vessel.lift = in.load.lift;
    vessel.drag = in.load.drag;
    return in;
}

}  // namespace sim::physics
