// Preferences files (Arvex_Prefs.ini) listing the fairings the tests fit.
#pragma once

#include <string>

namespace support {

inline constexpr const char* kShortFairing = "Arvex\\Fairings\\short";  // mesh of fairing 1
inline constexpr const char* kLongFairing = "Arvex\\Fairings\\long";    // mesh of fairing 2

// Fairing 1 only, then fairings 1 and 2.
inline const std::string kOneFairingPrefs =
    std::string("[Fairing1]\nName = Short\nMesh = ") + kShortFairing + "\nMass = 1000\n";
inline const std::string kTwoFairingPrefs =
    kOneFairingPrefs + "[Fairing2]\nName = Long\nMesh = " + kLongFairing + "\nMass = 1500\n";

}  // namespace support
