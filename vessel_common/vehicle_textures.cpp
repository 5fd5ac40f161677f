/*
 * Registers the vehicle's particle and exhaust textures with the host and describes the booster
 * exhaust stream.
 */
#include "vehicle_textures.h"

#include "host_text.h"

VehicleTextures RegisterVehicleTextures() {
    VehicleTextures textures;
    // HostText hands the host a writable copy of each name for its char* parameter.
    textures.smokeParticle = oapiRegisterParticleTexture(HostText("Arvex//lrb-particle-smoke"));
    textures.vapourParticle = oapiRegisterParticleTexture(HostText("Arvex//maxq-particle"));
    textures.keroseneExhaust = oapiRegisterExhaustTexture(HostText("Arvex//kero-exh"));
    textures.hydrogenExhaust = oapiRegisterExhaustTexture(HostText("Arvex//hydro-exh"));
    return textures;
}

PARTICLESTREAMSPEC BoosterExhaustStreamSpec(SURFHANDLE smokeParticle) {
    // The values are positional and follow the field order of PARTICLESTREAMSPEC. The unlabelled
    // pairs after each map mode are its lower and upper bounds.
    return {
        0,      // flags
        3.5,    // srcsize [m]
        26.0,   // srcrate [1/s]
        200.0,  // v0 [m/s]
        0.05,   // srcspread
        1.0,    // lifetime [s]
        8.0,    // growthrate [m/s]
        10.0,   // atmslowdown
        PARTICLESTREAMSPEC::DIFFUSE,
        PARTICLESTREAMSPEC::LVL_PLIN,
        0.0,
        1.0,
        PARTICLESTREAMSPEC::ATM_PLOG,
        1e-5,
        0.1,
        smokeParticle,
    };
}
