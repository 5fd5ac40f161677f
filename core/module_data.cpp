// Module-wide data of the core vessel module: the textures registered when the module is loaded
// and the particle-stream specs that refer to them, shared by every core vessel.
#include "arvex.h"
#include "vehicle_textures.h"

namespace {

// Registered once, when the host loads the module, before any vessel exists.
const VehicleTextures kTextures = RegisterVehicleTextures();

}  // namespace

std::string Arvex::modulePath;
SURFHANDLE Arvex::smokeParticleTexture = kTextures.smokeParticle;
SURFHANDLE Arvex::vapourParticleTexture = kTextures.vapourParticle;
SURFHANDLE Arvex::keroseneExhaustTexture = kTextures.keroseneExhaust;
SURFHANDLE Arvex::hydrogenExhaustTexture = kTextures.hydrogenExhaust;

// Shock vapour around Mach 1, on the core and on the boosters.
PARTICLESTREAMSPEC Arvex::coreVapourSpec = {
    0,     // flags
    4.0,   // srcsize [m]
    36.0,  // srcrate [1/s]
    10.0,  // v0 [m/s]
    0.04,  // srcspread
    0.15,  // lifetime [s]
    20.0,  // growthrate [m/s]
    4.0,   // atmslowdown
    PARTICLESTREAMSPEC::EMISSIVE,
    PARTICLESTREAMSPEC::LVL_LIN,
    0.5,
    0.8,
    PARTICLESTREAMSPEC::ATM_FLAT,
    1.0,
    1.0,
    kTextures.vapourParticle,
};

// Smoke trails of the attached boosters.
PARTICLESTREAMSPEC Arvex::boosterSmokeSpec = {
    0,      // flags
    6.0,    // srcsize [m]
    26.0,   // srcrate [1/s]
    200.0,  // v0 [m/s]
    0.05,   // srcspread
    25.0,   // lifetime [s]
    16.0,   // growthrate [m/s]
    10.0,   // atmslowdown
    PARTICLESTREAMSPEC::DIFFUSE,
    PARTICLESTREAMSPEC::LVL_PSQRT,
    0.0,
    0.9,
    PARTICLESTREAMSPEC::ATM_PLIN,
    0.2,
    0.7,
    kTextures.smokeParticle,
};

// Exhaust streams of the attached boosters.
PARTICLESTREAMSPEC Arvex::boosterExhaustSpec = BoosterExhaustStreamSpec(kTextures.smokeParticle);
