/*
 * Applies a class configuration to a vessel. Each scalar or vector item is read only when present,
 * so absent items keep the values the vessel already has. Tanks, attachment points and the
 * collision hull are read after the scalars. An unreadable attachment line or a missing hull file
 * throws Error naming the configuration's path.
 */
#include "vessel/generic_config.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "files/collision_hull.h"
#include "files/config_file.h"
#include "runtime/error.h"
#include "runtime/tree_paths.h"
#include "runtime/world.h"
#include "vessel/host_vessel.h"

namespace sim {

namespace {

// The caller must supply three numbers from `first`. readNumbers is asked for exactly 3 or 9.
VECTOR3 vec(const std::vector<double>& n, std::size_t first = 0) {
    return _V(n[first], n[first + 1], n[first + 2]);
}

void readPropellantResources(HostVessel& vessel, const ConfigFile& config) {
    // Reads PropellantResource1, 2, ... and stops at the first missing or unreadable entry, so
    // entries 1, 2, 4 give two tanks.
    for (int i = 1;; ++i) {
        const auto value = config.find("PropellantResource" + std::to_string(i));
        if (!value) break;
        double maxMass = 0.0, efficiency = 1.0;
        // With only the mass given, sscanf returns 1 and efficiency stays 1.0.
        if (std::sscanf(value->c_str(), "%lf %lf", &maxMass, &efficiency) < 1) break;
        auto tank = std::make_unique<TankRecord>();
        tank->maxMass = tank->mass = maxMass;
        tank->efficiency = efficiency;
        vessel.tanks.push_back(std::move(tank));
    }
    // MaxFuel resizes the default tank (the explicit one, otherwise the first), or creates a tank
    // when there is none. Its mass starts full.
    if (const auto maxFuel = config.readFloat("MaxFuel")) {
        if (TankRecord* tank = vessel.defaultTank()) {
            tank->maxMass = tank->mass = *maxFuel;
        } else {
            auto created = std::make_unique<TankRecord>();
            created->maxMass = created->mass = *maxFuel;
            vessel.tanks.push_back(std::move(created));
        }
    }
}

// "P|C  x y z  dx dy dz  rx ry rz  id" per line: P a point towards a parent, C towards a child.
void readAttachments(HostVessel& vessel, const ConfigFile& config) {
    for (const std::string& line : config.block("BEGIN_ATTACHMENT", "END_ATTACHMENT")) {
        char kind = 0;
        double n[9] = {};
        char id[64] = {};
        const int read =
            std::sscanf(line.c_str(), " %c %lf %lf %lf %lf %lf %lf %lf %lf %lf %63s", &kind, &n[0],
                        &n[1], &n[2], &n[3], &n[4], &n[5], &n[6], &n[7], &n[8], id);
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(kind)));
        // At least kind plus nine numbers are needed: the id may be missing and then stays empty.
        // Kind is case-insensitive.
        if (read < 10 || (upper != 'P' && upper != 'C'))
            throw Error(config.path() + ": unreadable attachment line \"" + line +
                        "\" (P or C, position, direction, rotation, id)");
        // Goes through the module interface, so the records and handles are made the same way as
        // for a module's own calls.
        vessel.iface->CreateAttachment(upper == 'P', _V(n[0], n[1], n[2]), _V(n[3], n[4], n[5]),
                                       _V(n[6], n[7], n[8]), id);
    }
}

// CollisionHull = <file>: Config/<file>.dat.
void readCollisionHull(HostVessel& vessel, const ConfigFile& config) {
    const auto name = config.readString("CollisionHull");
    const World* w = activeWorld();
    // A missing item or no active world skips the hull silently.
    if (!name || w == nullptr) return;
    // CollisionHull = Foo looks for Config/Foo.dat after normaliseRelativePath.
    const std::string relative = "Config/" + normaliseRelativePath(*name) + ".dat";
    const auto path = findInTree(w->tree, relative);
    if (!path) throw Error(config.path() + ": the collision hull " + relative + " does not exist");
    // This runs after TouchdownPoints, so a hull replaces any three points set there.
    vessel.touchdownPoints = sim::readCollisionHull(*path);
}

}  // namespace

void applyGenericConfig(HostVessel& vessel, const ConfigFile& config) {
    if (const auto v = config.readFloat("Size")) vessel.size = *v;
    if (const auto v = config.readFloat("ClipRadius")) vessel.clipRadius = *v;
    if (const auto v = config.readFloat("Mass")) vessel.emptyMass = *v;
    // Read after Mass, so EmptyMass wins when both are present.
    if (const auto v = config.readFloat("EmptyMass")) vessel.emptyMass = *v;
    if (const auto v = config.readFloat("Isp")) vessel.defaultIsp = *v;
    if (const auto v = config.readBool("EnableFocus")) vessel.focusEnabled = *v;
    if (const auto n = config.readNumbers("Inertia", 3)) {
        vessel.pmi = vec(*n);
        vessel.pmiSet = true;
    }
    if (const auto n = config.readNumbers("CrossSections", 3)) vessel.crossSections = vec(*n);
    if (const auto n = config.readNumbers("RotResistance", 3)) vessel.rotDrag = vec(*n);
    if (const auto n = config.readNumbers("CameraOffset", 3)) vessel.cameraOffset = vec(*n);
    if (const auto n = config.readNumbers("CW", 4))
        vessel.cw = {(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
    // Read after Mass and EmptyMass because setThreePointTouchdown derives stiffness from
    // emptyMass.
    if (const auto n = config.readNumbers("TouchdownPoints", 9)) {
        vessel.setThreePointTouchdown(vec(*n, 0), vec(*n, 3), vec(*n, 6));
    }
    if (const auto mesh = config.readString("MeshName")) {
        MeshSlot slot;
        slot.used = true;
        slot.name = *mesh;
        // Appends to the meshes the module already added instead of replacing them.
        vessel.meshes.push_back(slot);
    }
    readPropellantResources(vessel, config);
    readAttachments(vessel, config);
    readCollisionHull(vessel, config);
}

}  // namespace sim
