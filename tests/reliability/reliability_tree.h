// The real host and modules under hostile input and faults, in a runtime tree of the test's own:
// the built modules, the shipped classes and preferences, and classes the test writes.
// Simulations on it (one at a time) load the control MFD and collect their warnings.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "arvex.h"
#include "runtime/error.h"
#include "support/built_tree.h"
#include "support/frames.h"
#include "support/names.h"
#include "support/scenario_text.h"
#include "support/tree_session.h"

namespace reliability {

namespace fs = std::filesystem;

using support::FlyingShip;
using support::kBoosterClass;
using support::kCoreClass;
using support::kFairingHalfClass;
using support::kFrame;
using support::kSatelliteClass;
using support::kStageClass;
using support::OrbitShip;
using support::PadShip;
using support::ReadFile;
using support::Scenario;

// The scenarios shipped in data/Scenarios.
inline std::vector<fs::path> ShippedScenarios() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(support::SourceTree() / "data" / "Scenarios"))
        if (entry.path().extension() == ".scn") files.push_back(entry.path());
    return files;
}

inline std::string LaunchScenario() {
    return ReadFile(support::SourceTree() / "data" / "Scenarios" / support::kLaunchScenario);
}

class ReliabilityTree : public ::testing::Test, public support::TreeSession {
  protected:
    ReliabilityTree()
        : TreeSession("reliability", support::kModules | support::kClasses | support::kPreferences,
                      {support::kMfdPlugin}) {}

    // The core vessel as a program linked against neither module sees it.
    Arvex& Core(const std::string& name) { return static_cast<Arvex&>(*Vessel(name).iface); }

    // The error that loading `text` gives; fails the test when it loads.
    std::string LoadError(const std::string& text, const std::string& source) {
        try {
            Sim().loadScenarioText(text, source);
        } catch (const sim::Error& e) {
            return e.what();
        }
        ADD_FAILURE() << "loaded without an error";
        return "";
    }
};

}  // namespace reliability
