// Textures, mesh templates and device-mesh materials.
#include <map>
#include <memory>
#include <utility>

#include "files/text.h"
#include "runtime/world.h"
#include "vessel/mesh_templates.h"
#include "vessel/textures.h"

namespace sim {

namespace {

// One registered texture, keeping its kind and the name in the spelling of its first registration;
// the handle is this object's address.
struct Texture {
    TextureKind kind;
    std::string name;
};

// Modules keep texture handles in module-wide data across simulations.
std::map<std::pair<TextureKind, std::string>, std::unique_ptr<Texture>>& textures() {
    // Keyed by kind plus lower-cased name, so "Flame" and "flame" of one kind share a handle,
    // while the same name under two kinds gives two handles.
    static std::map<std::pair<TextureKind, std::string>, std::unique_ptr<Texture>> all;
    return all;
}

}  // namespace

SURFHANDLE registerTexture(TextureKind kind, std::string_view name) {
    // operator[] inserts an empty slot on the first lookup of a key; the next line fills it, so
    // later lookups reuse the same object.
    auto& slot = textures()[{kind, text::toLower(name)}];
    if (!slot) slot = std::make_unique<Texture>(Texture{kind, std::string(name)});
    return slot.get();
}

std::string textureName(SURFHANDLE texture) {
    // Linear scan over every registered texture, comparing addresses.
    for (const auto& [key, t] : textures()) {
        if (t.get() == texture) return t->name;
    }
    return {};
}

}  // namespace sim

SURFHANDLE oapiRegisterExhaustTexture(char* name) {
    // A null name registers nothing and gives a null handle.
    return name != nullptr ? sim::registerTexture(sim::TextureKind::Exhaust, name) : nullptr;
}

SURFHANDLE oapiRegisterParticleTexture(char* name) {
    return name != nullptr ? sim::registerTexture(sim::TextureKind::Particle, name) : nullptr;
}

const MESHHANDLE oapiLoadMeshGlobal(const char* fname) {
    return fname != nullptr ? sim::loadMeshTemplate(fname) : nullptr;
}

// The callback learns whether this call loaded the mesh or found it loaded before.
const MESHHANDLE oapiLoadMeshGlobal(const char* fname, LoadMeshClbkFunc fClbk) {
    if (fname == nullptr) return nullptr;
    // The lookup comes before the load so it reflects the state prior to this call.
    const bool firstLoad = sim::findMeshTemplate(fname) == nullptr;
    const MESHHANDLE mesh = sim::loadMeshTemplate(fname);
    // The callback runs whenever one is given, with whatever handle the load returned.
    if (fClbk != nullptr) fClbk(mesh, firstLoad);
    return mesh;
}

int oapiSetMaterial(DEVMESHHANDLE hMesh, DWORD matidx, const MATERIAL* mat) {
    constexpr int kOk = 0;
    // 0 on success, 3 when there is no active world, the material is null or no vessel's visual
    // owns the mesh.
    constexpr int kBadMesh = 3;
    sim::World* w = sim::activeWorld();
    if (w == nullptr || mat == nullptr) return kBadMesh;
    for (const auto& v : w->vessels) {
        if (!v->visual) continue;
        for (const auto& dev : v->visual->devMeshes) {
            // Every vessel's device meshes are searched, and the first whose address equals the
            // handle takes the material.
            if (reinterpret_cast<DEVMESHHANDLE>(dev.get()) == hMesh) {
                dev->materials[matidx] = *mat;
                return kOk;
            }
        }
    }
    return kBadMesh;
}
