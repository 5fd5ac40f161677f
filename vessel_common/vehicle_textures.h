// The launch vehicle's particle and exhaust textures, and the exhaust stream of its boosters,
// which both the core vessel (boosters attached) and the separated booster show.
#pragma once

#include "orbitersdk.h"

struct VehicleTextures {
    SURFHANDLE smokeParticle = nullptr;
    SURFHANDLE vapourParticle = nullptr;
    SURFHANDLE keroseneExhaust = nullptr;
    SURFHANDLE hydrogenExhaust = nullptr;
};

// Registers the four textures with the host. Every vessel module of the vehicle registers all
// four, in this order, once when the host loads it and before any of its vessels exists,
// whichever of them it shows itself.
VehicleTextures RegisterVehicleTextures();

// The exhaust stream of a booster's engine, drawn with the smoke particle texture.
PARTICLESTREAMSPEC BoosterExhaustStreamSpec(SURFHANDLE smokeParticle);
