// The current vessel base class: its navigation-process callback and the MFD modes a vessel
// registers for itself. Such a mode works like a global one while the vessel exists; the host
// takes it away with the vessel.
#include <algorithm>

#include "vessel/host_vessel.h"

VESSEL4::VESSEL4(OBJHANDLE hVessel, int fmodel) : VESSEL3(hVessel, fmodel) {
    version = 3;
}

// The host runs every active navigation mode itself.
int VESSEL4::clbkNavProcess(int mode) {
    return mode;
}

int VESSEL4::RegisterMFDMode(const MFDMODESPECEX& spec) {
    MFDMODESPECEX copy = spec;
    const int id = oapiRegisterMFDMode(copy);
    if (id > 0) vessel->mfdModes.push_back(id);
    return id;
}

bool VESSEL4::UnregisterMFDMode(int mode) {
    auto& own = vessel->mfdModes;
    if (std::find(own.begin(), own.end(), mode) == own.end()) return false;
    own.erase(std::remove(own.begin(), own.end(), mode), own.end());
    return oapiUnregisterMFDMode(mode);
}
