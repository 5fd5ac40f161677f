/*
 * Advances the glow from the main thrust level, sets red to the glow and green to a sixth of it,
 * and applies the material only while a visual exists.
 */
#include "engine_glow.h"

void StepEngineGlow(VESSEL& vessel, double simdt, float& glow, MATERIAL& material,
                    DEVMESHHANDLE devMesh, DWORD materialIndex) {
    glow = NextEngineGlow(glow, vessel.GetThrusterGroupLevel(THGROUP_MAIN), simdt);
    material.emissive.r = glow;
    material.emissive.g = glow / kGlowRedToGreen;
    if (devMesh) oapiSetMaterial(devMesh, materialIndex, &material);
}
