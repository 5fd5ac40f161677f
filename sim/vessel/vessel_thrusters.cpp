// Thrusters, their levels and thruster groups.
#include <algorithm>
#include <cmath>

#include "physics/propellant_flow.h"
#include "vessel/host_vessel.h"
#include "vessel/module_values.h"
#include "vessel/thruster_levels.h"

namespace {

using sim::ThrusterGroupRecord;
using sim::ThrusterRecord;

// Solves isp0·(1 - pRef·η) = ispRef for η, so the scale reaches ispRef exactly at pRef. Example:
// isp0 3000, ispRef 2500, pRef 101.4e3 gives η = 500/(101.4e3·3000) ≈ 1.64e-6. At pRef, 1 -
// 101.4e3·η = 1 - 500/3000 ≈ 0.833, and 0.833·3000 = 2500.
double pressureFactor(double isp0, double ispRef, double pRef) {
    return (isp0 - ispRef) / (pRef * isp0);
}

// Thrust and Isp scale alike with the ambient pressure; 0 for a handle that names no thruster.
double scaleAtPressure(const sim::HostVessel& v, THRUSTER_HANDLE th, double pressure) {
    const ThrusterRecord* t = v.thruster(th);
    return t != nullptr ? sim::physics::PressureScale(*t, pressure) : 0.0;
}

// Drops every exhaust and stream tied to the thruster, and its entry in every group, before the
// record itself. They are matched by its address, and none may keep a pointer to freed memory.
// Groups emptied this way stay defined.
void removeThruster(sim::HostVessel& v, ThrusterRecord* th) {
    std::erase_if(v.exhausts, [&](const sim::ExhaustRecord& e) { return e.thruster == th; });
    std::erase_if(v.streams, [&](const auto& s) { return s->thruster == th; });
    for (const auto& g : v.groups) std::erase(g->thrusters, th);
    std::erase_if(v.thrusters, [&](const auto& t) { return t.get() == th; });
}

// Returns false only for a null group. The member list is copied first because removeThruster
// erases from group->thrusters, which would disturb a loop over it.
bool deleteGroup(sim::HostVessel& v, ThrusterGroupRecord* group, bool delth) {
    if (group == nullptr) return false;
    if (delth) {
        const std::vector<ThrusterRecord*> members = group->thrusters;
        for (ThrusterRecord* th : members) removeThruster(v, th);
    }
    std::erase_if(v.groups, [&](const auto& g) { return g.get() == group; });
    return true;
}

}  // namespace

THRUSTER_HANDLE VESSEL::CreateThruster(const VECTOR3& pos, const VECTOR3& dir, double maxth0,
                                       PROPELLANT_HANDLE hp, double isp0, double isp_ref,
                                       double p_ref) const {
    auto th = std::make_unique<ThrusterRecord>();
    // A thruster defined with numbers that are none is made, pushing nowhere.
    if (sim::takeFinite(*vessel, {"CreateThruster"},
                        {pos.x, pos.y, pos.z, dir.x, dir.y, dir.z, maxth0, isp0, isp_ref, p_ref})) {
        th->pos = pos;
        // A zero-length direction is stored as is rather than passed to unit, which would divide
        // by its zero length. Example: (0,0,2) is stored as (0,0,1).
        th->dir = length(dir) > 0.0 ? unit(dir) : dir;
        th->max0 = maxth0;
    }
    th->tank = vessel->tank(hp);
    // A non-positive or non-finite isp0 takes the vessel's default Isp. The η below is computed
    // from this chosen value, so the order matters.
    th->isp0 = isp0 > 0.0 && std::isfinite(isp0) ? isp0 : vessel->defaultIsp;
    th->ispRef = isp_ref;
    th->pRef = p_ref;
    // An isp_ref of 0 or less means no pressure dependence: η 0 keeps the scale max(0, 1 - p·η) at
    // 1 at every pressure.
    th->pressureFactor = isp_ref > 0.0 ? pressureFactor(th->isp0, isp_ref, p_ref) : 0.0;
    vessel->thrusters.push_back(std::move(th));
    // The handle stays valid until DelThruster, ClearThrusterDefinitions or a group deletion with
    // delth erases the record.
    return vessel->thrusters.back().get();
}

