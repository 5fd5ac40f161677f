// The names under which the shipped vehicle is found: its vessel classes (as the scenarios and
// the modules that create them write them), its modules, its MFD mode and its launch scenario.
#pragma once

namespace support {

inline constexpr const char* kCoreClass = "Arvex/Arvex-Core";
inline constexpr const char* kStageClass = "Arvex/Arvex-EDS";
inline constexpr const char* kSatelliteClass = "Arvex/Payloads/Arvex-Satellite";
inline constexpr const char* kBoosterClass = "Arvex//Misc//Arvex-LRB";
inline constexpr const char* kFairingHalfClass = "Arvex//Misc//Arvex-Fairing";

// As a class configuration's "Module" item names them.
inline constexpr const char* kCoreModule = "Arvex\\Arvex-Core";
inline constexpr const char* kStageModule = "Arvex\\Arvex-EDS";
inline constexpr const char* kBoosterModule = "Arvex\\Arvex-LRB";
inline constexpr const char* kSpentModule = "Arvex\\Arvex-Spent";
inline constexpr const char* kSatelliteModule = "Arvex\\Arvex-Satellite";

inline constexpr const char* kMfdPlugin = "Arvex_MFD";
inline constexpr const char* kMfdMode = "Tessaron control";

// Below the tree's Scenarios/.
inline constexpr const char* kLaunchScenario = "Arvex launch.scn";

}  // namespace support
