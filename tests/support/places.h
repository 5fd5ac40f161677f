// Where and when the tests fly: the launch pad, the low orbit and the scenario dates.
#pragma once

namespace support {

// Launch complex 39A, where the shipped launch scenario stands [deg].
inline constexpr double kPadLongitude = -80.6041;
inline constexpr double kPadLatitude = 28.6084;
inline constexpr double kPadHeading = 90.0;

// A circular orbit 629 km up, in the equatorial plane: position along +x, velocity along +z.
inline constexpr double kLowOrbitRadius = 7.0e6;  // [m]
inline constexpr double kLowOrbitSpeed = 7546.0;  // [m/s]

// Dates [MJD]: the host's start date, and that of the shipped launch scenario.
inline constexpr double kJ2000 = 51544.5;
inline constexpr double kLaunchDate = 60310.5;

}  // namespace support
