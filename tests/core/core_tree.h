// Core vessels loaded from the built module, in a runtime tree of the test's own: the built
// modules and the shipped classes (among them the boosters and fairing halves the core creates),
// test classes of the core vessel, and the preferences file a test writes as it needs it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "arvex.h"
#include "support/frames.h"
#include "support/names.h"
#include "support/near.h"
#include "support/tree_session.h"

namespace coretest {

using support::kExactFrame;
using support::kFrame;
using support::Near;

class CoreTree : public ::testing::Test, public support::TreeSession {
  protected:
    CoreTree() : TreeSession("core") {}

    // A class of the core vessel, Config/CoreTest/<name>.cfg, with the given items.
    std::string CoreClass(const std::string& name, const std::string& items = "") {
        return WriteClass("CoreTest", name, support::ModuleItem(support::kCoreModule) + items);
    }

    using TreeSession::Create;
    // A vessel in the low orbit.
    sim::HostVessel& Create(const std::string& name, const std::string& className) {
        return Create(name, className, LowOrbit());
    }

    static Arvex& Core(sim::HostVessel& vessel) { return static_cast<Arvex&>(*vessel.iface); }
};

}  // namespace coretest
