// Faults in flight through the real host and modules: the launcher deleted while the MFD shows
// it, a carrier deleted with its payloads attached, a frame of zero length, a thousand spent
// parts born in one frame. Under the sanitizers a call into a deleted vessel fails the test.
#include <cmath>
#include <sstream>

#include "reliability_tree.h"
#include "support/mfd_pilot.h"

namespace reliability {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

using support::Box;
using support::Draw;
using support::kAPA;
using support::kHDG;
using support::kLCH;
using support::Press;
using support::Texts;

constexpr int kConnectFirst = 0;  // the first launcher listed on the MFD's selection page

class Faults : public ReliabilityTree {
  protected:
    // A saved scenario that must load again, and holds no number the host cannot read.
    void ExpectSaveLoadsAgain() {
        const std::string saved = Sim().saveScenarioText();
        EXPECT_THAT(saved, Not(HasSubstr("nan")));
        EXPECT_THAT(saved, Not(HasSubstr("inf")));
        EXPECT_NO_THROW(Load(saved, "saved.scn")) << saved;
    }
    // A saved scenario that loads back to the state it was made from: saved again at once, it
    // is the same text.
    void ExpectSaveLoadsAsSaved() {
        const std::string saved = Sim().saveScenarioText();
        Load(saved, "saved.scn");
        EXPECT_EQ(Sim().saveScenarioText(), saved);
    }
    // The host's own lines of a save (place, motion, levels) hold numbers only.
    void ExpectHostLinesHoldNumbers() {
        for (const char* key :
             {"  RPOS", "  RVEL", "  AROT", "  VROT", "  PRPLEVEL", "  THLEVEL"}) {
            for (const std::string& line : LinesStartingWith(Sim().saveScenarioText(), key)) {
                EXPECT_THAT(line, Not(HasSubstr("nan")));
                EXPECT_THAT(line, Not(HasSubstr("inf")));
            }
        }
    }
    static std::vector<std::string> LinesStartingWith(const std::string& text,
                                                      const std::string& start) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(start, 0) == 0) lines.push_back(line);
        return lines;
    }
    // A module that goes on giving the values the host refused is not told again.
    void ExpectNoNewWarningsAsItFliesOn() {
        const std::vector<std::string> before = warnings;
        Sim().run(10.0, kFrame);
        EXPECT_EQ(warnings, before);
    }
};

TEST_F(Faults, LauncherDeletedInFlightWhileTheMfdShowsIt) {
    Load(LaunchScenario(), "launch.scn");
    Sim().loadScenarioText(Scenario(OrbitShip("Observer", kStageClass)), "observer.scn");
    support::Open(Vessel("Observer"));
    ASSERT_TRUE(Press(kConnectFirst));
    ASSERT_TRUE(Press(kLCH));
    Sim().run(20.0, kFrame);
    ASSERT_GT(Core("Arvex1").GetAltitude(), 100.0);
    Press(kAPA);  // the box is open when the launcher goes

    Sim().deleteVessel(Vessel("Arvex1"));
    auto& box = Box();
    ASSERT_TRUE(box.isOpen());
    box.enter("300");
    Sim().run(1.0, kFrame);  // the display redraws at its refresh interval
    EXPECT_THAT(Texts(Draw()), Contains("LAUNCHER LOST"));
    Press(kLCH);  // a command without a launcher leads to the selection page
    EXPECT_THAT(Texts(Draw()), Contains("LAUNCHER LOST"));
    ExpectSaveLoadsAgain();
}

TEST_F(Faults, CarrierDeletedWithItsPayloadsAttachedLeavesThemFlyingFree) {
    const std::string payloads = std::string("  PAYLOAD ") + kSatelliteClass + " Sat1\n" +
                                 "  PAYLOAD " + kSatelliteClass + " Sat2\n";
    Load(Scenario(
        OrbitShip("Core", kCoreClass, "  LV_State 0 1 0\n  Fairing 0 0\n" + payloads) +
        OrbitShip("Stage", kStageClass, std::string("  PAYLOAD ") + kSatelliteClass + " Sat3\n")));
    ASSERT_EQ(Names().size(), 2u + 3u);  // the payloads are made and attached as it loads
    Sim().step(kFrame);

    Sim().deleteVessel(Vessel("Core"));
    Sim().run(1.0, kFrame);
    EXPECT_THAT(Names(), ElementsAre("Stage", "Sat1", "Sat2", "Sat3"));
    EXPECT_THAT(Sim().saveScenarioText(), Not(HasSubstr(",Core")));

    Sim().deleteVessel(Vessel("Stage"));
    Sim().run(1.0, kFrame);
    EXPECT_THAT(Names(), ElementsAre("Sat1", "Sat2", "Sat3"));
    ExpectSaveLoadsAgain();
}

