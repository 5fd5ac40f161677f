// The host's object and vessel registry functions.
#include "files/scenario_loader.h"
#include "files/text.h"
#include "runtime/celestial.h"
#include "runtime/error.h"
#include "runtime/world.h"
#include "vessel/vessel_load.h"

namespace {

using sim::HostVessel;

// Creation failures inside a module's callback are reported, not thrown through module code.
template <typename Create>
OBJHANDLE createReported(const char* name, const char* classname, Create create) {
    // Returns null without calling create when no world is active or either name is null. A
    // sim::Error from create becomes a warning and a null handle; any other exception still
    // propagates.
    sim::World* w = sim::activeWorld();
    if (w == nullptr || name == nullptr || classname == nullptr) return nullptr;
    try {
        // create yields the new HostVessel, and only its handle leaves this function.
        return create(*w).handle;
    } catch (const sim::Error& e) {
        w->warn(e.what());
        return nullptr;
    }
}

}  // namespace

// Earth's name is matched without regard to case before any vessel, so a vessel with that name
// can't be reached here.
OBJHANDLE oapiGetObjectByName(char* name) {
    if (name == nullptr) return nullptr;
    if (sim::text::equalsNoCase(name, sim::kEarthName)) return sim::earthHandle();
    return oapiGetVesselByName(name);
}

int oapiGetObjectType(OBJHANDLE hObj) {
    // Earth is the only object reported as a planet; a handle that is neither Earth nor a live
    // vessel gives OBJTP_INVALID.
    if (sim::isEarth(hObj)) return OBJTP_PLANET;
    return sim::findVessel(hObj) != nullptr ? OBJTP_VESSEL : OBJTP_INVALID;
}

void oapiGetObjectName(OBJHANDLE hObj, char* name, int n) {
    if (name == nullptr || n <= 0) return;
    std::string objectName;
    if (sim::isEarth(hObj)) {
        objectName = sim::kEarthName;
    } else if (const HostVessel* v = sim::findVessel(hObj)) {
        objectName = v->name;
    } else {
        // An unknown handle leaves the caller's buffer as it was.
        return;
    }
    // At most n characters; no terminator when the name fills them.
    const std::size_t count = std::min(objectName.size() + 1, static_cast<std::size_t>(n));
    // copy stops at the string's own length, so the terminator is written separately. For "Probe"
    // with n = 4, count is 4 and "Prob" is copied unterminated; with n = 10, count is 6, five
    // characters are copied and name[5] gets the terminator.
    objectName.copy(name, count);
    if (count > objectName.size()) name[objectName.size()] = '\0';
}

OBJHANDLE oapiCreateVessel(const char* name, const char* classname, const VESSELSTATUS& status) {
    return createReported(name, classname, [&](sim::World& w) -> HostVessel& {
        return sim::createVesselFromStatus(w, name, classname, status);
    });
}

// status is taken as a VESSELSTATUS2 without any check of its version.
OBJHANDLE oapiCreateVesselEx(const char* name, const char* classname, const void* status) {
    return createReported(name, classname, [&](sim::World& w) -> HostVessel& {
        return sim::createVesselFromStatus2(w, name, classname,
                                            static_cast<const VESSELSTATUS2*>(status));
    });
}

VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel) {
    const HostVessel* v = sim::findVessel(hVessel);
    return v != nullptr ? v->iface : nullptr;
}

OBJHANDLE oapiGetVesselByName(char* name) {
    sim::World* w = sim::activeWorld();
    // Null when no world is active, the name is null or no vessel has that name.
    if (w == nullptr || name == nullptr) return nullptr;
    const HostVessel* v = w->findByName(name);
    return v != nullptr ? v->handle : nullptr;
}

OBJHANDLE oapiGetVesselByIndex(int index) {
    sim::World* w = sim::activeWorld();
    // index counts in the world's vessel list, which still holds vessels marked for deletion until
    // they are removed.
    if (w == nullptr || index < 0 || static_cast<std::size_t>(index) >= w->vessels.size())
        return nullptr;
    return w->vessels[static_cast<std::size_t>(index)]->handle;
}

DWORD oapiGetVesselCount() {
    sim::World* w = sim::activeWorld();
    return w != nullptr ? static_cast<DWORD>(w->vessels.size()) : 0;
}

// The second handle is ignored; an unknown handle returns false without marking anything.
bool oapiDeleteVessel(OBJHANDLE hVessel, OBJHANDLE) {
    HostVessel* v = sim::findVessel(hVessel);
    if (v == nullptr) return false;
    // Removed at the end of the frame, or once the caller's callback has returned.
    sim::world().markForDeletion(*v);
    return true;
}

bool oapiIsVessel(OBJHANDLE hVessel) {
    const HostVessel* v = sim::findVessel(hVessel);
    // A known handle whose vessel has no interface is not counted as a vessel.
    return v != nullptr && v->iface != nullptr;
}

OBJHANDLE oapiGetFocusObject() {
    sim::World* w = sim::activeWorld();
    return w != nullptr && w->focus != nullptr ? w->focus->handle : nullptr;
}

OBJHANDLE oapiSetFocusObject(OBJHANDLE hVessel) {
    sim::World* w = sim::activeWorld();
    if (w == nullptr) return nullptr;
    // The previous focus is returned even when hVessel is unknown and the focus stays as it was.
    const OBJHANDLE previous = oapiGetFocusObject();
    if (HostVessel* v = sim::findVessel(hVessel)) w->setFocus(v);
    return previous;
}

VESSEL* oapiGetFocusInterface() {
    return oapiGetVesselInterface(oapiGetFocusObject());
}

double oapiGetSize(OBJHANDLE hObj) {
    constexpr double kEarthRadius = 6.37101e6;  // mean radius [m]
    if (sim::isEarth(hObj)) return kEarthRadius;
    const HostVessel* v = sim::findVessel(hObj);
    // Unknown handles give 0 rather than an error, and the mass below does the same.
    return v != nullptr ? v->size : 0.0;
}

double oapiGetMass(OBJHANDLE hObj) {
    constexpr double kEarthMass = 5.973698968e24;  // [kg]
    if (sim::isEarth(hObj)) return kEarthMass;
    const HostVessel* v = sim::findVessel(hObj);
    return v != nullptr ? v->mass() : 0.0;
}
