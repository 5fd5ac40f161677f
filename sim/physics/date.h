// Dates of the simulation: modified Julian dates [MJD], counted in days of 86,400 s.
#pragma once

namespace sim::physics {

inline constexpr double kSecondsPerDay = 86400.0;

// The date t [s] after the date mjd [MJD]; before it for a negative t.
constexpr double DateAfter(double mjd, double t) {
    return mjd + t / kSecondsPerDay;
}

}  // namespace sim::physics
