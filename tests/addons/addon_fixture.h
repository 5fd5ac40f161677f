// Add-on vessels flown on the built runtime tree, where arvex_add_vessel_module placed their
// modules and files (classes "AddonTest\..."), from scenarios: the shipped ones, and ones placed
// over the north pole, where the air stands still and "up" is one fixed direction.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/simulation.h"

namespace addontest {

inline constexpr double kFrame = 0.02;  // [s]

// Where a vessel starts over the north pole: height of its centre of gravity over the ground,
// speed along the horizon, and the nose's angle above that direction (turned about its x axis).
struct PolePlace {
    double height = 0.0;  // [m]
    double speed = 0.0;   // [m/s]
    double pitch = 0.0;   // [rad]
    double slip = 0.0;    // the direction of motion turned towards the vessel's right [rad]
};

// A vessel block at that place: belly towards the ground, level, then `lines`.
std::string PoleShip(const std::string& name, const std::string& className, const PolePlace& at,
                     const std::string& lines = "");

// The horizontal direction the pole ships face at zero pitch, and "up" there (global axes).
VECTOR3 PoleForward();
VECTOR3 PoleUp();

class AddonFlight : public ::testing::Test {
  protected:
    sim::Simulation& Load(const std::string& scenarioText);
    sim::Simulation& LoadFile(const std::string& relativePath);  // below the runtime tree
    sim::Simulation& Sim() { return *simulation_; }
    VESSEL& Vessel(const std::string& name);
    // Runs frames until `done` holds or `limit` seconds have passed; returns the time taken.
    template <typename Done>
    double RunUntil(Done done, double limit) {
        const double start = Sim().time();
        while (!done() && Sim().time() - start < limit) Sim().step(kFrame);
        return Sim().time() - start;
    }

    std::vector<std::string> warnings;

  private:
    std::unique_ptr<sim::Simulation> simulation_;
};

// The nose direction of the vessel, global axes.
VECTOR3 Nose(const VESSEL& v);
// Angle between two directions [rad].
double AngleBetween(const VECTOR3& a, const VECTOR3& b);

}  // namespace addontest
