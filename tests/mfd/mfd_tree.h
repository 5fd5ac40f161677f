// The control MFD loaded as a plug-in from the build, in a runtime tree of the test's own: the
// built modules, the shipped classes and preferences, and test classes written by the test; the
// left MFD worked as a pilot would.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "arvex.h"
#include "support/built_tree.h"
#include "support/mfd_pilot.h"
#include "support/names.h"
#include "support/scenario_text.h"
#include "support/tree_session.h"

namespace mfdtest {

namespace fs = std::filesystem;

using namespace support;  // the pilot's actions, the buttons and the shipped classes

// Layout units of the default 256 x 256 display [pixels].
inline constexpr int kU = 256 / 22;
inline constexpr int kV = 256 / 20;
inline int Col(double units) {
    return static_cast<int>(units * kU);
}

// Text colours, 0xBBGGRR.
inline constexpr DWORD kGreen = 0x00FF00;
inline constexpr DWORD kBlue = 0xFF0000;
inline constexpr DWORD kRed = 0x0000FF;
inline constexpr DWORD kWhite = 0xFFFFFF;

inline const std::vector<std::string> kFlightDataLabels = {
    "PLD", "", "APA", "HDG", "GDM", "LCH", "", "FIR", "", "", "", "SEL"};
inline const std::vector<std::string> kSelectionLabels = {">>", ">>", ">>", ">>", ">>", "ENT",
                                                          "<<", "<<", "<<", "<<", "<<", "RTN"};

class MfdTree : public ::testing::Test, public TreeSession {
  protected:
    MfdTree() : TreeSession("mfd", kModules | kClasses | kPreferences, {kMfdPlugin}) {}

    // A new simulation holding the vessel blocks.
    void LoadShips(const std::string& ships) { Load(Scenario(ships), "mfd-test.scn"); }

    // The core vessel as this program, linked against neither module, sees it.
    Arvex& Core(const std::string& name) { return static_cast<Arvex&>(*Vessel(name).iface); }

    void Open(const std::string& vessel, int mfd = MFD_LEFT) { support::Open(Vessel(vessel), mfd); }
};

}  // namespace mfdtest