// An unknown handle returns false and leaves the caller's handle as it was. Only a successful
// delete nulls it.
bool VESSEL::DelThruster(THRUSTER_HANDLE& th) const {
    ThrusterRecord* record = vessel->thruster(th);
    if (record == nullptr) return false;
    removeThruster(*vessel, record);
    th = nullptr;
    return true;
}

// Exhausts are all cleared, including ones not tied to a thruster. Particle streams survive only
// if free (no thruster). The dependent lists go before the thrusters they point to.
void VESSEL::ClearThrusterDefinitions() const {
    vessel->exhausts.clear();
    std::erase_if(vessel->streams, [](const auto& s) { return s->thruster != nullptr; });
    vessel->groups.clear();
    vessel->thrusters.clear();
}

DWORD VESSEL::GetThrusterCount() const {
    return static_cast<DWORD>(vessel->thrusters.size());
}

THRUSTER_HANDLE VESSEL::GetThrusterHandleByIndex(DWORD idx) const {
    // The index follows creation order. Since deletions erase from the vector, later indices shift
    // down by one for each thruster removed before them.
    return idx < vessel->thrusters.size() ? vessel->thrusters[idx].get() : nullptr;
}

void VESSEL::SetThrusterResource(THRUSTER_HANDLE th, PROPELLANT_HANDLE ph) const {
    if (ThrusterRecord* t = vessel->thruster(th)) t->tank = vessel->tank(ph);
}

PROPELLANT_HANDLE VESSEL::GetThrusterResource(THRUSTER_HANDLE th) const {
    const ThrusterRecord* t = vessel->thruster(th);
    return t != nullptr ? t->tank : nullptr;
}

void VESSEL::SetThrusterRef(THRUSTER_HANDLE th, const VECTOR3& pos) const {
    ThrusterRecord* t = vessel->thruster(th);
    if (t != nullptr && sim::takeFinite(*vessel, {"SetThrusterRef", th}, pos)) t->pos = pos;
}

void VESSEL::GetThrusterRef(THRUSTER_HANDLE th, VECTOR3& pos) const {
    if (const ThrusterRecord* t = vessel->thruster(th)) pos = t->pos;
}

void VESSEL::SetThrusterDir(THRUSTER_HANDLE th, const VECTOR3& dir) const {
    ThrusterRecord* t = vessel->thruster(th);
    // Stored without normalising, unlike the direction given to CreateThruster. A non-finite
    // component rejects the whole vector.
    if (t != nullptr && sim::takeFinite(*vessel, {"SetThrusterDir", th}, dir)) t->dir = dir;
}

void VESSEL::GetThrusterDir(THRUSTER_HANDLE th, VECTOR3& dir) const {
    if (const ThrusterRecord* t = vessel->thruster(th)) dir = t->dir;
}

void VESSEL::SetThrusterMax0(THRUSTER_HANDLE th, double maxth0) const {
    ThrusterRecord* t = vessel->thruster(th);
    if (t != nullptr && sim::takeFinite(*vessel, {"SetThrusterMax0", th}, {maxth0}))
        t->max0 = maxth0;
}

double VESSEL::GetThrusterMax0(THRUSTER_HANDLE th) const {
    const ThrusterRecord* t = vessel->thruster(th);
    return t != nullptr ? t->max0 : 0.0;
}

double VESSEL::GetThrusterMax(THRUSTER_HANDLE th) const {
    // Scales by the pressure around the vessel now.
    return GetThrusterMax(th, GetAtmPressure());
}

// Example with the η above: max0 4000 at p = 50e3 gives 1 - 50e3·1.64e-6 ≈ 0.918, so about 3671 N.
// An unknown handle yields 0·0 = 0.
double VESSEL::GetThrusterMax(THRUSTER_HANDLE th, double p_ref) const {
    return GetThrusterMax0(th) * scaleAtPressure(*vessel, th, p_ref);
}

double VESSEL::GetThrusterIsp0(THRUSTER_HANDLE th) const {
    const ThrusterRecord* t = vessel->thruster(th);
    return t != nullptr ? t->isp0 : 0.0;
}

