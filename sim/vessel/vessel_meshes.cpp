// The vessel's mesh list and the device meshes of its visual.
#include <algorithm>

#include "vessel/host_vessel.h"
#include "vessel/mesh_templates.h"

namespace {

using sim::HostVessel;
using sim::MeshSlot;

// Builds a used slot; a null offset places the mesh at the vessel origin, and meshTemplate stays
// null for a mesh named only by file name.
MeshSlot makeSlot(const std::string& name, const sim::MeshTemplate* meshTemplate,
                  const VECTOR3* ofs) {
    MeshSlot slot;
    slot.used = true;
    slot.name = name;
    slot.meshTemplate = meshTemplate;
    slot.offset = ofs != nullptr ? *ofs : _V(0, 0, 0);
    return slot;
}

// The visual's copy of a mesh that was replaced or removed is gone with it.
void forgetDevMesh(HostVessel& v, UINT idx) {
    // Drops the visual's device-mesh record for this index, so the next GetDevMesh builds a fresh
    // one from the slot's current name; does nothing while the vessel has no visual.
    if (v.visual)
        std::erase_if(v.visual->devMeshes, [&](const auto& d) { return d->meshIndex == idx; });
}

// Reuses the first slot left unused by DelMesh before appending, so the other meshes keep their
// indices; e.g. slots used, free, used give the new mesh index 1, and with no free slot it gets
// meshes.size().
UINT addSlot(HostVessel& v, MeshSlot slot) {
    const auto free =
        std::find_if(v.meshes.begin(), v.meshes.end(), [](const MeshSlot& s) { return !s.used; });
    if (free != v.meshes.end()) {
        *free = std::move(slot);
        const UINT idx = static_cast<UINT>(free - v.meshes.begin());
        forgetDevMesh(v, idx);
        return idx;
    }
    v.meshes.push_back(std::move(slot));
    return static_cast<UINT>(v.meshes.size() - 1);
}

UINT insertSlot(HostVessel& v, MeshSlot slot, UINT idx) {
    // Grows the list with default slots up to idx and overwrites whatever was there, a used mesh
    // included; e.g. idx 5 on two meshes gives six slots with 2 to 4 unused.
    if (idx >= v.meshes.size()) v.meshes.resize(idx + 1);
    v.meshes[idx] = std::move(slot);
    forgetDevMesh(v, idx);
    return idx;
}

// Null for an index past the end or an unused slot; the lookups below use this to report failure.
const MeshSlot* usedSlot(const HostVessel& v, UINT idx) {
    return idx < v.meshes.size() && v.meshes[idx].used ? &v.meshes[idx] : nullptr;
}

}  // namespace

UINT VESSEL::AddMesh(const char* meshname, const VECTOR3* ofs) const {
    return addSlot(*vessel, makeSlot(meshname != nullptr ? meshname : "", nullptr, ofs));
}

UINT VESSEL::AddMesh(MESHHANDLE hMesh, const VECTOR3* ofs) const {
    const sim::MeshTemplate* t = sim::meshTemplate(hMesh);
    return addSlot(*vessel, makeSlot(t != nullptr ? t->name : "", t, ofs));
}

UINT VESSEL::InsertMesh(const char* meshname, UINT idx, const VECTOR3* ofs) const {
    return insertSlot(*vessel, makeSlot(meshname != nullptr ? meshname : "", nullptr, ofs), idx);
}

UINT VESSEL::InsertMesh(MESHHANDLE hMesh, UINT idx, const VECTOR3* ofs) const {
    const sim::MeshTemplate* t = sim::meshTemplate(hMesh);
    return insertSlot(*vessel, makeSlot(t != nullptr ? t->name : "", t, ofs), idx);
}

