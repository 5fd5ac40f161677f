// The glow of a vessel's main-engine nozzles: it follows the main thrust level and cools when
// the engines stop, shown as the emissive colour of one material of the vessel's mesh.
#pragma once

#include "orbitersdk.h"

inline constexpr double kGlowRiseRate = 0.25;   // per second at full throttle: 0 to 1 in 4 s
inline constexpr double kGlowDecayRate = 0.15;  // per second with the engines off
inline constexpr float kGlowRedToGreen = 6.0f;  // the glow's red is six times its green

// The material before it glows: white, not emissive.
inline constexpr MATERIAL kColdNozzleMaterial = {{1.0f, 1.0f, 1.0f, 1.0f},
                                                 {1.0f, 1.0f, 1.0f, 1.0f},
                                                 {1.0f, 1.0f, 1.0f, 1.0f},
                                                 {0.0f, 0.0f, 0.0f, 1.0f},
                                                 0.0f};

// The glow after a step of simdt [s] at the given main level, in single precision. The bounds
// are tested on the glow from before the step, so one step may carry it past a bound by one
// increment and the next brings it back.
inline float NextEngineGlow(float glow, double mainLevel, double simdt) {
    if (mainLevel > 0.0) {
        if (glow > 1.0f) return 1.0f;
        return static_cast<float>(glow + mainLevel * kGlowRiseRate * simdt);
    }
    if (glow > 0.0f) return static_cast<float>(glow - kGlowDecayRate * simdt);
    return 0.0f;
}

// Steps the vessel's glow over simdt [s] with its main thrust level and colours the material,
// which is handed to material slot `materialIndex` of devMesh while the vessel has a visual
// (devMesh not null).
void StepEngineGlow(VESSEL& vessel, double simdt, float& glow, MATERIAL& material,
                    DEVMESHHANDLE devMesh, DWORD materialIndex);
