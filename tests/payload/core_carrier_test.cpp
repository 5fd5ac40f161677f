// The Arvex core stage as the carrier: its class set-up, its own mass changes and its release
// key work through the payload library.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "arvex.h"
#include "support/frames.h"
#include "support/names.h"
#include "support/scenario_text.h"
#include "support/tree_session.h"

namespace {

using testing::HasSubstr;

constexpr double kSatelliteMass = 3200.0;         // [kg]
const VECTOR3 kSatelliteOffset = {{0, 0, 27.8}};  // mode 2 attachment point plus its ring [m]
constexpr double kDetachSpeed = 1.0;              // mode 2 [m/s]
constexpr double kFrame = support::kExactFrame;

class CoreCarrier : public testing::Test, public support::TreeSession {
  protected:
    // The core (mode 2, fairing 1), fuelled on the pad, with one satellite aboard.
    CoreCarrier()
        : TreeSession("payload-core",
                      support::kModules | support::kClasses | support::kPreferences) {
        const std::string payload =
            std::string("  PAYLOAD ") + support::kSatelliteClass + " Comsat\n";
        load("  Fairing 1 1\n");
        ownMass = core().emptyMass;
        load(payload + "  Fairing 1 1\n");
    }

    void load(const std::string& lines) {
        Load(support::Scenario(support::PadShip("Arvex1", support::kCoreClass, 0, lines), "Arvex1"),
             "core carrier test");
    }

    sim::HostVessel& core() { return Vessel("Arvex1"); }
    sim::HostVessel& satellite() { return Vessel("Comsat"); }
    Arvex& arvex() { return *static_cast<Arvex*>(core().iface); }

    double ownMass = 0.0;  // the core's empty mass without the satellite [kg]
};

TEST_F(CoreCarrier, CountsTheSatelliteInItsMassThroughTheFairingJettison) {
    // Attached as the scenario loads, before the first frame.
    EXPECT_EQ(PayloadManager::GetPayloadsNumber(&arvex()), 1);
    EXPECT_DOUBLE_EQ(arvex().GetPayloadMass(), kSatelliteMass);
    EXPECT_DOUBLE_EQ(core().emptyMass, ownMass + kSatelliteMass);

    Sim().step(kFrame);
    Sim().step(kFrame);
    const VECTOR3 offset = satellite().body.r_N - core().body.r_N;
    EXPECT_NEAR(length(offset - mul(core().body.R, kSatelliteOffset)), 0.0, 1e-6);

    const double fairingMass = arvex().fairingMass;
    ASSERT_GT(fairingMass, 0.0);
    arvex().JettisonFairing();
    EXPECT_DOUBLE_EQ(core().emptyMass, ownMass - fairingMass + kSatelliteMass);
    EXPECT_DOUBLE_EQ(arvex().GetPayloadMass(), kSatelliteMass);
}

TEST_F(CoreCarrier, SavesThePayloadBetweenTheDefaultAndItsOwnLines) {
    Sim().step(kFrame);
    const std::string saved = Sim().saveScenarioText();
    const auto payload = saved.find("  PAYLOAD Arvex/Payloads/Arvex-Satellite Comsat\n");
    ASSERT_NE(payload, std::string::npos) << saved;
    EXPECT_LT(saved.find("  HEADING"), payload);
    EXPECT_GT(saved.find("  FC_Config"), payload);
}

TEST_F(CoreCarrier, ControlJReleasesTheSatelliteAlongTheNose) {
    Sim().step(kFrame);
    Sim().pressKey(OAPI_KEY_J, {OAPI_KEY_LCONTROL});

    EXPECT_EQ(PayloadManager::GetPayloadsNumber(&arvex()), 0);
    EXPECT_EQ(satellite().attachedTo(), nullptr);
    EXPECT_DOUBLE_EQ(core().emptyMass, ownMass);
    EXPECT_EQ(Sim().focus(), &core());
    const VECTOR3 relative = satellite().body.v_N - core().body.v_N;
    EXPECT_NEAR(length(relative - mul(core().body.R, _V(0, 0, kDetachSpeed))), 0.0, 1e-6);
}

}  // namespace
