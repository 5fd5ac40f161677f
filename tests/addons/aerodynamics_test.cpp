// Control surfaces and the legacy aerodynamic model, flown: a glider's elevator, moved by the
// pilot's key or by the module, pitches it up; a wingless body's lift is its lift function's.
#include <cmath>

#include "addon_fixture.h"
#include "support/scenario_text.h"

namespace addontest {
namespace {

constexpr const char* kGlider = "AddonTest\\Glider";
constexpr const char* kLiftBody = "AddonTest\\LiftBody";

double PitchRate(VESSEL& v) {
    VECTOR3 w;
    v.GetAngularVel(w);
    return w.x;  // positive: nose up
}

struct ElevatorCase {
    const char* how;
    void (*pull)(sim::Simulation&);  // pulls the focus glider's elevator up
};

const ElevatorCase kElevatorCases[] = {
    {"the pilot holds the pitch-up key",
     [](sim::Simulation& s) { s.holdKey(OAPI_KEY_NUMPAD2, true); }},
    {"the module sets the level", [](sim::Simulation& s) { s.pressKey(OAPI_KEY_E); }},
};

class GliderElevator : public AddonFlight, public ::testing::WithParamInterface<ElevatorCase> {};

// Two identical gliders start at the same place, and only the focus one is pulled. Subtracting the
// twin's rate and pitch leaves just the elevator's effect.
TEST_P(GliderElevator, PitchesTheGliderUpWhereItsTwinFliesOn) {
    // The gliders start 1500 m up, moving at 45 m/s along the horizon, level.
    const PolePlace level{1500.0, 45.0, 0.0};
    Load(support::Scenario(PoleShip("Pulled", kGlider, level) + PoleShip("Twin", kGlider, level),
                           "Pulled"));
    VESSEL& pulled = Vessel("Pulled");
    VESSEL& twin = Vessel("Twin");
    GetParam().pull(Sim());
    Sim().run(1.5, kFrame);
    // Level -1 is a full pull-up. The animation below maps level L to (L + 1) / 2, which gives 0
    // here and 0.5 for the twin.
    EXPECT_NEAR(pulled.GetControlSurfaceLevel(AIRCTRL_ELEVATOR), -1.0, 1e-9);  // trailing edge up
    EXPECT_EQ(twin.GetControlSurfaceLevel(AIRCTRL_ELEVATOR), 0.0);
    // The elevator's animation follows its level: 0.5 is neutral, 0 fully up.
    EXPECT_NEAR(pulled.GetAnimation(0), 0.0, 1e-9);
    EXPECT_NEAR(twin.GetAnimation(0), 0.5, 1e-9);
    const double rate = PitchRate(pulled) - PitchRate(twin);  // [rad/s]
    // The pulled glider must pitch more than 0.1 rad/s (about 5.7°/s) faster than its twin after
    // 1.5 s.
    EXPECT_GT(rate, 0.1) << GetParam().how;
    EXPECT_GT(pulled.GetPitch() - twin.GetPitch(), 5.0 * RAD);
    RecordProperty("pitch_rate_over_twin_deg_s", std::to_string(rate * DEG));
}

INSTANTIATE_TEST_SUITE_P(Addons, GliderElevator, ::testing::ValuesIn(kElevatorCases));

TEST_F(AddonFlight, PilotKeysDeflectTheSurfacesOfTheirAxes) {
    Load(support::Scenario(PoleShip("Glider1", kGlider, {1500.0, 45.0, 0.0}), "Glider1"));
    VESSEL& glider = Vessel("Glider1");
    // Each key is held for 1 s, then released for 1 s. The surface level and the manual group
    // level must both follow the key and return to 0, so the next key starts clean.
    const struct {
        DWORD key;
        AIRCTRL_TYPE surface;
        double level;
        THGROUP_TYPE group;
    } keys[] = {{OAPI_KEY_NUMPAD8, AIRCTRL_ELEVATOR, 1.0, THGROUP_ATT_PITCHDOWN},
                {OAPI_KEY_NUMPAD4, AIRCTRL_AILERON, 1.0, THGROUP_ATT_BANKLEFT},
                {OAPI_KEY_NUMPAD6, AIRCTRL_AILERON, -1.0, THGROUP_ATT_BANKRIGHT},
                {OAPI_KEY_NUMPAD3, AIRCTRL_RUDDER, -1.0, THGROUP_ATT_YAWRIGHT}};
    for (const auto& k : keys) {
        Sim().holdKey(k.key, true);
        Sim().run(1.0, kFrame);
        EXPECT_NEAR(glider.GetControlSurfaceLevel(k.surface), k.level, 1e-9) << k.key;
        EXPECT_EQ(glider.GetManualControlLevel(k.group), 1.0) << k.key;
        Sim().holdKey(k.key, false);
        Sim().run(1.0, kFrame);
        EXPECT_NEAR(glider.GetControlSurfaceLevel(k.surface), 0.0, 1e-9) << k.key;
        EXPECT_EQ(glider.GetManualControlLevel(k.group), 0.0) << k.key;
    }
}

// The lift body's own function, as its module defines it.
double LiftCoeff(double aoa) {
    // This matches the module's function for angles within ±90°, where its clamp leaves the angle
    // unchanged. For example, 6° gives 0.1 + 1.2 sin 12° ≈ 0.350.
    return 0.1 + 1.2 * std::sin(2.0 * aoa);
}

TEST_F(AddonFlight, LegacyModelLiftIsTheLiftFunctionOnTheWingSection) {
    const double angles[] = {-10.0, 0.0, 6.0, 15.0};  // [deg]
    std::string ships;
    for (int i = 0; i < 4; ++i)
        ships += PoleShip("Body" + std::to_string(i), kLiftBody, {3000.0, 120.0, angles[i] * RAD});
    Load(support::Scenario(ships));
    // The angle and dynamic pressure are read before the step whose lift is then compared.
    double aoa[4], q[4];
    for (int i = 0; i < 4; ++i) {
        VESSEL& body = Vessel("Body" + std::to_string(i));
        aoa[i] = body.GetAOA();
        q[i] = body.GetDynPressure();
        EXPECT_NEAR(aoa[i], angles[i] * RAD, 1e-6);
    }
    Sim().step(kFrame);
    // This matches the 40 m² y cross section that LiftBody sets.
    const double wing_section = 40.0;  // the body's y cross section [m²]
    for (int i = 0; i < 4; ++i) {
        const double expected = LiftCoeff(aoa[i]) * q[i] * wing_section;  // [N]
        // The 1e-6 N floor keeps the bound above zero if the expected lift is near zero.
        EXPECT_NEAR(Vessel("Body" + std::to_string(i)).GetLift(), expected,
                    1e-9 * std::fabs(expected) + 1e-6)
            << angles[i] << " deg";
    }
}

}  // namespace
}  // namespace addontest
