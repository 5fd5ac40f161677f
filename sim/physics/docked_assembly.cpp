/*
 * Walks the docking graph from an anchor vessel, giving each docked vessel's axes and origin in
 * the anchor's frame. From that walk it combines masses and inertias about the joint centre of
 * gravity, flies the whole as one free body from the anchor's state, and then places every member
 * rigidly back on the anchor. AdvanceAssembly expects `inputs` in the same order as `members`, as
 * DockedAssembly returned them.
 */
#include "physics/docked_assembly.h"

#include <algorithm>
#include <cstdint>

#include "physics/attachment_pose.h"
#include "physics/ground_contact.h"
#include "physics/rotation.h"

namespace sim::physics {
namespace {

AttachmentFrame FrameOf(const DockRecord& port) {
    return {port.pos, port.dir, port.rot};
}

// Velocity [m/s, global] of a point at offset_B (body axes) of a body.
VECTOR3 PointVelocity(const Kinematics& body, const VECTOR3& offset_B) {
    return body.v_N + mul(body.R, crossp(offset_B, body.omega_B));
}

}  // namespace

std::vector<AssemblyMember> DockedAssembly(HostVessel& anchor) {
    // The anchor is its own frame: identity rotation, zero offset.
    std::vector<AssemblyMember> members{{&anchor, identity(), _V(0, 0, 0)}};
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Copied by value, because push_back below may reallocate `members`; the index loop also
        // picks up members appended during the walk.
        const AssemblyMember here = members[i];
        for (const auto& port : here.vessel->docks) {
            HostVessel* mate = port->mate;
            if (mate == nullptr || port->matePort == nullptr) continue;
            const bool known =
                std::any_of(members.begin(), members.end(),
                            [&](const AssemblyMember& m) { return m.vessel == mate; });
            // Skips vessels already reached, so a loop of docks adds each vessel only once.
            if (known) continue;
            // The mate's axes in this member's, as a child on an attachment point.
            const MATRIX3 to_here = AttachmentRotation(FrameOf(*port), FrameOf(*port->matePort));
            // Mate's origin in this member's axes: this port's position less the mate port's
            // position turned into these axes.
            const VECTOR3 origin_here = port->pos - mul(to_here, port->matePort->pos);
            // Chains the mate's rotation and offset through this member's own frame to reach
            // anchor axes.
            members.push_back({mate, mul(here.to_anchor, to_here),
                               here.offset + mul(here.to_anchor, origin_here)});
        }
    }
    return members;
}

HostVessel& AssemblyLeader(HostVessel& vessel) {
    HostVessel* leader = &vessel;
    for (const AssemblyMember& m : DockedAssembly(vessel)) {
        // Compares handles as integers; on a tie the earlier candidate stays leader.
        if (reinterpret_cast<std::uintptr_t>(m.vessel->handle) <
            reinterpret_cast<std::uintptr_t>(leader->handle))
            leader = m.vessel;
    }
    return *leader;
}

MassProperties CombinedMass(const std::vector<AssemblyMember>& members, VECTOR3& centre) {
    double mass = 0.0;
    VECTOR3 moment{};
    for (const AssemblyMember& m : members) {
        mass += m.vessel->mass();
        moment += m.offset * m.vessel->mass();
    }
    centre = moment / mass;
    VECTOR3 inertia{};  // diagonal of the combined tensor about the centre [kg m²]
    for (const AssemblyMember& m : members) {
        const double mi = m.vessel->mass();
        const VECTOR3 pmi = m.vessel->effectivePmi();
        const VECTOR3 d = m.offset - centre;
        const MATRIX3& Q = m.to_anchor;
        for (int k = 0; k < 3; ++k) {
            // Row k of Q·diag(pmi)·Qᵀ on the diagonal, then the parallel-axis term.
            double own = 0.0;
            // Diagonal entry k of Q·diag(pmi)·Qᵀ is Σⱼ Q[k][j]²·pmi[j]; off-diagonal terms are not
            // kept.
            for (int j = 0; j < 3; ++j) own += Q.data[3 * k + j] * Q.data[3 * k + j] * pmi.data[j];
            // effectivePmi is scaled by the member's mass; the parallel-axis term about axis k is
            // |d|² − d_k².
            inertia.data[k] += mi * (own + dotp(d, d) - d.data[k] * d.data[k]);
        }
    }
    // Divides by the total mass to give normalised moments again.
    return {mass, inertia / mass};
}

void PlaceMembers(const std::vector<AssemblyMember>& members) {
    const RigidBody& anchor = members.front().vessel->body;
    for (std::size_t i = 1; i < members.size(); ++i) {
        RigidBody& body = members[i].vessel->body;
        body.R = mul(anchor.R, members[i].to_anchor);
        body.r_N = anchor.r_N + mul(anchor.R, members[i].offset);
        body.v_N = PointVelocity(anchor, members[i].offset);
        body.omega_B = tmul(members[i].to_anchor, anchor.omega_B);
        // Members fly as part of the assembly, so none stays landed or resting.
        body.landed = false;
        body.rest_in_contact = 0.0;
    }
}

void AdvanceAssembly(const std::vector<AssemblyMember>& members,
                     const std::vector<MotionInputs>& inputs, double mjd0, double dt) {
    VECTOR3 centre;
    const MassProperties mp = CombinedMass(members, centre);
    VECTOR3 force{}, torque{};  // anchor axes, about the centre
    for (std::size_t i = 0; i < members.size(); ++i) {
        const MATRIX3& Q = members[i].to_anchor;
        const VECTOR3 f = mul(Q, inputs[i].load.force_B);
        force += f;
        // Adds each member's torque turned into anchor axes, plus the moment of its force about
        // the joint centre.
        torque += mul(Q, inputs[i].load.torque_B) + crossp(f, members[i].offset - centre);
    }
    RigidBody& anchor = members.front().vessel->body;
    // Lift-off is handled first, so the anchor's state is free before being copied.
    if (anchor.landed) LiftOff(anchor, mjd0);
    RigidBody whole;
    // Starts from the anchor's attitude and rates, then moves position and velocity to the joint
    // centre.
    static_cast<Kinematics&>(whole) = anchor;
    whole.r_N = anchor.r_N + mul(anchor.R, centre);
    whole.v_N = PointVelocity(anchor, centre);
    AdvanceFreeFlight(whole, force, torque, mp, dt);
    anchor.R = whole.R;
    anchor.omega_B = whole.omega_B;
    // Back from the centre to the anchor's origin, using the new attitude and rates.
    anchor.r_N = whole.r_N - mul(whole.R, centre);
    anchor.v_N = whole.v_N - mul(whole.R, crossp(centre, whole.omega_B));
    anchor.landed = false;
    PlaceMembers(members);
}

}  // namespace sim::physics
