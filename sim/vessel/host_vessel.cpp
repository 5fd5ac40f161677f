/*
 * Implements the vessel record's helpers: the default touchdown hull, touchdown stiffness derived
 * from empty mass, handle-to-record lookups by address, mass and inertia sums, and the versioned
 * callback casts.
 */
#include "vessel/host_vessel.h"

namespace sim {

namespace {

// The host's hull for a vessel that never sets touchdown points [m, N/m, N·s/m].
std::vector<TOUCHDOWNVTX> defaultHull() {
    // Nose point ahead, two main points behind, all 2 m below the centre.
    constexpr double stiffness = 1e6;
    constexpr double damping = 1e5;
    constexpr double mu = 0.5;
    constexpr double muLng = 0.1;
    return {{_V(0, -2, 10), stiffness, damping, mu, muLng},
            {_V(-3, -2, -5), stiffness, damping, mu, muLng},
            {_V(3, -2, -5), stiffness, damping, mu, muLng}};
}

}  // namespace

HostVessel::HostVessel() : touchdownPoints(defaultHull()) {}

void HostVessel::setThreePointTouchdown(const VECTOR3& p1, const VECTOR3& p2, const VECTOR3& p3) {
    constexpr double kDefaultEmptyMass = 1000.0;  // [kg]
    constexpr double kStiffnessForDefault = 1e6;  // [N/m]
    constexpr double kStiffnessPerKg = 20.0;      // [N/m per kg]
    constexpr double kDampingPerStiffness = 0.1;  // [s]
    // Exactly 1000 kg gives 1e6 N/m. Any other mass gives 20 N/m per kg, so 5000 kg gives 1e5 N/m
    // and damping 1e4. The test is exact equality.
    const double stiffness =
        emptyMass == kDefaultEmptyMass ? kStiffnessForDefault : kStiffnessPerKg * emptyMass;
    touchdownPoints.clear();
    for (const VECTOR3& p : {p1, p2, p3}) {
        // The current friction fields are copied into the points, so a later change to them does
        // not reach these points.
        touchdownPoints.push_back({p, stiffness, kDampingPerStiffness * stiffness, frictionLateral,
                                   frictionLongitudinal});
    }
}

// The explicit default wins; otherwise the first tank, or nullptr when there are none.
TankRecord* HostVessel::defaultTank() const {
    if (explicitDefaultTank != nullptr) return explicitDefaultTank;
    return tanks.empty() ? nullptr : tanks.front().get();
}

namespace {

template <typename Record>
Record* lookup(const std::vector<std::unique_ptr<Record>>& list, const void* handle) {
    for (const auto& r : list) {
        if (r.get() == handle) return r.get();
    }
    return nullptr;
}

}  // namespace

TankRecord* HostVessel::tank(PROPELLANT_HANDLE handle) const {
    return handle ? lookup(tanks, handle) : nullptr;
}

ThrusterRecord* HostVessel::thruster(THRUSTER_HANDLE handle) const {
    return handle ? lookup(thrusters, handle) : nullptr;
}

ThrusterGroupRecord* HostVessel::groupByHandle(THGROUP_HANDLE handle) const {
    return handle ? lookup(groups, handle) : nullptr;
}

double HostVessel::propellantMass() const {
    double total = 0.0;
    for (const auto& tank : tanks) total += tank->mass;
    return total;
}

double HostVessel::mass() const {
    return emptyMass + propellantMass();
}

VECTOR3 HostVessel::effectivePmi() const {
    // Unset inertia follows size: size 10 gives (20, 20, 10).
    return pmiSet ? pmi : _V(2.0 * size, 2.0 * size, size);
}

ThrusterGroupRecord* HostVessel::group(int type) const {
    for (const auto& g : groups) {
        // Returns the first group of that type.
        if (g->type == type) return g.get();
    }
    return nullptr;
}

AttachmentRecord* HostVessel::attachedTo() const {
    for (const auto& point : parentPoints) {
        // Returns the mate, the parent's point, not this vessel's own point.
        if (point->connected != nullptr) return point->mate;
    }
    return nullptr;
}

VESSEL2* HostVessel::callbacks() const {
    // Version 1 or above is taken to mean `iface` is a VESSEL2. A plain vessel is Version 0 and
    // gets nullptr.
    return ifaceVersion >= 1 ? static_cast<VESSEL2*>(iface) : nullptr;
}

VESSEL3* HostVessel::callbacks3() const {
    return ifaceVersion >= 2 ? static_cast<VESSEL3*>(iface) : nullptr;
}

}  // namespace sim