TEST_F(Faults, FrameOfZeroLengthChangesNothing) {
    Load(LaunchScenario(), "launch.scn");
    ASSERT_EQ(Sim().pressKey(OAPI_KEY_L, {OAPI_KEY_LCONTROL}), 1);
    Sim().run(15.0, kFrame);
    Sim().pressKey(OAPI_KEY_J);  // every kind of vessel is in the air: boosters ...
    Sim().pressKey(OAPI_KEY_K);  // ... and fairing halves
    Sim().run(1.0, kFrame);
    const std::string before = Sim().saveScenarioText();

    for (int i = 0; i < 3; ++i) Sim().step(0.0);
    EXPECT_EQ(Sim().saveScenarioText(), before);
    Sim().run(1.0, kFrame);
    ExpectSaveLoadsAgain();
}

// A force beyond any number, or one that is none: the vessel keeps the state it had, one
// warning names it, and it flies on once the force is gone.
TEST_F(Faults, ForceBeyondAnyNumberLeavesTheVesselWhereItWas) {
    for (const VECTOR3& force : {_V(HUGE_VAL, 0, 0), _V(NAN, 0, 0)}) {
        SCOPED_TRACE(force.x);
        warnings.clear();
        Load(Scenario(OrbitShip("Stage", kStageClass) +
                      FlyingShip("Flung", kStageClass, "0 7000000 0", "-7546 0 0")));
        Sim().step(kFrame);
        VESSEL& vessel = *Vessel("Flung").iface;
        VESSELSTATUS before{};
        vessel.GetStatus(before);
        for (int frame = 0; frame < 3; ++frame) {
            vessel.AddForce(force, _V(0, 0, 0));
            Sim().step(kFrame);
        }
        VESSELSTATUS held{};
        vessel.GetStatus(held);
        EXPECT_EQ(held.rpos.y, before.rpos.y);
        EXPECT_EQ(held.rvel.x, before.rvel.x);
        EXPECT_THAT(warnings, ElementsAre(HasSubstr("vessel \"Flung\"")));

        Sim().step(kFrame);
        VESSELSTATUS flown{};
        vessel.GetStatus(flown);
        EXPECT_NE(flown.rpos.x, before.rpos.x);
        ExpectSaveLoadsAgain();
    }
}

// A state of that kind set by a module is ignored with a warning naming the vessel, which flies
// on as its twin that was given none.
TEST_F(Faults, StateBeyondAnyFlightSetByAModuleIsIgnored) {
    VESSELSTATUS flung{};
    flung.rpos = _V(7e6, 0, 0);
    flung.rvel = _V(1e300, 0, 0);
    VESSELSTATUS lost = flung;
    lost.rvel = _V(0, 0, 7546);
    lost.arot = _V(NAN, 0, 0);
    for (const VESSELSTATUS& state : {flung, lost}) {
        warnings.clear();
        Load(Scenario(OrbitShip("Twin", kStageClass) + OrbitShip("Odd", kStageClass)));
        Vessel("Odd").iface->DefSetState(&state);
        Sim().run(1.0, kFrame);
        VESSELSTATUS odd{}, twin{};
        Vessel("Odd").iface->GetStatus(odd);
        Vessel("Twin").iface->GetStatus(twin);
        EXPECT_EQ(odd.rpos.z, twin.rpos.z);
        EXPECT_THAT(warnings, ElementsAre(HasSubstr("vessel \"Odd\"")));
        ExpectSaveLoadsAgain();
    }
}

