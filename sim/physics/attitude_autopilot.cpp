#include "physics/attitude_autopilot.h"

#include <algorithm>
#include <cmath>

namespace sim::physics {
namespace {

constexpr double kResponseTime = 1.0;     // time to reach the target rate [s]
constexpr double kPointingGain = 0.5;     // target rate per radian off the direction [1/s]
constexpr double kMaxPointingRate = 0.1;  // [rad/s]

}  // namespace

std::array<double, kRotationGroups> RotationLevels(const VECTOR3& omega, const VECTOR3& target,
                                                   const MassProperties& mp,
                                                   const GroupTorques& authority) {
    std::array<double, kRotationGroups> levels{};
    for (int axis = 0; axis < 3; ++axis) {
        const double needed = mp.mass * mp.pmi.data[axis] * (target.data[axis] - omega.data[axis]) /
                              kResponseTime;  // [N m]
        // The group that turns the vessel most strongly the needed way about this axis.
        int best = -1;
        for (int g = 0; g < kRotationGroups; ++g) {
            const double t = authority[g].data[axis];
            if (t * needed > 0.0 &&
                (best < 0 || std::fabs(t) > std::fabs(authority[best].data[axis])))
                best = g;
        }
        if (best >= 0)
            levels[best] =
                std::max(levels[best], std::min(1.0, needed / authority[best].data[axis]));
    }
    return levels;
}

VECTOR3 PointingRates(const VECTOR3& t) {
    const double off = std::acos(std::clamp(t.z, -1.0, 1.0));  // [rad]
    const double rate = std::min(kMaxPointingRate, kPointingGain * off);
    const double sideways = std::hypot(t.x, t.y);
    // A body rate omega moves the nose by crossp(z, omega) = (-omega.y, omega.x, 0).
    if (sideways < 1e-9) return t.z > 0.0 ? _V(0, 0, 0) : _V(rate, 0, 0);
    return _V(rate * t.y / sideways, -rate * t.x / sideways, 0.0);
}

}  // namespace sim::physics
