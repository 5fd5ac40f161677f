/*
 * Keeps one mesh template per lower-cased name in a function-local static map that outlives every
 * simulation. Handles are template addresses, stable because the map holds unique_ptrs.
 */
#include "vessel/mesh_templates.h"

#include <map>
#include <memory>
#include <string>

#include "files/text.h"
#include "vessel/vessel_records.h"

namespace sim {

namespace {

// Templates outlive every simulation: modules may keep their handles in module-wide data.
std::map<std::string, std::unique_ptr<MeshTemplate>>& templates() {
    static std::map<std::string, std::unique_ptr<MeshTemplate>> all;
    return all;
}

}  // namespace

MESHHANDLE loadMeshTemplate(std::string_view name) {
    // The key is lower-cased, but a new template keeps the name as first given.
    auto& slot = templates()[text::toLower(name)];
    if (!slot) slot = std::make_unique<MeshTemplate>(MeshTemplate{std::string(name)});
    return slot.get();
}

MESHHANDLE findMeshTemplate(std::string_view name) {
    // Unlike load, this never creates a map entry.
    const auto it = templates().find(text::toLower(name));
    return it == templates().end() ? nullptr : it->second.get();
}

const MeshTemplate* meshTemplate(MESHHANDLE handle) {
    // A linear scan comparing addresses.
    for (const auto& [name, t] : templates()) {
        if (t.get() == handle) return t.get();
    }
    return nullptr;
}

}  // namespace sim
