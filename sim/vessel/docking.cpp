/*
 * Keeps dock links as paired port records: each side holds the mate vessel and the mate's port.
 * dock refuses ports already taken, vessels already in one assembly, and assemblies containing an
 * attached vessel. It links first, then places the assembly around `stay`, then notifies both
 * owners. undock clears both sides before either owner is told.
 */
#include "vessel/docking.h"

#include <algorithm>

#include "physics/docked_assembly.h"
#include "vessel/host_vessel.h"

namespace sim {
namespace {

void tell(DockRecord& port, HostVessel* mate) {
    // Only vessels with a callback interface are told. The mate's handle is nullptr on undock.
    if (VESSEL2* v2 = port.owner->callbacks())
        v2->clbkDockEvent(static_cast<int>(dockIndex(port)),
                          mate != nullptr ? mate->handle : nullptr);
}

// A vessel that hangs on a parent rides on it; it cannot also fly as part of an assembly.
bool hangsOnAParent(HostVessel& vessel) {
    // Checks every vessel of the assembly, not just the one named.
    const auto members = physics::DockedAssembly(vessel);
    return std::any_of(members.begin(), members.end(), [](const physics::AssemblyMember& m) {
        return m.vessel->attachedTo() != nullptr;
    });
}

bool joined(HostVessel& a, const HostVessel& b) {
    // If `b` is already in a's assembly, docking the two again would join them twice.
    const auto members = physics::DockedAssembly(a);
    return std::any_of(members.begin(), members.end(),
                       [&](const physics::AssemblyMember& m) { return m.vessel == &b; });
}

}  // namespace

std::size_t dockIndex(const DockRecord& port) {
    const auto& docks = port.owner->docks;
    for (std::size_t i = 0; i < docks.size(); ++i) {
        if (docks[i].get() == &port) return i;
    }
    // A port missing from its owner's list gives docks.size().
    return docks.size();
}

bool dock(HostVessel& mover, DockRecord& own, HostVessel& stay, DockRecord& theirs) {
    if (own.mate != nullptr || theirs.mate != nullptr || joined(mover, stay) ||
        hangsOnAParent(mover) || hangsOnAParent(stay))
        return false;
    // The links go in before placing, because DockedAssembly(stay) follows them to reach the
    // mover.
    own.mate = &stay;
    own.matePort = &theirs;
    theirs.mate = &mover;
    theirs.matePort = &own;
    physics::PlaceMembers(physics::DockedAssembly(stay));
    tell(own, &stay);
    tell(theirs, &mover);
    return true;
}

bool undock(DockRecord& port) {
    DockRecord* other = port.matePort;
    if (port.mate == nullptr || other == nullptr) return false;
    port.mate = nullptr;
    port.matePort = nullptr;
    other->mate = nullptr;
    other->matePort = nullptr;
    // Both sides are cleared before either callback runs, so each callback sees the port free.
    tell(port, nullptr);
    tell(*other, nullptr);
    return true;
}

void undockAll(HostVessel& vessel) {
    // Free ports make undock return false, which is ignored.
    for (const auto& port : vessel.docks) undock(*port);
}

}  // namespace sim