// Targets typed into the MFD that no flight reaches. The module keeps them as typed and its
// guidance turns them into thruster levels and directions of no number, which the host refuses:
// the vehicle's state stays sound, each refusal is reported once, and the save holds the typed
// targets and loads back to the same state. The save once held "THLEVEL 7:-nan", which the host
// could not load, and an apogee of 1e306 km ("FC_Config inf") read back as 250 km.
TEST_F(Faults, TypedTargetsBeyondAnyNumberLeaveTheVehicleSoundAndItsSaveWhole) {
    const struct {
        const char* apogee;
        const char* heading;
    } cases[] = {{"250", "1e308"}, {"1e306", "90"}, {"nan", "-nan"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.apogee) + " km, heading " + c.heading);
        warnings.clear();
        Load(LaunchScenario(), "launch.scn");
        support::Open(Vessel("Arvex1"));
        ASSERT_TRUE(Press(kConnectFirst));
        Press(kAPA);
        Box().enter(c.apogee);
        Press(kHDG);
        Box().enter(c.heading);
        Press(kLCH);
        Sim().run(30.0, kFrame);
        EXPECT_TRUE(std::isfinite(Core("Arvex1").GetAltitude()));
        ExpectHostLinesHoldNumbers();
        ExpectNoNewWarningsAsItFliesOn();
        ExpectSaveLoadsAsSaved();
    }
}

// Fairing masses no vessel has, from the preferences file: the host refuses the empty mass the
// core sets from them, with a warning naming the vessel, and the vehicle flies with the mass it
// had. They once left it on the pad burning, or flying at -10^9 kg.
TEST_F(Faults, FairingMassesNoVesselHasAreRefused) {
    for (const char* mass : {"nan", "1e308", "-1e9"}) {
        SCOPED_TRACE(mass);
        warnings.clear();
        Write("Arvex_Prefs.ini", std::string("[Fairing1]\nName=Odd\nMesh=Arvex\\Fairings\\"
                                             "fairing-8m-standard\nMass=") +
                                     mass + "\n");
        Load(LaunchScenario(), "launch.scn");
        const double onThePad = Vessel("Arvex1").iface->GetMass();
        ASSERT_EQ(Sim().pressKey(OAPI_KEY_L, {OAPI_KEY_LCONTROL}), 1);
        Sim().run(30.0, kFrame);
        EXPECT_GT(Core("Arvex1").GetAltitude(), 1000.0);
        EXPECT_GT(Vessel("Arvex1").iface->GetMass(), 0.0);
        EXPECT_LT(Vessel("Arvex1").iface->GetMass(), onThePad);
        EXPECT_THAT(warnings,
                    Contains(AllOf(HasSubstr("vessel \"Arvex1\""), HasSubstr("SetEmptyMass"))));
        ExpectNoNewWarningsAsItFliesOn();
        ExpectSaveLoadsAsSaved();
    }
}

TEST_F(Faults, ThousandSpentPartsBornInOneFrameFlyAndLeaveTogether) {
    constexpr int kParts = 1000;
    Write("Config/ReliabilityTest/Spawner.cfg",
          "Module = ReliabilityTest\\Spawner\nParts = " + std::to_string(kParts) + "\n");
    Load(Scenario(OrbitShip("Spawner", "ReliabilityTest/Spawner")));
    Sim().step(kFrame);
    ASSERT_EQ(Names().size(), 1u + kParts);
    EXPECT_EQ(Names().back(), "Part999");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    Sim().step(1.0);

    // The fleet comes back from a save, near the end of its lifetime; a minute of flight for
    // each part would make the test slow.
    std::string saved = Sim().saveScenarioText();
    const std::string timer = "  Timer 1.1\n";
    int timers = 0;
    for (auto at = saved.find(timer); at != std::string::npos; at = saved.find(timer, at)) {
        saved.replace(at, timer.size(), "  Timer 59.5\n");
        ++timers;
    }
    ASSERT_EQ(timers, kParts);
    Load(saved, "fleet.scn");
    ASSERT_EQ(Names().size(), 1u + kParts);
    Sim().run(1.0, 0.5);  // a configured part leaves once it has lived 60 s
    EXPECT_THAT(Names(), ElementsAre("Spawner"));
}

}  // namespace
}  // namespace reliability
