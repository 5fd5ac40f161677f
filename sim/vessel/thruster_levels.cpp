/*
 * Reads and writes thruster levels for single thrusters and for groups. Each thruster keeps a
 * permanent level, a single-step override and the effective level derived from the two. The
 * permanent-level setters refresh the effective level only while the thruster is fed, so an unfed
 * thruster keeps its old effective level. The single-step setters write it regardless of feed, and
 * incGroupSingleStepLevel touches only the overrides. applyStatusLevels routes scenario status
 * values through the same group setter.
 */
#include "vessel/thruster_levels.h"

#include <algorithm>

#include "vessel/host_vessel.h"

namespace sim {

namespace {

constexpr DWORD kApplyEngineLevels = 1;  // VESSELSTATUS flag[0] bit 0
constexpr DWORD kApplyFuel = 2;          // VESSELSTATUS flag[0] bit 1

double clamp01(double level) {
    return std::clamp(level, 0.0, 1.0);
}

}  // namespace

bool isFed(const ThrusterRecord& th) {
    return th.tank != nullptr && th.tank->mass > 0.0;
}

void setPermanentLevel(ThrusterRecord& th, double level) {
    th.permanentLevel = level;
    // The permanent level is stored as given; the effective level is capped at 1 here but not
    // floored at 0.
    if (isFed(th)) th.effectiveLevel = std::min(1.0, th.permanentLevel + th.overrideLevel);
}

void incPermanentLevel(ThrusterRecord& th, double dlevel) {
    // Example: permanent 0.8 plus 0.5 clamps to 1; with override 0.2 the effective level is also
    // 1.
    th.permanentLevel = clamp01(th.permanentLevel + dlevel);
    if (isFed(th)) th.effectiveLevel = clamp01(th.permanentLevel + th.overrideLevel);
}

void setSingleStepLevel(ThrusterRecord& th, double level) {
    // The effective level becomes the override alone, ignoring the permanent level and the feed.
    th.overrideLevel = clamp01(level);
    th.effectiveLevel = th.overrideLevel;
}

void incSingleStepLevel(ThrusterRecord& th, double dlevel) {
    // The override accumulates unclamped across calls.
    th.overrideLevel += dlevel;
    th.effectiveLevel = std::min(1.0, th.permanentLevel + th.overrideLevel);
}

void setGroupLevel(ThrusterGroupRecord& group, double level) {
    level = clamp01(level);
    for (ThrusterRecord* th : group.thrusters) {
        // The difference is taken before the overwrite, so an existing override survives. For
        // example, permanent 0.2 with effective 0.5 set to 0.6 gives change 0.4 and effective 0.9.
        const double change = level - th->permanentLevel;
        th->permanentLevel = level;
        if (isFed(*th)) th->effectiveLevel = clamp01(th->effectiveLevel + change);
    }
}

void incGroupLevel(ThrusterGroupRecord& group, double dlevel) {
    for (ThrusterRecord* th : group.thrusters) incPermanentLevel(*th, dlevel);
}

void incGroupSingleStepLevel(ThrusterGroupRecord& group, double dlevel) {
    // The effective level is not recomputed here.
    for (ThrusterRecord* th : group.thrusters) th->overrideLevel += dlevel;
}

double groupLevel(const ThrusterGroupRecord& group) {
    // Guards the division below.
    if (group.thrusters.empty()) return 0.0;
    double sum = 0.0;
    for (const ThrusterRecord* th : group.thrusters) sum += th->effectiveLevel;
    return sum / static_cast<double>(group.thrusters.size());
}

void applyStatusLevels(HostVessel& vessel, const VESSELSTATUS& status) {
    if ((status.flag[0] & kApplyFuel) != 0) {
        // fuel is a fraction of capacity: 0.5 with maxMass 1000 kg gives 500 kg.
        if (TankRecord* tank = vessel.defaultTank()) tank->mass = status.fuel * tank->maxMass;
    }
    if ((status.flag[0] & kApplyEngineLevels) != 0) {
        auto set = [&](int type, double level) {
            if (ThrusterGroupRecord* g = vessel.group(type)) setGroupLevel(*g, level);
        };
        set(THGROUP_MAIN, std::max(0.0, status.eng_main));
        set(THGROUP_RETRO, std::max(0.0, -status.eng_main));
        set(THGROUP_HOVER, status.eng_hovr);
    }
}

}  // namespace sim
