/*
 * Keeps parent–child attachment links as paired records. Each connection sets `connected` and
 * `mate` on both the parent's child-type point and the child's parent-type point, and disconnect
 * clears both sides at once. The VESSEL methods turn module handles into records through
 * fromHandle, which accepts only records the given vessel owns, so another vessel's handle yields
 * nullptr. Records live in the vessel's two unique_ptr lists, and a handle is a record's address.
 * Removing a record therefore has to disconnect it first.
 */
#include "vessel/attachments.h"

#include <algorithm>
#include <cstring>

#include "runtime/world.h"
#include "vessel/host_vessel.h"

namespace sim {

namespace {

// toParent picks parentPoints, otherwise childPoints. An index past the end gives nullptr instead
// of failing: with two points, index 2 yields nullptr.
AttachmentRecord* point(const HostVessel& vessel, bool toParent, DWORD index) {
    const auto& list = toParent ? vessel.parentPoints : vessel.childPoints;
    return index < list.size() ? list[index].get() : nullptr;
}

// Compares addresses across both lists of this owner only. A null owner or handle gives nullptr.
AttachmentRecord* fromHandle(const HostVessel* owner, ATTACHMENTHANDLE handle) {
    if (owner == nullptr || handle == nullptr) return nullptr;
    for (const auto* list : {&owner->parentPoints, &owner->childPoints}) {
        for (const auto& p : *list) {
            if (p.get() == handle) return p.get();
        }
    }
    return nullptr;
}

}  // namespace

bool attach(HostVessel& parent, AttachmentRecord& parentPoint, HostVessel& child,
            AttachmentRecord& childPoint) {
    // A docked vessel flies with its assembly (vessel/docking.h); it cannot also hang on a parent.
    const bool docked = std::any_of(child.docks.begin(), child.docks.end(),
                                    [](const auto& port) { return port->mate != nullptr; });
    // The parent side must be a child-type point (toParent false) and the child side a parent-type
    // point. Only the parent point has to be free; the child's own points are freed by the loop
    // below.
    if (&parent == &child || parentPoint.toParent || !childPoint.toParent ||
        parentPoint.connected != nullptr || docked) {
        return false;
    }
    // A child hangs on one parent only.
    for (const auto& p : child.parentPoints) {
        // disconnect clears the old parent's point as well, so the old parent stops pointing at
        // this child.
        if (p->connected != nullptr) disconnect(*p);
    }
    // All four pointers are set because disconnect follows `mate` to clear the far side.
    parentPoint.connected = &child;
    parentPoint.mate = &childPoint;
    childPoint.connected = &parent;
    childPoint.mate = &parentPoint;
    return true;
}

bool attachByIndex(HostVessel& parent, DWORD parentIndex, HostVessel& child, DWORD childIndex) {
    // The parent is looked up in its child-type list and the child in its parent-type list.
    // Short-circuiting calls attach only when both points exist.
    AttachmentRecord* parentPoint = point(parent, false, parentIndex);
    AttachmentRecord* childPoint = point(child, true, childIndex);
    return parentPoint != nullptr && childPoint != nullptr &&
           attach(parent, *parentPoint, child, *childPoint);
}

// A null `mate` is tolerated: only this side is cleared then.
bool disconnect(AttachmentRecord& p) {
    if (p.connected == nullptr) return false;
    if (p.mate != nullptr) {
        p.mate->connected = nullptr;
        p.mate->mate = nullptr;
    }
    p.connected = nullptr;
    p.mate = nullptr;
    return true;
}

// Covers both directions: this vessel is freed from its parent and its children from it. Free
// points just return false.
void detachAll(HostVessel& vessel) {
    for (const auto* list : {&vessel.parentPoints, &vessel.childPoints}) {
        for (const auto& p : *list) disconnect(*p);
    }
}

}  // namespace sim

using sim::AttachmentRecord;
using sim::HostVessel;

// The handle is the record's address, which stays valid as the list grows because the unique_ptr
// keeps the record in place. The new point's index is the list size minus one.
ATTACHMENTHANDLE VESSEL::CreateAttachment(bool toparent, const VECTOR3& pos, const VECTOR3& dir,
                                          const VECTOR3& rot, const char* id, bool loose) const {
    auto record = std::make_unique<AttachmentRecord>();
    record->toParent = toparent;
    record->pos = pos;
    record->dir = dir;
    record->rot = rot;
    // The host keeps at most 8 characters of the id.
    if (id != nullptr) std::strncpy(record->id, id, sizeof record->id - 1);
    record->loose = loose;
    record->owner = vessel;
    auto& list = toparent ? vessel->parentPoints : vessel->childPoints;
    list.push_back(std::move(record));
    return list.back().get();
}

