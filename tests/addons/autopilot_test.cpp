// The host's attitude autopilots and the pilot's attitude keys, firing an add-on craft's own
// thruster groups: kill rotation from a tumble (the shipped scenario), the direction holds
// during a burn, and the attitude mode switched by its key.
#include <algorithm>
#include <cmath>

#include "addon_fixture.h"
#include "support/scenario_text.h"

namespace addontest {
namespace {

constexpr const char* kCraft = "AddonTest\\RcsCraft";

double Spin(VESSEL& v) {
    VECTOR3 w;
    v.GetAngularVel(w);
    return length(w);
}

TEST_F(AddonFlight, KillRotationStopsATumbleWithTheCraftsOwnThrusters) {
    LoadFile("Scenarios/AddonTest/Spinning craft.scn");
    VESSEL& craft = Vessel("Craft1");
    const double spin = Spin(craft), fuel = craft.GetFuelMass();
    EXPECT_NEAR(spin, std::sqrt(0.01 + 0.04 + 0.0225), 1e-5);  // the scenario's VROT [rad/s]
    Sim().pressKey(OAPI_KEY_NUMPAD5);
    EXPECT_TRUE(craft.GetNavmodeState(NAVMODE_KILLROT));
    const double taken = RunUntil([&] { return !craft.GetNavmodeState(NAVMODE_KILLROT); }, 60.0);
    EXPECT_LT(taken, 20.0);
    EXPECT_LT(Spin(craft), 5e-4);
    EXPECT_LT(craft.GetFuelMass(), fuel);  // its own thrusters did it
    // The module saw the autopilot through the host and keeps that in its own line.
    EXPECT_NE(Sim().saveScenarioText().find("TAG stopping"), std::string::npos);
    RecordProperty("kill_rotation_seconds", std::to_string(taken));
    RecordProperty("kill_rotation_fuel_kg", std::to_string(fuel - craft.GetFuelMass()));
}

// A direction an autopilot holds, global axes, for a craft at r with velocity v.
using Direction = VECTOR3 (*)(const VECTOR3& r, const VECTOR3& v);

struct HoldCase {
    DWORD key;
    int mode;
    Direction direction;
};

// The orbit's angular momentum points north for an orbit flown eastwards (the frame is
// left-handed, so the component cross product points the other way).
const HoldCase kHolds[] = {
    {OAPI_KEY_LBRACKET, NAVMODE_PROGRADE, [](const VECTOR3&, const VECTOR3& v) { return v; }},
    {OAPI_KEY_RBRACKET, NAVMODE_RETROGRADE, [](const VECTOR3&, const VECTOR3& v) { return -v; }},
    {OAPI_KEY_SEMICOLON, NAVMODE_NORMAL,
     [](const VECTOR3& r, const VECTOR3& v) { return -crossp(r, v); }},
    {OAPI_KEY_APOSTROPHE, NAVMODE_ANTINORMAL,
     [](const VECTOR3& r, const VECTOR3& v) { return crossp(r, v); }},
};

class DirectionHold : public AddonFlight, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(DirectionHold, KeepsTheNoseOnItsDirectionDuringABurn) {
    // Nose 30 degrees off the velocity, turned about the craft's y axis.
    Load(support::Scenario(support::OrbitShip("Craft1", kCraft, "  AROT 0 30 0\n  PRPLEVEL 0:1\n"),
                           "Craft1"));
    VESSEL& craft = Vessel("Craft1");
    Sim().pressKey(GetParam().key);
    ASSERT_TRUE(craft.GetNavmodeState(GetParam().mode));
    // The main throttle goes up while its key is held.
    Sim().holdKey(OAPI_KEY_ADD, true);
    Sim().run(5.0, kFrame);
    Sim().holdKey(OAPI_KEY_ADD, false);
    EXPECT_NEAR(craft.GetThrusterGroupLevel(THGROUP_MAIN), 1.0, 1e-9);
    auto offDirection = [&] {
        VECTOR3 r, v;
        craft.GetGlobalPos(r);
        craft.GetGlobalVel(v);
        return AngleBetween(Nose(craft), GetParam().direction(r, v));
    };
    Sim().run(25.0, kFrame);
    const double settled = offDirection();
    double worst = 0.0;
    for (int i = 0; i < 30; ++i) {
        Sim().run(1.0, kFrame);
        worst = std::fmax(worst, offDirection());
    }
    EXPECT_LT(settled, 1.0 * RAD);
    EXPECT_LT(worst, 1.0 * RAD);
    EXPECT_TRUE(craft.GetNavmodeState(GetParam().mode));
    RecordProperty("off_direction_after_30s_deg", std::to_string(settled * DEG));
}

INSTANTIATE_TEST_SUITE_P(Addons, DirectionHold, ::testing::ValuesIn(kHolds));

TEST_F(AddonFlight, ThrottleKeysMoveTheEngineLevers) {
    Load(support::Scenario(support::OrbitShip("Craft1", kCraft, "  PRPLEVEL 0:1\n"), "Craft1"));
    VESSEL& craft = Vessel("Craft1");
    const struct {
        DWORD key;
        double seconds;
        double main, retro, hover;  // levels after it
    } steps[] = {
        {OAPI_KEY_ADD, 2.0, 0.4, 0.0, 0.0},     {OAPI_KEY_SUBTRACT, 3.0, 0.0, 0.2, 0.0},
        {OAPI_KEY_ADD, 1.0, 0.0, 0.0, 0.0},     {OAPI_KEY_NUMPAD0, 2.5, 0.0, 0.0, 0.5},
        {OAPI_KEY_DECIMAL, 1.0, 0.0, 0.0, 0.3}, {OAPI_KEY_ADD, 10.0, 1.0, 0.0, 0.3},
    };
    for (const auto& s : steps) {
        Sim().holdKey(s.key, true);
        Sim().run(s.seconds, kFrame);
        Sim().holdKey(s.key, false);
        EXPECT_NEAR(craft.GetThrusterGroupLevel(THGROUP_MAIN), s.main, 1e-9) << s.key;
        EXPECT_NEAR(craft.GetThrusterGroupLevel(THGROUP_RETRO), s.retro, 1e-9) << s.key;
        EXPECT_NEAR(craft.GetThrusterGroupLevel(THGROUP_HOVER), s.hover, 1e-9) << s.key;
    }
    Sim().pressKey(OAPI_KEY_MULTIPLY);
    EXPECT_EQ(craft.GetThrusterGroupLevel(THGROUP_MAIN), 0.0);
    EXPECT_NEAR(craft.GetThrusterGroupLevel(THGROUP_HOVER), 0.3, 1e-9);
}

TEST_F(AddonFlight, OneAttitudeHoldAtATimeAndTheModuleIsTold) {
    Load(support::Scenario(support::OrbitShip("Craft1", kCraft), "Craft1"));
    VESSEL& craft = Vessel("Craft1");
    EXPECT_TRUE(craft.ActivateNavmode(NAVMODE_PROGRADE));
    EXPECT_FALSE(craft.ActivateNavmode(NAVMODE_PROGRADE));  // no change
    EXPECT_TRUE(craft.ActivateNavmode(NAVMODE_HOLDALT));
    EXPECT_TRUE(craft.ToggleNavmode(NAVMODE_RETROGRADE));
    EXPECT_FALSE(craft.GetNavmodeState(NAVMODE_PROGRADE));
    EXPECT_TRUE(craft.GetNavmodeState(NAVMODE_RETROGRADE));
    EXPECT_TRUE(craft.GetNavmodeState(NAVMODE_HOLDALT));
    EXPECT_FALSE(craft.ActivateNavmode(0));
    EXPECT_FALSE(craft.ActivateNavmode(8));
}

TEST_F(AddonFlight, TheAttitudeModeKeyTurnsTheKeysToTranslation) {
    Load(support::Scenario(support::OrbitShip("Craft1", kCraft, "  PRPLEVEL 0:1\n"), "Craft1"));
    VESSEL& craft = Vessel("Craft1");
    ASSERT_EQ(craft.GetAttitudeMode(), RCS_ROT);
    Sim().pressKey(OAPI_KEY_DIVIDE);
    ASSERT_EQ(craft.GetAttitudeMode(), RCS_LIN);
    Sim().holdKey(OAPI_KEY_NUMPAD6, true);  // forward in translation mode
    Sim().step(kFrame);
    EXPECT_EQ(craft.GetManualControlLevel(THGROUP_ATT_FORWARD), 1.0);
    EXPECT_EQ(craft.GetManualControlLevel(THGROUP_ATT_BANKRIGHT, MANCTRL_ROTMODE), 1.0);
    EXPECT_EQ(craft.GetManualControlLevel(THGROUP_ATT_BANKRIGHT), 0.0);
    EXPECT_EQ(craft.GetThrusterGroupLevel(THGROUP_ATT_FORWARD), 1.0);
    EXPECT_EQ(craft.GetThrusterGroupLevel(THGROUP_ATT_BANKRIGHT), 0.0);
    Sim().holdKey(OAPI_KEY_NUMPAD6, false);
    // The mode is saved when it is not the default rotation, and read back.
    const std::string saved = Sim().saveScenarioText();
    const auto block = support::SavedBlock(saved, "Craft1");
    EXPECT_NE(std::find(block.begin(), block.end(), "  RCSMODE 2"), block.end());
    Load(saved);
    VESSEL& reloaded = Vessel("Craft1");
    EXPECT_EQ(reloaded.GetAttitudeMode(), RCS_LIN);
    Sim().pressKey(OAPI_KEY_DIVIDE, {OAPI_KEY_LCONTROL});
    EXPECT_EQ(reloaded.GetAttitudeMode(), RCS_NONE);
    EXPECT_FALSE(reloaded.SetAttitudeMode(7));
    EXPECT_TRUE(reloaded.SetAttitudeMode(RCS_ROT));
}

}  // namespace
}  // namespace addontest
