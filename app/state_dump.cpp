/*
 * Builds the JSON state dump: the simulation time and one object for each vessel not marked for
 * deletion. Each object holds the vessel's readout, orientation, mass, and the host's records of
 * its tanks, thrusters, groups, meshes, touchdown points and animations. Records that point at one
 * another are written as indexes: a thruster names its tank by its place in the tank list, and a
 * group lists its thrusters by their places in the thruster list. Every text passes through text()
 * first.
 */
#include "state_dump.h"

#include <array>
#include <string_view>

#include "files/scenario_saver.h"
#include "files/text.h"
#include "vessel_readout.h"

namespace app {

namespace {

using nlohmann::json;

// The host's names of the standard thruster group types, by type number.
constexpr std::array<std::string_view, 15> kGroupTypeNames = {
    "THGROUP_MAIN",          "THGROUP_RETRO",       "THGROUP_HOVER",        "THGROUP_ATT_PITCHUP",
    "THGROUP_ATT_PITCHDOWN", "THGROUP_ATT_YAWLEFT", "THGROUP_ATT_YAWRIGHT", "THGROUP_ATT_BANKLEFT",
    "THGROUP_ATT_BANKRIGHT", "THGROUP_ATT_RIGHT",   "THGROUP_ATT_LEFT",     "THGROUP_ATT_UP",
    "THGROUP_ATT_DOWN",      "THGROUP_ATT_FORWARD", "THGROUP_ATT_BACK",
};

// A text as JSON holds it: UTF-8, other bytes read as Latin-1.
std::string text(std::string_view bytes) {
    return sim::text::validUtf8(bytes);
}

json vec(const VECTOR3& v) {
    return json::array({v.x, v.y, v.z});
}

json rows(const MATRIX3& m) {
    return json::array({json::array({m.m11, m.m12, m.m13}), json::array({m.m21, m.m22, m.m23}),
                        json::array({m.m31, m.m32, m.m33})});
}

template <typename Record>
int indexOf(const std::vector<std::unique_ptr<Record>>& list, const Record* record) {
    // A linear search by pointer; returns -1 when no entry holds that pointer.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == record) return static_cast<int>(i);
    }
    return -1;
}

json propellant(const sim::HostVessel& v) {
    json out = json::array();
    for (std::size_t i = 0; i < v.tanks.size(); ++i) {
        out.push_back({{"index", i}, {"maxMass", v.tanks[i]->maxMass}, {"mass", v.tanks[i]->mass}});
    }
    return out;
}

json thrusters(const sim::HostVessel& v) {
    json out = json::array();
    for (std::size_t i = 0; i < v.thrusters.size(); ++i) {
        const sim::ThrusterRecord& t = *v.thrusters[i];
        out.push_back({{"index", i},
                       {"position", vec(t.pos)},
                       {"direction", vec(t.dir)},
                       {"maxThrust", t.max0},
                       {"level", t.effectiveLevel},
                       {"isp", t.isp0},
                       {"tank", indexOf(v.tanks, t.tank)}});
    }
    return out;
}

json groups(const sim::HostVessel& v) {
    json out = json::object();
    int userGroups = 0;
    for (const auto& group : v.groups) {
        json members = json::array();
        for (const sim::ThrusterRecord* t : group->thrusters)
            members.push_back(indexOf(v.thrusters, t));
        // Types 0 to 14 take the table's name. Any other type is a user group, numbered in the
        // order met: the first is "THGROUP_USER 1", the second "THGROUP_USER 2".
        const bool standard =
            group->type >= 0 && group->type < static_cast<int>(kGroupTypeNames.size());
        const std::string name = standard ? std::string(kGroupTypeNames[group->type])
                                          : "THGROUP_USER " + std::to_string(++userGroups);
        out[name] = std::move(members);
    }
    return out;
}

json meshes(const sim::HostVessel& v) {
    json out = json::array();
    for (std::size_t i = 0; i < v.meshes.size(); ++i) {
        const sim::MeshSlot& m = v.meshes[i];
        // Unused slots are skipped, but the rest keep their slot index, so indexes can have gaps:
        // if only slots 0 and 2 are used, the entries have index 0 and 2.
        if (!m.used) continue;
        out.push_back({{"index", i},
                       {"name", text(m.name)},
                       {"offset", vec(m.offset)},
                       {"visibility", m.visibility}});
    }
    return out;
}

json touchdownPoints(const sim::HostVessel& v) {
    json out = json::array();
    // At most the first three touchdown points are written.
    for (std::size_t i = 0; i < v.touchdownPoints.size() && i < 3; ++i) {
        out.push_back(vec(v.touchdownPoints[i].pos));
    }
    return out;
}

json animations(const sim::HostVessel& v) {
    json out = json::array();
    for (std::size_t i = 0; i < v.animations.size(); ++i) {
        // Empty animation slots are left out; as with meshes, each entry keeps its slot index.
        if (v.animations[i]) out.push_back({{"index", i}, {"state", v.animations[i]->state}});
    }
    return out;
}

json scenarioLines(const sim::HostVessel& v) {
    json lines = json::array();
    // The vessel's scenario text, as one JSON string per line.
    sim::text::forEachLine(sim::vesselStateText(v),
                           [&](std::string_view line) { lines.push_back(text(line)); });
    return lines;
}

json vessel(const sim::HostVessel& v) {
    const VesselReadout r = readVessel(v);
    MATRIX3 rotation;
    // The rotation comes from the vessel's interface, not the readout, and rows() writes it row by
    // row: [[m11,m12,m13],[m21,…],[m31,…]].
    v.iface->GetRotationMatrix(rotation);
    return {
        {"name", text(v.name)},
        {"class", text(v.className)},
        {"status", r.landed ? "landed" : "flying"},
        {"attachedTo", v.attachedTo() ? json(text(v.attachedTo()->owner->name)) : json(nullptr)},
        {"position", vec(r.position)},
        {"velocity", vec(r.velocity)},
        {"rotationMatrix", rows(rotation)},
        {"altitude", r.altitude},
        {"apoapsisAltitude", r.apoapsisAltitude},
        {"periapsisAltitude", r.periapsisAltitude},
        {"inclination", r.inclination},
        {"mass", r.mass},
        {"emptyMass", v.iface->GetEmptyMass()},
        {"propellant", propellant(v)},
        {"thrusters", thrusters(v)},
        {"groups", groups(v)},
        {"meshes", meshes(v)},
        {"touchdownPoints", touchdownPoints(v)},
        {"animations", animations(v)},
        {"pmi", vec(v.effectivePmi())},
        {"crossSections", vec(v.crossSections)},
        {"scenarioLines", scenarioLines(v)}};
}

}  // namespace

json stateDump(sim::Simulation& simulation) {
    json vessels = json::array();
    for (const sim::HostVessel* v : simulation.vessels()) {
        if (!v->markedForDeletion()) vessels.push_back(vessel(*v));
    }
    return {{"time", simulation.time()}, {"vessels", std::move(vessels)}};
}

std::string stateDumpText(sim::Simulation& simulation) {
    // Indented two spaces per level, with a newline after the closing brace.
    return stateDump(simulation).dump(2) + "\n";
}

}  // namespace app
