/*
 * Checks values a module hands over and records refusals per vessel. Each check decides whether
 * the values are good, then take records a refusal keyed by operation name and part. It warns only
 * on the first refusal and forgets the refusal once a good value arrives.
 */
#include "vessel/module_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "files/text.h"
#include "physics/state_bounds.h"
#include "runtime/world.h"
#include "vessel/host_vessel.h"

namespace sim {

namespace {

// The bookkeeping of refusals: one warning while an operation's values are refused. Modules hand
// values every frame, so the refusal's text is made only for a warning.
template <typename Refusal>
bool take(HostVessel& vessel, ModuleOperation operation, bool good, Refusal refusal) {
    auto& refused = vessel.refusedOperations;
    // An operation is identified by its name together with its part pointer.
    const auto known = std::find_if(refused.begin(), refused.end(), [&](const auto& r) {
        return r.second == operation.part && r.first == operation.name;
    });
    if (good) {
        // Forgetting the refusal means a later bad value warns again.
        if (known != refused.end()) refused.erase(known);
        return true;
    }
    if (known == refused.end()) {
        // The refusal is recorded even when no world is active, so no warning is given for it
        // later.
        refused.emplace_back(operation.name, operation.part);
        if (World* world = activeWorld()) {
            world->warn("vessel " + text::quoted(vessel.name) + ": " + operation.name + " " +
                        refusal() + "; the last good value stays");
        }
    }
    return false;
}

}  // namespace

bool takeFinite(HostVessel& vessel, ModuleOperation operation,
                std::initializer_list<double> values) {
    const bool good =
        std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    return take(vessel, operation, good,
                [] { return std::string("with a value that is not a finite number is ignored"); });
}

bool takeFinite(HostVessel& vessel, ModuleOperation operation, const VECTOR3& value) {
    // Good only when all three components are finite.
    return takeFinite(vessel, operation, {value.x, value.y, value.z});
}

bool takeTouchdownPoints(HostVessel& vessel, ModuleOperation operation,
                         std::span<const VECTOR3> points) {
    // Not a number compares false, so the test refuses it too.
    const bool good = std::all_of(points.begin(), points.end(), [](const VECTOR3& p) {
        return std::hypot(p.x, p.y, p.z) <= physics::kMaxTouchdownDistance;
    });
    return take(vessel, operation, good, [] {
        char refusal[160];
        std::snprintf(refusal, sizeof refusal,
                      "with touchdown points that are not finite, or farther than %.0f m from "
                      "the vessel's centre, is ignored",
                      physics::kMaxTouchdownDistance);
        return std::string(refusal);
    });
}

bool takeMass(HostVessel& vessel, ModuleOperation operation, double mass, bool emptyAllowed) {
    // Not a number compares false, so the test refuses it too.
    const bool good = (emptyAllowed ? mass >= 0.0 : mass > 0.0) && mass <= physics::kMaxMass;
    return take(vessel, operation, good, [&] {
        char refusal[160];
        std::snprintf(refusal, sizeof refusal,
                      "(%g) is ignored: a mass is a number %s 0 and at most %g kg", mass,
                      emptyAllowed ? "of" : "above", physics::kMaxMass);
        return std::string(refusal);
    });
}

}  // namespace sim
