// The flight physics inside the host's frame (see flight_integration.h).
#include "physics/flight_integration.h"

#include <algorithm>
#include <vector>

#include "physics/attachment_pose.h"
#include "physics/control_surfaces.h"
#include "physics/date.h"
#include "physics/docked_assembly.h"
#include "physics/propellant_flow.h"
#include "physics/state_bounds.h"
#include "physics/vessel_flight_state.h"
#include "physics/vessel_forces.h"
#include "runtime/world.h"

namespace sim::physics {
namespace {

physics::AttachmentFrame FrameOf(const AttachmentRecord& point) {
    return {point.pos, point.dir, point.rot};
}

void BeginStep(HostVessel& vessel) {
    vessel.body.step_start = vessel.body;
    vessel.body.in_step = true;
}

// A step that leaves a vessel's state beyond the range a scenario can hold (forces beyond any
// number, a force that is none) is not taken: the vessel keeps the state it began the step with,
// and is reported once until one of its steps succeeds again.
void KeepStateWithinBounds(World& world, HostVessel& vessel, const physics::RigidBody& before) {
    if (physics::WithinBounds(vessel.body)) {
        vessel.body.held = false;
        return;
    }
    const bool reported = before.held;
    vessel.body = before;
    BeginStep(vessel);
    vessel.body.held = true;
    if (!reported)
        world.warn("vessel \"" + vessel.name +
                   "\": a step would take it beyond 1e15 m, the speed of light or 1000 rad/s, or "
                   "to no number; it keeps the state it had");
}

// Places the children hanging on `parent` (and theirs) rigidly on it.
void PlaceChildren(World& world, HostVessel& parent, std::vector<const HostVessel*>& placed) {
    placed.push_back(&parent);
    for (const auto& point : parent.childPoints) {
        HostVessel* child = point->connected;
        if (child == nullptr || point->mate == nullptr) continue;
        if (std::find(placed.begin(), placed.end(), child) != placed.end()) continue;
        const physics::RigidBody before = child->body;
        BeginStep(*child);
        const physics::AttachmentFrame at_parent = FrameOf(*point),
                                       at_child = FrameOf(*point->mate);
        physics::PlaceChild(parent.body, at_parent, at_child,
                            physics::AttachmentRotation(at_parent, at_child), child->body);
        KeepStateWithinBounds(world, *child, before);
        PlaceChildren(world, *child, placed);
    }
}

bool Docked(const HostVessel& vessel) {
    return std::any_of(vessel.docks.begin(), vessel.docks.end(),
                       [](const auto& port) { return port->mate != nullptr; });
}

void AdvanceDocked(World& world, HostVessel& leader, double mjd0, double dt) {
    const auto members = physics::DockedAssembly(leader);
    std::vector<physics::MotionInputs> inputs;
    std::vector<physics::RigidBody> before;
    for (const physics::AssemblyMember& m : members) {
        // A copy, as for a single vessel: the module's airfoil functions may change its state.
        const physics::SurfaceRecord air =
            physics::OwnSurfaceRecord(*m.vessel, physics::kSurfacePlace | physics::kSurfaceMotion);
        inputs.push_back(physics::GatherForces(*m.vessel, air, dt));
        before.push_back(m.vessel->body);
        BeginStep(*m.vessel);
    }
    physics::AdvanceAssembly(members, inputs, mjd0, dt);
    for (std::size_t i = 0; i < members.size(); ++i)
        KeepStateWithinBounds(world, *members[i].vessel, before[i]);
}

}  // namespace

void IntegrateFlight(World& world, double t0, double dt) {
    const double mjd0 = physics::DateAfter(world.startMjd, t0);
    std::vector<HostVessel*>& roots = world.frameRoots;
    roots.clear();
    // Each walk over the vessels does all it can: with thousands of vessels, their records no
    // longer stay in the processor's caches from one walk to the next.
    for (const auto& v : world.vessels) {
        AdvanceControlSurfaces(*v, dt);
        BeginThrustStep(*v);
        if (&physics::RootOf(*v) == v.get()) roots.push_back(v.get());
    }
    for (HostVessel* v : roots) {
        if (Docked(*v)) {
            // The assembly's leader flies it; the other members ride along.
            if (&physics::AssemblyLeader(*v) == v) AdvanceDocked(world, *v, mjd0, dt);
            continue;
        }
        // A copy: the module's airfoil functions may change the vessel's state while its forces
        // are gathered.
        const physics::SurfaceRecord air =
            physics::OwnSurfaceRecord(*v, physics::kSurfacePlace | physics::kSurfaceMotion);
        const physics::MotionInputs in = physics::GatherForces(*v, air, dt);
        const physics::RigidBody before = v->body;
        BeginStep(*v);
        physics::AdvanceMotion(v->body, in, v->touchdownPoints, mjd0, dt);
        KeepStateWithinBounds(world, *v, before);
    }
    std::vector<const HostVessel*>& placed = world.framePlaced;
    placed.clear();
    for (HostVessel* v : roots) PlaceChildren(world, *v, placed);
    // AddForce acts for one step; so do the forces of children, which ride on their parents.
    for (const auto& v : world.vessels) {
        v->extraForces.clear();
        EndThrustStep(*v, dt);
    }
}

void FinaliseFlight(World& world) {
    for (const auto& v : world.vessels) {
        physics::RigidBody& body = v->body;
        body.in_step = false;
        // Attached children report contact only when landed; the host checks close to the ground.
        // The cheap tests first: most vessels are in flight.
        const auto free = [&] { return v->attachedTo() == nullptr; };
        const auto low = [&] {
            return physics::OwnSurfaceRecord(*v, physics::kSurfacePlace).altitude < 2.0 * v->size;
        };
        v->groundContact = body.landed || (body.in_contact && free() && low());
    }
}

}  // namespace sim::physics
