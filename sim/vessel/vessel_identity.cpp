// Construction and identity of the vessel interface classes.
#include "runtime/error.h"
#include "runtime/world.h"

namespace {

// Looks up the host record for the handle and throws sim::Error when there is none, so every
// constructed VESSEL holds a non-null record and its methods dereference vessel without checking.
sim::HostVessel* recordFor(OBJHANDLE handle) {
    sim::HostVessel* record = sim::findVessel(handle);
    if (record == nullptr)
        throw sim::Error("a vessel interface was constructed for an unknown vessel handle");
    return record;
}

}  // namespace

VESSEL::VESSEL(OBJHANDLE hVessel, int fmodel)
    : vessel(recordFor(hVessel)), flightmodel(static_cast<short>(fmodel)), version(0) {}

VESSEL2::VESSEL2(OBJHANDLE hVessel, int fmodel) : VESSEL(hVessel, fmodel) {
    // The body runs after the VESSEL initialiser has set 0, so a VESSEL2 reports 1, and a VESSEL3,
    // whose body runs last, reports 2.
    version = 1;
}

VESSEL3::VESSEL3(OBJHANDLE hVessel, int fmodel) : VESSEL2(hVessel, fmodel) {
    version = 2;
}

const OBJHANDLE VESSEL::GetHandle() const {
    return vessel->handle;
}

char* VESSEL::GetName() const {
    return vessel->name.data();
}

char* VESSEL::GetClassName() const {
    return vessel->className.data();
}