double VESSEL::GetThrusterIsp(THRUSTER_HANDLE th) const {
    return GetThrusterIsp(th, GetAtmPressure());
}

double VESSEL::GetThrusterIsp(THRUSTER_HANDLE th, double p_ref) const {
    return GetThrusterIsp0(th) * scaleAtPressure(*vessel, th, p_ref);
}

// Drops any pressure dependence: ispRef and η become 0, and pRef is kept but unused. The
// default-Isp substitution happens only in CreateThruster, so the value is stored as given. A
// non-finite isp rejects the call.
void VESSEL::SetThrusterIsp(THRUSTER_HANDLE th, double isp) const {
    if (!sim::takeFinite(*vessel, {"SetThrusterIsp", th}, {isp})) return;
    if (ThrusterRecord* t = vessel->thruster(th)) {
        t->isp0 = isp;
        t->ispRef = 0.0;
        t->pressureFactor = 0.0;
    }
}

// η is recomputed from the three values, so the Isp at p_ref becomes isp_ref. Any non-finite
// argument leaves the thruster wholly unchanged.
void VESSEL::SetThrusterIsp(THRUSTER_HANDLE th, double isp0, double isp_ref, double p_ref) const {
    if (!sim::takeFinite(*vessel, {"SetThrusterIsp", th}, {isp0, isp_ref, p_ref})) return;
    if (ThrusterRecord* t = vessel->thruster(th)) {
        t->isp0 = isp0;
        t->ispRef = isp_ref;
        t->pRef = p_ref;
        t->pressureFactor = pressureFactor(isp0, isp_ref, p_ref);
    }
}

void VESSEL::SetThrusterLevel(THRUSTER_HANDLE th, double level) const {
    if (!sim::takeFinite(*vessel, {"SetThrusterLevel", th}, {level})) return;
    // The permanent part persists across steps. The single-step setters below add to the override
    // part instead.
    if (ThrusterRecord* t = vessel->thruster(th)) sim::setPermanentLevel(*t, level);
}

void VESSEL::IncThrusterLevel(THRUSTER_HANDLE th, double dlevel) const {
    if (!sim::takeFinite(*vessel, {"IncThrusterLevel", th}, {dlevel})) return;
    if (ThrusterRecord* t = vessel->thruster(th)) sim::incPermanentLevel(*t, dlevel);
}

void VESSEL::SetThrusterLevel_SingleStep(THRUSTER_HANDLE th, double level) const {
    if (!sim::takeFinite(*vessel, {"SetThrusterLevel_SingleStep", th}, {level})) return;
    if (ThrusterRecord* t = vessel->thruster(th)) sim::setSingleStepLevel(*t, level);
}

void VESSEL::IncThrusterLevel_SingleStep(THRUSTER_HANDLE th, double dlevel) const {
    if (!sim::takeFinite(*vessel, {"IncThrusterLevel_SingleStep", th}, {dlevel})) return;
    if (ThrusterRecord* t = vessel->thruster(th)) sim::incSingleStepLevel(*t, dlevel);
}

// Returns the combined, clamped effective level, not the permanent part alone.
double VESSEL::GetThrusterLevel(THRUSTER_HANDLE th) const {
    const ThrusterRecord* t = vessel->thruster(th);
    return t != nullptr ? t->effectiveLevel : 0.0;
}

// There is at most one group per type. Calling again for a defined type replaces its members and
// returns the same handle. Unknown handles are skipped, so the group may hold fewer than nth
// thrusters. A null th or nth ≤ 0 leaves it empty, and duplicates are kept.
THGROUP_HANDLE VESSEL::CreateThrusterGroup(THRUSTER_HANDLE* th, int nth, THGROUP_TYPE type) const {
    ThrusterGroupRecord* group = vessel->group(type);
    if (group == nullptr) {
        vessel->groups.push_back(std::make_unique<ThrusterGroupRecord>());
        group = vessel->groups.back().get();
        group->type = type;
    }
    group->thrusters.clear();
    for (int i = 0; th != nullptr && i < nth; ++i) {
        if (ThrusterRecord* t = vessel->thruster(th[i])) group->thrusters.push_back(t);
    }
    return group;
}