bool VESSEL::DelAttachment(ATTACHMENTHANDLE attachment) const {
    AttachmentRecord* p = sim::fromHandle(vessel, attachment);
    if (p == nullptr) return false;
    // Disconnect before erasing, or the mate would keep pointing at the destroyed record. Erasing
    // shifts the indices of later points down by one.
    sim::disconnect(*p);
    auto& list = p->toParent ? vessel->parentPoints : vessel->childPoints;
    std::erase_if(list, [&](const auto& r) { return r.get() == p; });
    return true;
}

void VESSEL::ClearAttachments() const {
    // Detach first for the same reason: clearing destroys the records that mates point to.
    sim::detachAll(*vessel);
    vessel->parentPoints.clear();
    vessel->childPoints.clear();
}

void VESSEL::SetAttachmentParams(ATTACHMENTHANDLE attachment, const VECTOR3& pos,
                                 const VECTOR3& dir, const VECTOR3& rot) const {
    AttachmentRecord* p = sim::fromHandle(vessel, attachment);
    // An unknown handle is ignored without any sign to the caller.
    if (p == nullptr) return;
    p->pos = pos;
    p->dir = dir;
    p->rot = rot;
}

void VESSEL::GetAttachmentParams(ATTACHMENTHANDLE attachment, VECTOR3& pos, VECTOR3& dir,
                                 VECTOR3& rot) const {
    // For an unknown handle the output arguments keep whatever the caller put in them.
    if (const AttachmentRecord* p = sim::fromHandle(vessel, attachment)) {
        pos = p->pos;
        dir = p->dir;
        rot = p->rot;
    }
}

const char* VESSEL::GetAttachmentId(ATTACHMENTHANDLE attachment) const {
    const AttachmentRecord* p = sim::fromHandle(vessel, attachment);
    return p != nullptr ? p->id : nullptr;
}

OBJHANDLE VESSEL::GetAttachmentStatus(ATTACHMENTHANDLE attachment) const {
    const AttachmentRecord* p = sim::fromHandle(vessel, attachment);
    // Gives the connected vessel's handle, or nullptr for an unknown handle or a free point.
    return p != nullptr && p->connected != nullptr ? p->connected->handle : nullptr;
}

DWORD VESSEL::AttachmentCount(bool toparent) const {
    return static_cast<DWORD>((toparent ? vessel->parentPoints : vessel->childPoints).size());
}

DWORD VESSEL::GetAttachmentIndex(ATTACHMENTHANDLE attachment) const {
    const AttachmentRecord* p = sim::fromHandle(vessel, attachment);
    // An unknown handle yields the largest DWORD. A known one is always found, because toParent
    // decided its list when it was created.
    if (p == nullptr) return static_cast<DWORD>(-1);
    const auto& list = p->toParent ? vessel->parentPoints : vessel->childPoints;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == p; });
    return static_cast<DWORD>(it - list.begin());
}

ATTACHMENTHANDLE VESSEL::GetAttachmentHandle(bool toparent, DWORD i) const {
    return sim::point(*vessel, toparent, i);
}

bool VESSEL::AttachChild(OBJHANDLE child, ATTACHMENTHANDLE attachment,
                         ATTACHMENTHANDLE child_attachment) const {
    HostVessel* childVessel = sim::findVessel(child);
    AttachmentRecord* parentPoint = sim::fromHandle(vessel, attachment);
    AttachmentRecord* childPoint = sim::fromHandle(childVessel, child_attachment);
    // A null childVessel makes fromHandle return nullptr as well, so the chain rejects it. attach
    // refuses attaching a vessel to itself.
    return childVessel != nullptr && parentPoint != nullptr && childPoint != nullptr &&
           sim::attach(*vessel, *parentPoint, *childVessel, *childPoint);
}

bool VESSEL::DetachChild(ATTACHMENTHANDLE attachment, double vel) const {
    AttachmentRecord* p = sim::fromHandle(vessel, attachment);
    // Only a connected child-type point can release a child.
    if (p == nullptr || p->toParent || p->connected == nullptr) return false;
    HostVessel* child = p->connected;
    // The point's dir is rotated by the parent's body.R and scaled by vel: with vel 2 the child
    // leaves 2 m/s faster than the parent along that direction.
    const VECTOR3 push = mul(vessel->body.R, p->dir) * vel;  // along the parent point's dir [m/s]
    // `child` was read beforehand because disconnect clears p->connected.
    sim::disconnect(*p);
    child->body.v_N = vessel->body.v_N + push;
    child->body.landed = false;
    return true;
}
