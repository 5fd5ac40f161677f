// The shipped launch scenario flown by the real modules: the core vessel on its pad, the
// control MFD loaded as a plug-in.
#include <gtest/gtest.h>

#include "runtime_fixture.h"
#include "support/names.h"
#include "support/places.h"

namespace runtime_test {
namespace {

const double kPadLongitude = support::kPadLongitude * RAD;  // [rad]
const double kPadLatitude = support::kPadLatitude * RAD;    // [rad]

// The whole shipped tree: its settings load the control MFD.
class LaunchScenario : public ::testing::Test, public support::TreeSession {
  protected:
    LaunchScenario()
        : TreeSession("runtime-launch", support::kModules | support::kClasses |
                                            support::kPreferences | support::kScenarios |
                                            support::kSettings) {
        Sim().loadScenario(support::kLaunchScenario);
    }
};

TEST_F(LaunchScenario, TheCoreVesselStandsFuelledOnItsPad) {
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    ASSERT_NE(Sim().findVessel("Arvex1"), nullptr);
    const sim::HostVessel& core = *Sim().findVessel("Arvex1");
    EXPECT_EQ(core.className, support::kCoreClass);
    ASSERT_NE(core.module, nullptr);
    EXPECT_EQ(Sim().focus(), &core);
    EXPECT_TRUE(core.body.landed);
    EXPECT_NEAR(core.body.surface.longitude, kPadLongitude, 1e-9);
    EXPECT_NEAR(core.body.surface.latitude, kPadLatitude, 1e-9);
    ASSERT_EQ(core.tanks.size(), 2u);
    for (const auto& tank : core.tanks) EXPECT_EQ(tank->mass, tank->maxMass);
    EXPECT_NE(GetModuleHandleA("Arvex_MFD"), nullptr);  // the plug-in list of Orbiter.cfg
    EXPECT_NE(GetProcAddress(GetModuleHandleA("Modules\\Arvex\\Arvex-Core.dll"), "ovcInit"),
              nullptr);
}

TEST_F(LaunchScenario, WithEnginesOffItStaysAndSavesAsItWasRead) {
    const std::string before = Sim().saveScenarioText();
    Sim().run(1.0, kFrame);
    const sim::HostVessel& core = *Sim().findVessel("Arvex1");
    EXPECT_TRUE(core.body.landed);
    EXPECT_NEAR(core.body.surface.longitude, kPadLongitude, 1e-9);
    for (const char* line :
         {"Arvex1:Arvex/Arvex-Core\n", "  STATUS Landed Earth\n", "  POS -80.6041000 28.6084000\n",
          "  HEADING 90.00\n", "  PRPLEVEL 0:1.000000 1:1.000000\n"}) {
        EXPECT_NE(before.find(line), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace runtime_test
