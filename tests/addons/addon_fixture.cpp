/*
 * Helpers for add-on flight tests: they build scenario text for vessels placed straight above the
 * north pole, and a fixture owns one simulation at a time. PoleShip derives each vessel's
 * position, velocity and axes from a PolePlace using PoleUp and PoleForward. Load and LoadFile
 * replace the current simulation and route its warnings into the fixture's list. Vessel, Nose and
 * AngleBetween then read from the loaded state.
 */
#include "addon_fixture.h"

#include <cmath>
#include <sstream>

#include "physics/earth.h"
#include "physics/rotation.h"
#include "support/built_tree.h"
#include "support/scenario_text.h"
#include "support/simulation_start.h"

namespace addontest {

namespace earth = sim::physics::earth;

VECTOR3 PoleUp() {
    return earth::NorthPole();
}

VECTOR3 PoleForward() {
    const VECTOR3 up = PoleUp();
    // Removes global x's component along up (x · up is up.x), leaving a horizontal unit vector.
    // For up = (0,1,0) the result is (1,0,0).
    return unit(_V(1, 0, 0) - up * up.x);
}

std::string PoleShip(const std::string& name, const std::string& className, const PolePlace& at,
                     const std::string& lines) {
    const VECTOR3 up = PoleUp(), ahead = PoleForward();
    const VECTOR3 nose = ahead * std::cos(at.pitch) + up * std::sin(at.pitch);
    const VECTOR3 top = up * std::cos(at.pitch) - ahead * std::sin(at.pitch);
    // The columns right, top and nose are the vessel's x, y and z axes in global terms. At zero
    // pitch, nose is ahead and top is up.
    const VECTOR3 right = crossp(top, nose);
    const MATRIX3 R = sim::physics::FromColumns(right, top, nose);
    const VECTOR3 motion = ahead * std::cos(at.slip) + right * std::sin(at.slip);
    std::ostringstream text;
    // Seventeen digits let each double be read back exactly.
    text.precision(17);
    const VECTOR3 pos = up * (earth::kRadius + at.height), vel = motion * at.speed,
                  arot = sim::physics::EulerAngles(R) * DEG;
    text << name << ":" << className << "\n  STATUS Orbiting Earth\n  RPOS " << pos.x << " "
         << pos.y << " " << pos.z << "\n  RVEL " << vel.x << " " << vel.y << " " << vel.z
         << "\n  AROT " << arot.x << " " << arot.y << " " << arot.z << "\n"
         << lines << "END\n";
    return text.str();
}

sim::Simulation& AddonFlight::Load(const std::string& scenarioText) {
    // The old simulation is destroyed before the new one starts, so two never exist at once.
    simulation_.reset();
    simulation_ = support::StartSimulation(support::BuiltTree(), {},
                                           [this](const std::string& w) { warnings.push_back(w); });
    simulation_->loadScenarioText(scenarioText, "addon test");
    return *simulation_;
}

sim::Simulation& AddonFlight::LoadFile(const std::string& relativePath) {
    simulation_.reset();
    simulation_ = support::StartSimulation(support::BuiltTree(), {},
                                           [this](const std::string& w) { warnings.push_back(w); });
    simulation_->loadScenario(support::BuiltTree() / relativePath);
    return *simulation_;
}

VESSEL& AddonFlight::Vessel(const std::string& name) {
    sim::HostVessel* v = Sim().findVessel(name);
    if (v == nullptr) throw std::runtime_error("no vessel " + name);
    return *v->iface;
}

VECTOR3 Nose(const VESSEL& v) {
    VECTOR3 nose;
    v.GlobalRot(_V(0, 0, 1), nose);
    return nose;
}

double AngleBetween(const VECTOR3& a, const VECTOR3& b) {
    // Clamping keeps rounding from pushing the dot product past ±1, where acos would return NaN.
    return std::acos(std::fmax(-1.0, std::fmin(1.0, dotp(unit(a), unit(b)))));
}

}  // namespace addontest
