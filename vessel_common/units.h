// Units in which the vehicle's modules and the program show figures, beside the host's DEG and RAD.
#pragma once

inline constexpr double kMetresPerKilometre = 1000.0;
inline constexpr double kKilometresPerMetre = 1.0 / kMetresPerKilometre;
inline constexpr double kPascalsPerKilopascal = 1000.0;
inline constexpr double kKilogramsPerTonne = 1000.0;
