// The decisions of the core vessel's flight step that depend only on read-outs: when the
// fairing goes, when the shock vapour and the booster smoke show and where the gimballed main
// engines point.
#pragma once

#include <array>

#include "orbitersdk.h"

namespace flight_rules {

constexpr double kFairingJettisonFloor = 1000.0;      // [m]
constexpr double kFairingJettisonCeiling = 100000.0;  // [m]
constexpr double kFairingJettisonMaxQ = 100.0;        // dynamic pressure [Pa]
constexpr double kShockVapourMachLow = 1.0;
constexpr double kShockVapourMachHigh = 1.05;
constexpr double kBoosterSmokeFloor = 10000.0;    // [m]
constexpr double kBoosterSmokeCeiling = 24000.0;  // [m]

// The fairing is no longer needed: out of the dense air, below space.
constexpr bool FairingJettisonWindow(double altitude, double dynPressure) {
    return altitude > kFairingJettisonFloor && altitude < kFairingJettisonCeiling &&
           dynPressure < kFairingJettisonMaxQ;
}

constexpr bool ShockVapourBand(double mach) {
    return mach > kShockVapourMachLow && mach < kShockVapourMachHigh;
}

constexpr bool BoosterSmokeBand(double altitude) {
    return altitude >= kBoosterSmokeFloor && altitude <= kBoosterSmokeCeiling;
}

// Thrust directions of the main engines [0] (x = +1.4) and [1] (x = -1.4) for the pitch, yaw
// and bank deflections [rad]: a common y deflection pitches, a common x deflection yaws,
// opposite y deflections roll.
inline std::array<VECTOR3, 2> GimballedEngineDirections(double pitch, double yaw, double bank) {
    const double z = 1.0 - (bank + pitch);
    return {unit(_V(yaw, pitch - bank, z)), unit(_V(yaw, pitch + bank, z))};
}

}  // namespace flight_rules
