// Thruster levels, groups and propellant flow as the current host computes them.
#include <gtest/gtest.h>

#include "runtime_fixture.h"

namespace runtime_test {
namespace {

// Fixture for the thruster tests: each test starts a simulation with one plain vessel "Engine".
// The vessel has one tank, one thruster fed from that tank, and a main group that holds only that
// thruster.
class ThrusterTest : public RuntimeTest {
  protected:
    void SetUp() override {
        sim::Simulation& s = Start();
        VESSELSTATUS vs{};
        v_ = s.createVessel("Engine", "Tests/Plain", vs).iface;
        // The burn test expects 90 kg after 10 s at 1 kg/s, so the tank starts full at its 100 kg
        // capacity.
        tank_ = v_->CreatePropellantResource(100.0);
        // 1000 N at an exhaust velocity of 1000 m/s: 1 kg/s at full level.
        th_ = v_->CreateThruster(_V(0, 0, -1), _V(0, 0, 2), 1000.0, tank_, 1000.0);
        // With one member, the main group's level is read as that thruster's level in the checks
        // below.
        v_->CreateThrusterGroup(&th_, 1, THGROUP_MAIN);
    }

    // Handles filled in by SetUp and used only within the test that follows it.
    VESSEL* v_ = nullptr;
    PROPELLANT_HANDLE tank_ = nullptr;
    THRUSTER_HANDLE th_ = nullptr;
};

// Each case starts from level 0 with one frame already passed. It then applies its calls and
// checks the level at once, and again after two more 0.01 s frames.
TEST_F(ThrusterTest, LevelSettersFollowTheCurrentHost) {
    struct Case {
        const char* name;
        void (*apply)(VESSEL*, THRUSTER_HANDLE);
        double before;  // effective level right after the call
        double after;   // effective level once the frame after the call has passed
    };
    const Case cases[] = {
        {"set above 1", [](VESSEL* v, THRUSTER_HANDLE t) { v->SetThrusterLevel(t, 1.5); }, 1.0,
         1.0},
        {"set below 0: no lower clamp before the step",
         [](VESSEL* v, THRUSTER_HANDLE t) { v->SetThrusterLevel(t, -0.5); }, -0.5, 0.0},
        {"increment clamped",
         [](VESSEL* v, THRUSTER_HANDLE t) {
             v->SetThrusterLevel(t, 0.8);
             // 0.8 + 0.5 = 1.3 is clamped to 1 straight away.
             v->IncThrusterLevel(t, 0.5);
         },
         1.0, 1.0},
        {"single step lasts one step",
         [](VESSEL* v, THRUSTER_HANDLE t) {
             v->SetThrusterLevel(t, 0.2);
             // The level reads 0.7 right after the call and falls back to the permanent 0.2 once
             // the next frame is over.
             v->SetThrusterLevel_SingleStep(t, 0.7);
         },
         0.7, 0.2},
        {"group level clamped",
         [](VESSEL* v, THRUSTER_HANDLE) { v->SetThrusterGroupLevel(THGROUP_MAIN, 2.0); }, 1.0, 1.0},
        {"group increment",
         [](VESSEL* v, THRUSTER_HANDLE) {
             v->SetThrusterGroupLevel(THGROUP_MAIN, 0.5);
             // 0.5 − 0.75 = −0.25 already reads 0 right after the call. The group path therefore
             // clamps below at once, unlike the single setter with −0.5.
             v->IncThrusterGroupLevel(THGROUP_MAIN, -0.75);
         },
         0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Returning to 0 and stepping one frame keeps a level or single-step value left by the
        // previous case from showing.
        v_->SetThrusterLevel(th_, 0.0);
        Sim().step(0.01);
        c.apply(v_, th_);
        EXPECT_DOUBLE_EQ(v_->GetThrusterLevel(th_), c.before);
        // The frame after the call still runs at permanent + single-step level; the next one shows
        // what remains.
        Sim().step(0.01);
        Sim().step(0.01);
        EXPECT_DOUBLE_EQ(v_->GetThrusterLevel(th_), c.after);
        // The group level has to match the lone thruster's level after the frames as well.
        EXPECT_DOUBLE_EQ(v_->GetThrusterGroupLevel(THGROUP_MAIN), c.after);
    }
}

// Full level for 10 s in 1 s steps burns 1 kg/s, so 100 kg drops to 90 kg. The vessel mass is
// expected to be 500 kg empty plus 90 kg.
TEST_F(ThrusterTest, PropellantBurnsAtTheVacuumRateAndAnEmptyTankStopsTheEngine) {
    v_->SetThrusterLevel(th_, 1.0);
    Sim().run(10.0, 1.0);
    EXPECT_NEAR(v_->GetPropellantMass(tank_), 90.0, 1e-9);
    EXPECT_NEAR(v_->GetPropellantFlowrate(tank_), 1.0, 1e-9);
    EXPECT_NEAR(v_->GetMass(), 500.0 + 90.0, 1e-9);

    // One frame with an empty tank drops the level to 0. Refuelling does not bring it back, and a
    // thruster at level 0 burns nothing, so the 50 kg stays.
    v_->SetPropellantMass(tank_, 0.0);
    Sim().step(kFrame);
    EXPECT_EQ(v_->GetThrusterLevel(th_), 0.0);
    v_->SetPropellantMass(tank_, 50.0);
    Sim().step(kFrame);
    EXPECT_EQ(v_->GetThrusterLevel(th_), 0.0);  // stays off after refuelling
    EXPECT_EQ(v_->GetPropellantMass(tank_), 50.0);
}

TEST_F(ThrusterTest, ThrustAndIspScaleWithAmbientPressure) {
    const THRUSTER_HANDLE vacuumOnly =
        v_->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 2000.0, tank_, 4000.0, 3000.0, 100000.0);
    EXPECT_DOUBLE_EQ(v_->GetThrusterMax(vacuumOnly, 0.0), 2000.0);
    EXPECT_DOUBLE_EQ(v_->GetThrusterMax(vacuumOnly, 100000.0), 2000.0 * 3000.0 / 4000.0);
    EXPECT_DOUBLE_EQ(v_->GetThrusterIsp(vacuumOnly, 100000.0), 3000.0);
    EXPECT_DOUBLE_EQ(v_->GetThrusterMax(th_, 100000.0),
                     1000.0);  // no reference Isp: no pressure dependence
    VECTOR3 dir{};
    // th_ was created with direction (0, 0, 2); it reads back with z = 1.
    v_->GetThrusterDir(th_, dir);
    EXPECT_DOUBLE_EQ(dir.z, 1.0);  // normalised on creation
}

TEST_F(ThrusterTest, DeletingTheTankUnlinksItsThrusters) {
    // A second tank of capacity 10 holding 5. The first tank created stays the default until it is
    // switched, after which the fuel mass reads the second tank's 5.
    const PROPELLANT_HANDLE second = v_->CreatePropellantResource(10.0, 5.0);
    EXPECT_EQ(v_->GetDefaultPropellantResource(), tank_);
    v_->SetDefaultPropellantResource(second);
    EXPECT_DOUBLE_EQ(v_->GetFuelMass(), 5.0);
    PROPELLANT_HANDLE doomed = tank_;
    // The handle is passed by reference and comes back null. The thruster fed from the deleted
    // tank is left without a resource, and the remaining tank moves to index 0.
    v_->DelPropellantResource(doomed);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(v_->GetThrusterResource(th_), nullptr);
    EXPECT_EQ(v_->GetPropellantHandleByIndex(0), second);
}

TEST_F(ThrusterTest, StatusFlagsSetFuelAndEngineGroupsAtCreation) {
    VESSELSTATUS vs{};
    vs.flag[0] = 3;
    vs.fuel = 0.25;
    vs.eng_main = 0.6;
    // With flag[0] = 3, fuel 0.25 is expected as 25 kg in the first tank, and eng_main 0.6 as the
    // first thruster's permanent level.
    sim::HostVessel& probe = Sim().createVessel("P", kProbeClass, vs);
    EXPECT_DOUBLE_EQ(probe.tanks.at(0)->mass, 25.0);
    EXPECT_DOUBLE_EQ(probe.thrusters.at(0)->permanentLevel, 0.6);
}

}  // namespace
}  // namespace runtime_test
