// The host's MFD service alone, for modes and input boxes the test defines itself: a tree of the
// test's own holding one vessel class driven by its configuration only, and no plug-in.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/tree_session.h"

namespace mfdtest {

class HostTree : public ::testing::Test, public support::TreeSession {
  protected:
    HostTree() : TreeSession("mfd-host", 0) {
        Write("Config/Probe.cfg", "; no module\nSize = 5\n");
    }

    // A vessel of the configuration-only class in the low orbit.
    sim::HostVessel& Ship(const std::string& name) { return Create(name, "Probe", LowOrbit()); }
};

}  // namespace mfdtest
