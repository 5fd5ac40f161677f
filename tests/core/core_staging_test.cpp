// Staging of a core vessel loaded from the built module: boosters set up and separated into
// booster vessels, the fairing fitted from the preferences file and jettisoned as two spent-part
// vessels, and the names of the vessels created.
#include <cmath>

#include "core_tree.h"
#include "support/preferences.h"
#include "support/scenario_text.h"

namespace coretest {
namespace {

// Each test starts with the two-fairing preferences file written into the tree. Fairing types 1
// and 2 read their mesh and mass from it, while type 3 has no section there.
class CoreStaging : public CoreTree {
  protected:
    CoreStaging() { Write("Arvex_Prefs.ini", support::kTwoFairingPrefs); }

    // The vessel's state relative to the core's, as the host reports it.
    static VESSELSTATUS Status(const sim::HostVessel& vessel) {
        VESSELSTATUS vs;
        vessel.iface->GetStatus(vs);
        return vs;
    }

    static MATRIX3 Rotation(const sim::HostVessel& vessel) {
        MATRIX3 r;
        vessel.iface->GetRotationMatrix(r);
        return r;
    }

    // The axes of a vessel turned by angle [deg] about its z axis, seen from an unturned one.
    static ::testing::AssertionResult TurnedBy(const MATRIX3& r, double angle) {
        // This builds a rotation about z by the given angle. For 90 degrees c is 0 to rounding and
        // s is 1, so expected is (0,1,0, -1,0,0, 0,0,1). Every entry must match within 1e-12, and
        // the first entry that does not is reported.
        const double c = std::cos(angle * RAD), s = std::sin(angle * RAD);
        const MATRIX3 expected = _M(c, s, 0, -s, c, 0, 0, 0, 1);
        for (int i = 0; i < 9; ++i) {
            if (std::abs(r.data[i] - expected.data[i]) > 1e-12) {
                return ::testing::AssertionFailure()
                       << "entry " << i << " is " << r.data[i] << ", not " << expected.data[i];
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Keys go to the focused vessel, so the core is focused first. The J press must return 1 even
    // when nothing is left to separate.
    void SeparateByKey(sim::HostVessel& core) {
        Sim().setFocus(&core);
        EXPECT_EQ(Sim().pressKey(OAPI_KEY_J), 1);
    }
};

// One booster layout: the items for the class, the booster count, the empty mass with boosters on,
// the summed booster thrust, and for each booster its offset from the core and its turn about z
// after separation.
struct LayoutCase {
    const char* items;
    int boosters;
    double emptyMassAttached;        // [kg]
    double thrust;                   // all boosters [N]
    std::vector<VECTOR3> positions;  // separated boosters, core frame [m]
    std::vector<double> turns;       // [deg]
};

// Four boosters give 30 MN and two give 15 MN, so each booster gives 7.5 MN in both layouts. The
// two-booster layout separates at x = ±6 with turns of 0 and 180 degrees.
const LayoutCase kLayouts[] = {
    {"",
     4,
     150000.0,
     30000000.0,
     {_V(4.969, 2.869, 0), _V(4.969, -2.869, 0), _V(-4.969, 2.869, 0), _V(-4.969, -2.869, 0)},
     {-30.0, 30.0, 210.0, -210.0}},
    {"Mode = 0\n", 2, 90000.0, 15000000.0, {_V(6, 0, 0), _V(-6, 0, 0)}, {0.0, 180.0}},
};

TEST_F(CoreStaging, BoostersSetUpAndSeparatedIntoBoosterVessels) {
    int n = 0;
    for (const LayoutCase& layout : kLayouts) {
        SCOPED_TRACE(layout.items);
        const std::string name = "Core" + std::to_string(++n);
        sim::HostVessel& host = Create(name, CoreClass("Layout" + std::to_string(n), layout.items));
        Arvex& core = Core(host);

        EXPECT_EQ(host.emptyMass, layout.emptyMassAttached);
        const auto* engine = static_cast<const sim::ThrusterRecord*>(core.boosterEngine);
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(engine->max0, layout.thrust);
        EXPECT_EQ(engine->isp0, 3313.62);
        // The flames are 2 main, 8 roll and 4 per booster: 26 with four boosters, 18 with two. The
        // streams number 13 and 7.
        EXPECT_EQ(host.exhausts.size(), 2u + 8u + 4u * layout.boosters);
        // Core vapour, then per booster an exhaust, a smoke and a vapour stream.
        EXPECT_EQ(host.streams.size(), 1u + 3u * layout.boosters);
        for (int k = 0; k < layout.boosters; ++k) {
            const sim::MeshSlot& mesh = host.meshes.at(core.boosterMeshes[k]);
            EXPECT_EQ(mesh.name, "Arvex\\arvex_lrb");
            EXPECT_EQ(mesh.visibility, MESHVIS_ALWAYS);
        }
        EXPECT_EQ(host.animations.at(core.boosterAnim)->state, 1.0);

        // This status is taken before the key press, so booster offsets are measured from where
        // the core was when it separated.
        const VESSELSTATUS coreState = Status(host);
        SeparateByKey(host);

        EXPECT_EQ(core.boostersAttached, 0);
        EXPECT_EQ(core.boosterTank, nullptr);
        EXPECT_EQ(core.boosterEngine, nullptr);
        EXPECT_EQ(host.tanks.size(), 1u);
        // With the boosters gone the empty mass is the bare core's 30000 kg: 150000 minus 4 ×
        // 30000, or 90000 minus 2 × 30000.
        EXPECT_EQ(host.emptyMass, 30000.0);
        for (int k = 0; k < layout.boosters; ++k) {
            EXPECT_EQ(host.meshes.at(core.boosterMeshes[k]).visibility, MESHVIS_NEVER);
        }
        for (int k = 0; k < layout.boosters; ++k) {
            // Boosters are named after the core with -LRB and a 1-based index, in the same order
            // as the layout's positions and turns.
            const std::string boosterName = name + "-LRB" + std::to_string(k + 1);
            SCOPED_TRACE(boosterName);
            sim::HostVessel& booster = Vessel(boosterName);
            EXPECT_EQ(booster.className, support::kBoosterClass);
            // Each booster takes its share of the full tank: 300000 kg in both layouts.
            ASSERT_NE(booster.defaultTank(), nullptr);
            EXPECT_EQ(booster.defaultTank()->mass, 300000.0);
            const VESSELSTATUS state = Status(booster);
            EXPECT_TRUE(Near(state.rpos - coreState.rpos, layout.positions[k], 1e-6));
            EXPECT_TRUE(Near(state.rvel, coreState.rvel, 1e-9));
            EXPECT_TRUE(TurnedBy(Rotation(booster), layout.turns[k]));
        }

        // Nothing separates twice.
        const std::size_t vesselCount = Sim().vessels().size();
        SeparateByKey(host);
        EXPECT_EQ(Sim().vessels().size(), vesselCount);
    }
}

// After separation each attitude group lists its roll thrusters, by index into rollThrusters and
// in the order given, then its sensor last. Pitch and yaw groups get two roll thrusters each, bank
// groups four.
TEST_F(CoreStaging, AttitudeGroupsTakeTheRollThrustersAfterSeparation) {
    sim::HostVessel& host = Create("Core1", CoreClass("Plain"));
    const Arvex& core = Core(host);
    SeparateByKey(host);

    struct GroupCase {
        THGROUP_TYPE type;
        std::vector<int> rollThrusters;
        int sensor;
    };
    const GroupCase groups[] = {
        {THGROUP_ATT_PITCHUP, {4, 6}, 0},        {THGROUP_ATT_PITCHDOWN, {5, 7}, 1},
        {THGROUP_ATT_YAWLEFT, {1, 2}, 3},        {THGROUP_ATT_YAWRIGHT, {0, 3}, 2},
        {THGROUP_ATT_BANKLEFT, {0, 6, 2, 5}, 4}, {THGROUP_ATT_BANKRIGHT, {1, 4, 3, 7}, 5},
    };
    for (const GroupCase& g : groups) {
        SCOPED_TRACE(g.type);
        const sim::ThrusterGroupRecord* group = host.group(g.type);
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->thrusters.size(), g.rollThrusters.size() + 1);
        for (std::size_t i = 0; i < g.rollThrusters.size(); ++i) {
            EXPECT_EQ(group->thrusters[i], core.rollThrusters[g.rollThrusters[i]]);
        }
        EXPECT_EQ(group->thrusters.back(), core.attitudeSensors[g.sensor]);
    }
}

// 1 kg of booster propellant keeps the boosters attached through a step. At 0 kg the next step's
// pre-step separates them, and the spawned LRB4 booster carries the empty tank's 0 kg.
TEST_F(CoreStaging, EmptyBoosterTankSeparatesInThePreStep) {
    sim::HostVessel& host = Create("Core1", CoreClass("Plain"));
    Arvex& core = Core(host);
    core.SetPropellantMass(core.boosterTank, 1.0);
    Sim().step(kFrame);
    EXPECT_EQ(core.boostersAttached, 1);
    core.SetPropellantMass(core.boosterTank, 0.0);
    Sim().step(kFrame);
    EXPECT_EQ(core.boostersAttached, 0);
    EXPECT_EQ(Vessel("Core1-LRB4").defaultTank()->mass, 0.0);
}

// The scenario's LV_State and Fairing lines restore a core whose boosters and fairing are already
// gone, and loading must then build none of them.
TEST_F(CoreStaging, RestoredAfterSeparationAndJettison) {
    const std::string restored = CoreClass("Restored", "Fairing = 1\n");
    Sim().loadScenarioText(
        support::Scenario(
            support::OrbitShip("Core1", restored, "  LV_State 0 1 0.000000\n  Fairing 1 0\n"), "",
            support::kJ2000),
        "restored core");
    sim::HostVessel& host = Vessel("Core1");
    const Arvex& core = Core(host);

    // No boosters: no tank, engine, meshes or effects, and the roll thrusters in the groups.
    EXPECT_EQ(core.boosterTank, nullptr);
    EXPECT_EQ(core.boosterEngine, nullptr);
    EXPECT_EQ(host.tanks.size(), 1u);
    EXPECT_EQ(host.streams.size(), 1u);
    // Bank-left holds its four roll thrusters and the sensor, as after a separation in flight.
    EXPECT_EQ(host.group(THGROUP_ATT_BANKLEFT)->thrusters.size(), 5u);
    for (const sim::MeshSlot& mesh : host.meshes) EXPECT_NE(mesh.name, "Arvex\\arvex_lrb");

    // A jettisoned fairing is not fitted again.
    EXPECT_EQ(core.fairingType, 1);
    // The fairing type survives from the class item while its mass is 0. The single mesh left is
    // the core's, so the empty mass is the bare 30000 kg.
    EXPECT_EQ(core.fairingMass, 0.0);
    EXPECT_EQ(host.meshes.size(), 1u);
    EXPECT_EQ(host.emptyMass, 30000.0);
}

// Type 2 in the preferences gives the long mesh and 1500 kg, added to the 150000 kg empty mass.
// The two halves take mesh slots 10 and 11 at z = 22.6. Each is turned by its own rotate
// component, and the animation starts at state 1.
TEST_F(CoreStaging, FairingFittedFromPreferences) {
    sim::HostVessel& host = Create("Core1", CoreClass("Fairing", "Fairing = 2\n"));
    const Arvex& core = Core(host);
    EXPECT_EQ(core.fairingType, 2);
    EXPECT_EQ(core.fairingMass, 1500.0);
    EXPECT_EQ(host.emptyMass, 150000.0 + 1500.0);
    EXPECT_STREQ(core.fairingMeshName, "Arvex\\Fairings\\long");
    const sim::AnimationRecord& turn = *host.animations.at(core.fairingAnim);
    ASSERT_EQ(turn.components.size(), 2u);
    EXPECT_EQ(turn.state, 1.0);
    // The comparisons here are exact float comparisons, since the angles stored in the rotate
    // components are floats.
    const float halfTurns[2] = {1.5707964f, 4.712389f};
    for (int half = 0; half < 2; ++half) {
        const sim::MeshSlot& mesh = host.meshes.at(10 + half);
        EXPECT_EQ(mesh.name, "Arvex\\Fairings\\long");
        EXPECT_TRUE(Near(mesh.offset, _V(0, 0, 22.6)));
        EXPECT_EQ(mesh.visibility, MESHVIS_ALWAYS);
        const auto* rotation = dynamic_cast<const MGROUP_ROTATE*>(turn.components[half]->transform);
        ASSERT_NE(rotation, nullptr);
        EXPECT_EQ(rotation->mesh, 10u + half);
        EXPECT_EQ(rotation->angle, halfTurns[half]);
    }
}

// Type 3 has no section in the preferences file, so it gets mass 0 and an empty mesh name, and the
// empty mass stays at 150000 kg.
TEST_F(CoreStaging, MissingFairingSectionGivesPreferenceDefaults) {
    sim::HostVessel& host = Create("Core1", CoreClass("Fairing", "Fairing = 3\n"));
    const Arvex& core = Core(host);
    EXPECT_EQ(core.fairingType, 3);
    EXPECT_EQ(core.fairingMass, 0.0);
    // The default mesh name " " loses its trailing blank in the profile reader, as on Windows.
    EXPECT_STREQ(core.fairingMeshName, "");
    EXPECT_EQ(host.emptyMass, 150000.0);
}

// Jettison hides mesh slots 10 and 11 and drops the fairing mass. It spawns two halves at the
// core's position plus 22.6 m along z, moving 5 m/s apart in x and at -22.7 m/s along z relative
// to the core, turned 90 and 270 degrees.
TEST_F(CoreStaging, FairingJettisonedAsTwoSpentParts) {
    sim::HostVessel& host = Create("Core1", CoreClass("Fairing", "Fairing = 1\n"));
    Arvex& core = Core(host);
    const VESSELSTATUS coreState = Status(host);
    core.JettisonFairing();

    EXPECT_EQ(core.fairingAttached, 0);
    EXPECT_EQ(core.fairingType, 1);  // the scenario still tells which fairing it was
    EXPECT_EQ(core.fairingMass, 0.0);
    EXPECT_EQ(host.emptyMass, 150000.0);
    EXPECT_EQ(host.meshes.at(10).visibility, MESHVIS_NEVER);
    EXPECT_EQ(host.meshes.at(11).visibility, MESHVIS_NEVER);

    struct HalfCase {
        const char* name;
        VECTOR3 relativeVelocity;  // [m/s]
        double turn;               // [deg]
    };
    const HalfCase halves[] = {{"Core1-Fairing1", _V(5, 0, -22.7), 90.0},
                               {"Core1-Fairing2", _V(-5, 0, -22.7), 270.0}};
    for (const HalfCase& h : halves) {
        SCOPED_TRACE(h.name);
        sim::HostVessel& half = Vessel(h.name);
        EXPECT_EQ(half.className, support::kFairingHalfClass);
        // The mesh named in the message, shown by the spent part.
        ASSERT_FALSE(half.meshes.empty());
        // Type 1 in the preferences gives the short mesh.
        EXPECT_EQ(half.meshes[0].name, "Arvex\\Fairings\\short");
        const VESSELSTATUS state = Status(half);
        EXPECT_TRUE(Near(state.rpos - coreState.rpos, _V(0, 0, 22.6), 1e-6));
        EXPECT_TRUE(Near(state.rvel - coreState.rvel, h.relativeVelocity, 1e-6));
        EXPECT_TRUE(TurnedBy(Rotation(half), h.turn));
    }

    // A jettisoned fairing goes only once.
    const std::size_t vesselCount = Sim().vessels().size();
    core.JettisonFairing();
    EXPECT_EQ(Sim().vessels().size(), vesselCount);
    EXPECT_EQ(host.emptyMass, 150000.0);
}

// Without a Fairing item the call spawns nothing and leaves fairingAttached at 1.
TEST_F(CoreStaging, NoFairingNothingToJettison) {
    sim::HostVessel& host = Create("Core1", CoreClass("Plain"));
    const std::size_t vesselCount = Sim().vessels().size();
    Core(host).JettisonFairing();
    EXPECT_EQ(Sim().vessels().size(), vesselCount);
    EXPECT_EQ(Core(host).fairingAttached, 1);
}

// The fairing class file here lacks the module item. The halves are still created and turned, and
// their mass is still taken off the core, but their interfaces report version 0 and they carry no
// mesh.
TEST_F(CoreStaging, HalvesWithoutAModuleOfTheirOwnGetNoMessage) {
    Write("Config/Arvex/Misc/Arvex-Fairing.cfg", "ClassName = Arvex-Fairing\n");
    sim::HostVessel& host = Create("Core1", CoreClass("Fairing", "Fairing = 1\n"));
    Core(host).JettisonFairing();
    for (const char* name : {"Core1-Fairing1", "Core1-Fairing2"}) {
        sim::HostVessel& half = Vessel(name);
        EXPECT_EQ(half.iface->Version(), 0);
        EXPECT_TRUE(half.meshes.empty());
    }
    EXPECT_TRUE(TurnedBy(Rotation(Vessel("Core1-Fairing2")), 270.0));
    EXPECT_EQ(host.emptyMass, 150000.0);
}

TEST_F(CoreStaging, LongCoreNameCutBeforeTheSuffix) {
    const std::string longName(300, 'N');
    sim::HostVessel& host = Create(longName, CoreClass("Fairing", "Fairing = 1\n"));
    Core(host).JettisonFairing();
    SeparateByKey(host);
    for (const char* suffix : {"-Fairing1", "-Fairing2", "-LRB1", "-LRB4"}) {
        // Every spawned name is cut to 255 characters with the suffix kept whole: 246 N's plus
        // -Fairing1 or -Fairing2, and 250 N's plus -LRB1 or -LRB4.
        const std::string expected = longName.substr(0, 255 - std::string(suffix).size()) + suffix;
        ASSERT_EQ(expected.size(), 255u);
        EXPECT_NE(Sim().findVessel(expected), nullptr) << suffix;
    }
}

}  // namespace
}  // namespace coretest
