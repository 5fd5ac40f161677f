// The frames the tests fly the host with.
#pragma once

namespace support {

inline constexpr double kFrame = 0.1;  // [s]
// Exact in binary [s]: frames that add up to the times a test compares exactly.
inline constexpr double kExactFrame = 0.25;

}  // namespace support
