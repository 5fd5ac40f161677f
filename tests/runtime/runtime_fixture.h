// The runtime's tests: a tree of their own with the built modules (the probe modules among them)
// and the shipped classes, class configurations written into it for the probe module, and
// simulations that collect their warnings.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/frames.h"
#include "support/module_export.h"
#include "support/tree_session.h"

namespace runtime_test {

namespace fs = std::filesystem;

using support::kFrame;

// "name:class" blocks wrapped into a scenario; the line numbers the tests expect in errors count
// from this layout.
inline std::string scenarioWithShips(const std::string& ships) {
    return "BEGIN_ENVIRONMENT\n  System Sol\n  Date MJD 60000.5\nEND_ENVIRONMENT\n\nBEGIN_SHIPS\n" +
           ships + "END_SHIPS\n";
}

class RuntimeTest : public ::testing::Test, public support::TreeSession {
  protected:
    static constexpr const char* kProbeClass = "Tests/Probe";

    RuntimeTest() : TreeSession("runtime") {
        WriteClass("Tests", "Probe",
                   "; probe vessels of the runtime tests\nModule = Tests\\RuntimeProbe\n"
                   "ProbeMass = 250\n");
        WriteClass("Tests", "Ghost", "Module = Tests\\NoSuchModule\nMass = 1234\nSize = 3\n");
        WriteClass("Tests", "Hollow", "Module = Tests\\RuntimeNoInit\n");
        WriteClass("Tests", "Plain", "; a vessel defined by its configuration only\nMass = 500\n");
    }

    // The probe module's record of callbacks ("<callback> <vessel>"); the module must be loaded.
    static std::vector<std::string>& Events() {
        using EventsFn = std::vector<std::string>* (*)();
        return *support::ModuleExport<EventsFn>("RuntimeProbe", "ProbeEvents")();
    }
};

}  // namespace runtime_test