bool VESSEL::DelMesh(UINT idx, bool retain_anim) const {
    // The slot is reset rather than erased, so the meshes after it keep their indices and addSlot
    // can refill the gap.
    if (usedSlot(*vessel, idx) == nullptr) return false;
    vessel->meshes[idx] = MeshSlot{};
    forgetDevMesh(*vessel, idx);
    if (!retain_anim) {
        for (const auto& anim : vessel->animations) {
            if (!anim) continue;
            // Without retain_anim, removes only those components whose transform targets this
            // mesh; components without a transform stay.
            std::erase_if(anim->components, [&](const auto& c) {
                return c->transform != nullptr && c->transform->mesh == idx;
            });
        }
    }
    return true;
}

void VESSEL::ClearMeshes() const {
    ClearMeshes(true);
}

void VESSEL::ClearMeshes(bool retain_anim) const {
    // Deletes each slot through DelMesh so device meshes and, if asked, animation components go
    // too, then empties the list; the parameterless form keeps the animations.
    for (UINT i = 0; i < vessel->meshes.size(); ++i) DelMesh(i, retain_anim);
    vessel->meshes.clear();
}

bool VESSEL::ShiftMesh(UINT idx, const VECTOR3& ofs) const {
    if (usedSlot(*vessel, idx) == nullptr) return false;
    // Adds to the current offset rather than replacing it.
    vessel->meshes[idx].offset += ofs;
    return true;
}

UINT VESSEL::GetMeshCount() const {
    // Counts every slot, the unused ones left by DelMesh included.
    return static_cast<UINT>(vessel->meshes.size());
}

const MESHHANDLE VESSEL::GetMeshTemplate(UINT idx) const {
    const MeshSlot* slot = usedSlot(*vessel, idx);
    if (slot == nullptr) return nullptr;
    // A template given when the mesh was added wins; otherwise the template is looked up by the
    // slot's name.
    if (slot->meshTemplate != nullptr) return const_cast<sim::MeshTemplate*>(slot->meshTemplate);
    return sim::findMeshTemplate(slot->name);
}

const char* VESSEL::GetMeshName(UINT idx) const {
    const MeshSlot* slot = usedSlot(*vessel, idx);
    return slot != nullptr ? slot->name.c_str() : nullptr;
}

DEVMESHHANDLE VESSEL::GetDevMesh(VISHANDLE vis, UINT idx) const {
    // Only the vessel's own visual is accepted; the device mesh is created lazily on the first
    // request and reused after that.
    if (!vessel->visual || vis != vessel->visual.get()) return nullptr;
    const MeshSlot* slot = usedSlot(*vessel, idx);
    if (slot == nullptr) return nullptr;
    auto& devMeshes = vessel->visual->devMeshes;
    auto it = std::find_if(devMeshes.begin(), devMeshes.end(),
                           [&](const auto& d) { return d->meshIndex == idx; });
    if (it == devMeshes.end()) {
        auto created = std::make_unique<sim::DevMeshRecord>();
        created->meshIndex = idx;
        created->meshName = slot->name;
        devMeshes.push_back(std::move(created));
        it = devMeshes.end() - 1;
    }
    return reinterpret_cast<DEVMESHHANDLE>(it->get());
}

void VESSEL::SetMeshVisibilityMode(UINT idx, WORD mode) const {
    // An index past the end is ignored and reads back as MESHVIS_NEVER; an unused slot in range
    // still stores the mode.
    if (idx < vessel->meshes.size()) vessel->meshes[idx].visibility = mode;
}

WORD VESSEL::GetMeshVisibilityMode(UINT idx) const {
    return idx < vessel->meshes.size() ? vessel->meshes[idx].visibility
                                       : static_cast<WORD>(MESHVIS_NEVER);
}

void VESSEL::SetMeshVisibleInternal(UINT idx, bool visible) const {
    // A false flag maps to MESHVIS_EXTERNAL, not to MESHVIS_NEVER.
    SetMeshVisibilityMode(idx, visible ? MESHVIS_ALWAYS : MESHVIS_EXTERNAL);
}