bool VESSEL::DelThrusterGroup(THGROUP_HANDLE thg, bool delth) const {
    return deleteGroup(*vessel, vessel->groupByHandle(thg), delth);
}

// The type is ignored: the group is found by handle. The handle is cleared only when the delete
// succeeds.
bool VESSEL::DelThrusterGroup(THGROUP_HANDLE& thg, THGROUP_TYPE, bool delth) const {
    if (!DelThrusterGroup(thg, delth)) return false;
    thg = nullptr;
    return true;
}

// With delth true, member thrusters go too, along with their exhausts, streams and places in other
// groups.
bool VESSEL::DelThrusterGroup(THGROUP_TYPE type, bool delth) const {
    return deleteGroup(*vessel, vessel->group(type), delth);
}

THGROUP_HANDLE VESSEL::GetThrusterGroupHandle(THGROUP_TYPE type) const {
    return vessel->group(type);
}

DWORD VESSEL::GetGroupThrusterCount(THGROUP_HANDLE thg) const {
    const ThrusterGroupRecord* g = vessel->groupByHandle(thg);
    return g != nullptr ? static_cast<DWORD>(g->thrusters.size()) : 0;
}

DWORD VESSEL::GetGroupThrusterCount(THGROUP_TYPE type) const {
    return GetGroupThrusterCount(vessel->group(type));
}

THRUSTER_HANDLE VESSEL::GetGroupThruster(THGROUP_HANDLE thg, DWORD idx) const {
    const ThrusterGroupRecord* g = vessel->groupByHandle(thg);
    return g != nullptr && idx < g->thrusters.size() ? g->thrusters[idx] : nullptr;
}

THRUSTER_HANDLE VESSEL::GetGroupThruster(THGROUP_TYPE type, DWORD idx) const {
    return GetGroupThruster(vessel->group(type), idx);
}

bool VESSEL::ThrusterGroupDefined(THGROUP_TYPE type) const {
    return vessel->group(type) != nullptr;
}

void VESSEL::SetThrusterGroupLevel(THGROUP_HANDLE thg, double level) const {
    // A non-finite level is rejected before the group is looked up. The type overloads route
    // through here, so they report under this name.
    if (!sim::takeFinite(*vessel, {"SetThrusterGroupLevel", thg}, {level})) return;
    if (ThrusterGroupRecord* g = vessel->groupByHandle(thg)) sim::setGroupLevel(*g, level);
}

void VESSEL::SetThrusterGroupLevel(THGROUP_TYPE type, double level) const {
    SetThrusterGroupLevel(vessel->group(type), level);
}

void VESSEL::IncThrusterGroupLevel(THGROUP_HANDLE thg, double dlevel) const {
    if (!sim::takeFinite(*vessel, {"IncThrusterGroupLevel", thg}, {dlevel})) return;
    if (ThrusterGroupRecord* g = vessel->groupByHandle(thg)) sim::incGroupLevel(*g, dlevel);
}

void VESSEL::IncThrusterGroupLevel(THGROUP_TYPE type, double dlevel) const {
    IncThrusterGroupLevel(vessel->group(type), dlevel);
}

void VESSEL::IncThrusterGroupLevel_SingleStep(THGROUP_HANDLE thg, double dlevel) const {
    if (!sim::takeFinite(*vessel, {"IncThrusterGroupLevel_SingleStep", thg}, {dlevel})) return;
    if (ThrusterGroupRecord* g = vessel->groupByHandle(thg))
        sim::incGroupSingleStepLevel(*g, dlevel);
}

void VESSEL::IncThrusterGroupLevel_SingleStep(THGROUP_TYPE type, double dlevel) const {
    IncThrusterGroupLevel_SingleStep(vessel->group(type), dlevel);
}

double VESSEL::GetThrusterGroupLevel(THGROUP_HANDLE thg) const {
    const ThrusterGroupRecord* g = vessel->groupByHandle(thg);
    // Derived from the members by groupLevel. An unknown group reads 0.
    return g != nullptr ? sim::groupLevel(*g) : 0.0;
}

double VESSEL::GetThrusterGroupLevel(THGROUP_TYPE type) const {
    return GetThrusterGroupLevel(vessel->group(type));
}
