// The vessel modules loaded from the build, in a runtime tree of the test's own: the built
// modules, the shipped classes and test classes written by the test. The upper stage reads the
// preferences from the tree, which holds them only where a test writes them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/frames.h"
#include "support/names.h"
#include "support/near.h"
#include "support/scenario_text.h"
#include "support/tree_session.h"

namespace vesseltest {

using support::kBoosterClass;
using support::kExactFrame;
using support::kFairingHalfClass;
using support::Near;
using support::ShipBlock;

class VesselTree : public ::testing::Test, public support::TreeSession {
  protected:
    VesselTree() : TreeSession("vessels") {}

    // A test class Config/VesselTest/<name>.cfg of the module with the given items.
    std::string Class(const std::string& name, const std::string& module,
                      const std::string& items = "") {
        return WriteClass("VesselTest", name, support::ModuleItem(module) + items);
    }

    // Loads the vessel blocks into the simulation, at the host's start date.
    void LoadShips(const std::string& blocks) {
        Sim().loadScenarioText(support::Scenario(blocks, "", support::kJ2000), "vessel test");
    }

    // The values of the lines `key` in the vessel's block of the saved scenario (none if absent).
    std::vector<std::string> SavedValues(const std::string& vessel, const std::string& key) {
        std::vector<std::string> values;
        for (const std::string& line : support::SavedBlock(Sim().saveScenarioText(), vessel)) {
            if (line.rfind("  " + key + " ", 0) == 0) values.push_back(line.substr(key.size() + 3));
        }
        return values;
    }

    static std::vector<std::string> MeshNames(const sim::HostVessel& vessel) {
        std::vector<std::string> names;
        for (const sim::MeshSlot& slot : vessel.meshes) names.push_back(slot.used ? slot.name : "");
        return names;
    }
};

}  // namespace vesseltest
