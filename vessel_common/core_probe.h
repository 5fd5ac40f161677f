// How the control MFD and the program recognise a core vessel. They reach it only through the
// host and the core class's declaration, not linked against the core module: they send the
// vessel's callbacks a message that core vessels alone answer with 1.
#pragma once

#include "orbitersdk.h"

inline constexpr int kCoreProbeMessage = 13097;

// The callbacks of the vessel behind the host's interface `vessel` when it is a core vessel,
// else null. A core vessel is a VESSEL3: a vessel of another interface level is not asked (below
// it there is no message callback; above it the object is no core vessel, whatever it answers).
inline VESSEL3* CoreVesselCallbacks(VESSEL* vessel) {
    constexpr int kVessel3Version = 2;  // interface level of VESSEL3
    if (vessel == nullptr || vessel->Version() != kVessel3Version) return nullptr;
    auto* callbacks = static_cast<VESSEL3*>(vessel);
    return callbacks->clbkGeneric(kCoreProbeMessage, 0, nullptr) != 0 ? callbacks : nullptr;
}
