// The VESSEL operations of docking ports. Docked vessels fly as one rigid body
// (physics/docked_assembly.h); the bookkeeping is in vessel/docking.h.
#include "physics/docked_assembly.h"
#include "runtime/world.h"
#include "vessel/docking.h"
#include "vessel/host_vessel.h"

namespace {

sim::DockRecord* port(const sim::HostVessel& vessel, DOCKHANDLE handle) {
    for (const auto& d : vessel.docks) {
        if (d.get() == handle) return d.get();
    }
    return nullptr;
}

sim::DockRecord* portAt(const sim::HostVessel& vessel, UINT n) {
    return n < vessel.docks.size() ? vessel.docks[n].get() : nullptr;
}

// Total momentum [kg m/s] and mass [kg] of the vessel's assembly.
VECTOR3 momentum(sim::HostVessel& vessel, double& mass) {
    VECTOR3 p{};
    for (const auto& m : sim::physics::DockedAssembly(vessel)) {
        p += m.vessel->body.v_N * m.vessel->mass();
        mass += m.vessel->mass();
    }
    return p;
}

}  // namespace

DOCKHANDLE VESSEL::CreateDock(const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) const {
    auto record = std::make_unique<sim::DockRecord>();
    record->pos = pos;
    record->dir = dir;
    record->rot = rot;
    record->owner = vessel;
    vessel->docks.push_back(std::move(record));
    return vessel->docks.back().get();
}

void VESSEL::SetDockParams(const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) const {
    if (vessel->docks.empty()) {
        CreateDock(pos, dir, rot);
        return;
    }
    sim::DockRecord& first = *vessel->docks.front();
    first.pos = pos;
    first.dir = dir;
    first.rot = rot;
}

bool VESSEL::DelDock(DOCKHANDLE hDock) const {
    sim::DockRecord* record = port(*vessel, hDock);
    if (record == nullptr) return false;
    sim::undock(*record);
    std::erase_if(vessel->docks, [&](const auto& d) { return d.get() == record; });
    return true;
}

void VESSEL::ClearDockDefinitions() const {
    sim::undockAll(*vessel);
    vessel->docks.clear();
}

UINT VESSEL::DockCount() const {
    return static_cast<UINT>(vessel->docks.size());
}

DOCKHANDLE VESSEL::GetDockHandle(UINT n) const {
    return portAt(*vessel, n);
}

OBJHANDLE VESSEL::GetDockStatus(DOCKHANDLE hDock) const {
    const sim::DockRecord* record = port(*vessel, hDock);
    return record != nullptr && record->mate != nullptr ? record->mate->handle : nullptr;
}

void VESSEL::GetDockParams(DOCKHANDLE hDock, VECTOR3& pos, VECTOR3& dir, VECTOR3& rot) const {
    if (const sim::DockRecord* record = port(*vessel, hDock)) {
        pos = record->pos;
        dir = record->dir;
        rot = record->rot;
    }
}

// Mode 1 moves this vessel onto the target, mode 2 the target onto this vessel; mode 0 moves
// this vessel and gives the joined vessels the momentum both had. Returns 0 when docked, 1 for
// an unknown or taken port of this vessel, 2 for one of the target, 3 for a target that is no
// vessel or is already joined to this one.
int VESSEL::Dock(OBJHANDLE target, UINT n, UINT tgtn, UINT mode) const {
    sim::HostVessel* other = sim::findVessel(target);
    if (other == nullptr || other == vessel || mode > 2) return 3;
    sim::DockRecord* own = portAt(*vessel, n);
    if (own == nullptr || own->mate != nullptr) return 1;
    sim::DockRecord* theirs = portAt(*other, tgtn);
    if (theirs == nullptr || theirs->mate != nullptr) return 2;
    double mass = 0.0;
    const VECTOR3 before = momentum(*vessel, mass) + momentum(*other, mass);
    const bool joined = mode == 2 ? sim::dock(*other, *theirs, *vessel, *own)
                                  : sim::dock(*vessel, *own, *other, *theirs);
    if (!joined) return 3;
    if (mode == 0) {
        double joinedMass = 0.0;
        const VECTOR3 change = (before - momentum(*vessel, joinedMass)) / joinedMass;
        for (const auto& m : sim::physics::DockedAssembly(*vessel)) m.vessel->body.v_N += change;
    }
    return 0;
}

bool VESSEL::Undock(UINT n, const OBJHANDLE exclude) const {
    bool any = false;
    for (UINT i = 0; i < vessel->docks.size(); ++i) {
        sim::DockRecord& record = *vessel->docks[i];
        if ((n != ALLDOCKS && i != n) || record.mate == nullptr) continue;
        if (exclude != nullptr && record.mate->handle == exclude) continue;
        any = sim::undock(record) || any;
    }
    return any;
}
