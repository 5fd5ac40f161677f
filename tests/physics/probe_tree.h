// Vessels flown by the host's physics, in a runtime tree of the test's own: the built modules,
// the shipped classes, scenarios and preferences, and the probe vessel class.
#pragma once

#include <gtest/gtest.h>

#include "probe_log.h"
#include "support/frames.h"
#include "support/module_export.h"
#include "support/tree_session.h"

namespace physicstest {

using support::kFrame;

inline constexpr const char* kProbeModule = "PhysicsTest\\Probe";
inline constexpr const char* kProbeClass = "PhysicsTest\\Probe";

class ProbeTree : public ::testing::Test, public support::TreeSession {
  protected:
    ProbeTree()
        : TreeSession("physics", support::kModules | support::kClasses | support::kScenarios |
                                     support::kPreferences) {
        WriteClass("PhysicsTest", "Probe", support::ModuleItem(kProbeModule));
    }

    // What the probe module recorded of the vessel; the module must be loaded.
    static ProbeLog& Log(sim::HostVessel& probe) {
        return *support::ModuleExport<ProbeLogOfFn>(kProbeModule, "ProbeLogOf")(probe.iface);
    }
};

}  // namespace physicstest
