// Vessels through their modules: callback order, plain vessels, deletion and creation during
// a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "runtime/error.h"
#include "runtime_fixture.h"

namespace runtime_test {
namespace {

// Adds helpers to the runtime fixture for reading the probe's event log and for building scenarios
// from vessel blocks.
class LifecycleTest : public RuntimeTest {
  protected:
    // The probe events from `from` on, without the module's own.
    std::vector<std::string> eventsSince(std::size_t from) {
        // `from` must not exceed the log's size. The cast is there because iterator arithmetic
        // takes a signed difference.
        std::vector<std::string> list(Events().begin() + static_cast<std::ptrdiff_t>(from),
                                      Events().end());
        // Every "InitModule" entry is dropped, wherever it falls in the list.
        std::erase(list, "InitModule");
        return list;
    }

    // Concatenates the blocks in order into one ships section, so each block has to carry its own
    // "END" line.
    static std::string probes(std::initializer_list<std::string> blocks) {
        std::string ships;
        for (const std::string& b : blocks) ships += b;
        return scenarioWithShips(ships);
    }
};

// While loading, each vessel is constructed, given its class caps and loaded in file order.
// Post-creation calls come only after all vessels have loaded. In a frame, all presteps come
// before all poststeps, each in list order.
TEST_F(LifecycleTest, CallbacksInTheHostsOrder) {
    sim::Simulation& s = Start();
    s.loadScenarioText(probes({"A:Tests/Probe\nEND\n", "B:Tests/Probe\nEND\n"}), "order.scn");
    EXPECT_EQ(eventsSince(0),
              (std::vector<std::string>{"construct A", "setclasscaps A", "loadstate A",
                                        "construct B", "setclasscaps B", "loadstate B",
                                        "postcreation A", "postcreation B"}));
    // Only the events after this point belong to the frame being checked.
    const std::size_t before = Events().size();
    s.step(kFrame);
    EXPECT_EQ(eventsSince(before),
              (std::vector<std::string>{"prestep A", "prestep B", "poststep A", "poststep B"}));
}

TEST_F(LifecycleTest, MissingModuleOrEntryPointGivesAPlainVesselWithOneWarning) {
    sim::Simulation& s = Start();
    s.loadScenarioText(
        scenarioWithShips("G1:Tests/Ghost\nEND\nG2:Tests/Ghost\nEND\nH:Tests/Hollow\nEND\n"),
        "plain.scn");
    // G1 and G2 share one class, yet there is a single warning for its missing module; H's class
    // gives the second warning.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Tests\\NoSuchModule"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("cannot open shared object file"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("has no ovcInit"), std::string::npos) << warnings[1];
    const sim::HostVessel& ghost = *s.findVessel("G1");
    // Version 0 and no module mark the vessel as plain.
    EXPECT_EQ(ghost.iface->Version(), 0);
    EXPECT_EQ(ghost.module, nullptr);
    EXPECT_EQ(ghost.emptyMass, 1234.0);  // driven by its configuration
    EXPECT_EQ(ghost.size, 3.0);
    // A few frames check that the plain vessels keep flying and that none of them is dropped.
    s.run(0.3, kFrame);
    EXPECT_EQ(Names(), (std::vector<std::string>{"G1", "G2", "H"}));
}

// A module file cut short, as a half-copied install leaves it, is refused before the loader maps
// it (which ended the program with SIGBUS): one warning, and its vessels are plain.
TEST_F(LifecycleTest, ModuleFileCutShortGivesAPlainVesselWithOneWarning) {
    const fs::path whole = root / "Modules" / "Tests" / "RuntimeProbe.so";
    std::ifstream in(whole, std::ios::binary);
    // The whole built probe library is read into a string, so that cut copies of it can be
    // written.
    const std::string library{std::istreambuf_iterator<char>(in), {}};
    Write("Config/Tests/CutShort.cfg", "Module = Tests\\CutShort\nMass = 1234\n");
    // Lengths range from empty to all but the last byte, and each one must be refused the same
    // way.
    for (const std::size_t length : {std::size_t{0}, std::size_t{100}, std::size_t{4096},
                                     library.size() / 2, library.size() - 1}) {
        SCOPED_TRACE(length);
        Write("Modules/Tests/CutShort.so", library.substr(0, length));
        // Clearing the warnings before each round makes the count of one apply to this length
        // only.
        warnings.clear();
        sim::Simulation& s = Start();
        s.loadScenarioText(scenarioWithShips("C:Tests/CutShort\nEND\n"), "cut.scn");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("CutShort.so: cannot load module: "), std::string::npos)
            << warnings[0];
        EXPECT_EQ(s.findVessel("C")->module, nullptr);
        EXPECT_EQ(s.findVessel("C")->emptyMass, 1234.0);
        // Stepping the plain vessel for 0.3 s shows it runs without its module.
        s.run(0.3, 0.1);
    }
}

TEST_F(LifecycleTest, SelfDeletionWaitsForTheEndOfTheFrameAndKeepsTheOrder) {
    sim::Simulation& s = Start();
    // B asks to be deleted at 0.1 s, which the single frame below reaches.
    s.loadScenarioText(probes({"A:Tests/Probe\nEND\n", "B:Tests/Probe\n  DELETE_AT 0.1\nEND\n",
                               "C:Tests/Probe\nEND\n", "D:Tests/Probe\nEND\n"}),
                       "delete.scn");
    const OBJHANDLE b = s.findVessel("B")->handle;
    const std::size_t before = Events().size();
    s.step(kFrame);
    const auto frame = eventsSince(before);
    // Returns the event's index, or the frame's size when the event is absent. The check that
    // "destroy B" lies below the size therefore proves the event happened.
    const auto at = [&](const std::string& e) {
        return std::find(frame.begin(), frame.end(), e) - frame.begin();
    };
    EXPECT_LT(at("poststep D"), at("destroy B"));  // B finished the frame, then went
    EXPECT_LT(at("destroy B"), static_cast<std::ptrdiff_t>(frame.size()));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C", "D"}));
    // B's handle no longer names a vessel, and C closes the gap at index 1.
    EXPECT_FALSE(oapiIsVessel(b));
    EXPECT_EQ(oapiGetVesselInterface(b), nullptr);
    EXPECT_EQ(oapiGetVesselByIndex(1), s.findVessel("C")->handle);
}

// Marked before the world lists it, the vessel is still found by the removal that follows.
TEST_F(LifecycleTest, VesselDeletedWhileLoadingLeavesInTheNextFrame) {
    sim::Simulation& s = Start();
    s.loadScenarioText(probes({"A:Tests/Probe\nEND\n", "B:Tests/Probe\n  DELETE_ON_LOAD\nEND\n",
                               "C:Tests/Probe\nEND\n"}),
                       "delete-on-load.scn");
    // One frame is enough for B to be gone.
    s.step(kFrame);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(s.findVessel("B"), nullptr);
}

TEST_F(LifecycleTest, VesselCreatedInAPostStepJoinsTheNextFrame) {
    sim::Simulation& s = Start();
    // A spawns Kid during its poststep in the first frame.
    s.loadScenarioText(probes({"A:Tests/Probe\n  SPAWN_AT 0.1 Kid\nEND\n", "B:Tests/Probe\nEND\n"}),
                       "spawn.scn");
    std::size_t before = Events().size();
    s.step(kFrame);
    // Kid is constructed, given its caps and post-created inside A's poststep, before B's poststep
    // runs. It gets no prestep or poststep in that frame.
    EXPECT_EQ(eventsSince(before),
              (std::vector<std::string>{"prestep A", "prestep B", "poststep A", "construct Kid",
                                        "setclasscaps Kid", "postcreation Kid", "spawned Kid by A",
                                        "poststep B"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "Kid"}));
    before = Events().size();
    s.step(kFrame);
    // From the next frame on, Kid is stepped after the vessels that were listed before it.
    EXPECT_EQ(eventsSince(before),
              (std::vector<std::string>{"prestep A", "prestep B", "prestep Kid", "poststep A",
                                        "poststep B", "poststep Kid"}));
}

TEST_F(LifecycleTest, AVesselWhoseLoadFailsIsDestroyedThroughItsModule) {
    sim::Simulation& s = Start();
    s.loadScenarioText(probes({"A:Tests/Probe\nEND\n"}), "good.scn");
    // The failing load throws, X is destroyed through its module, and A from the earlier scenario
    // stays.
    EXPECT_THROW(s.loadScenarioText(probes({"X:Tests/Probe\n  FAIL_LOAD\nEND\n"}), "bad.scn"),
                 std::runtime_error);
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    EXPECT_EQ(Events().back(), "destroy X");
    // The lookup functions take a non-const char pointer, hence the writable array.
    char name[] = "X";
    EXPECT_EQ(oapiGetVesselByName(name), nullptr);
}

TEST_F(LifecycleTest, HandlesOfDeletedVesselsAreNeverReused) {
    sim::Simulation& s = Start();
    VESSELSTATUS vs{};
    const OBJHANDLE first = s.createVessel("Box", "Tests/Plain", vs).handle;
    // The handle of the first "Box" is no longer a vessel once this deletion returns.
    s.deleteVessel(*s.findVessel("Box"));
    const OBJHANDLE second = s.createVessel("Box", "Tests/Plain", vs).handle;
    EXPECT_NE(first, second);
    EXPECT_FALSE(oapiIsVessel(first));
    EXPECT_TRUE(oapiIsVessel(second));
    // Lookups by name ignore case: "BOX" finds "Box", and "earth" finds the planet.
    char box[] = "BOX";
    char earth[] = "earth";
    EXPECT_EQ(oapiGetVesselByName(box), second);
    EXPECT_EQ(oapiGetObjectByName(earth), s.earth());
}

TEST_F(LifecycleTest, UnknownClassThrowsFromTheApiAndGivesNullToModules) {
    sim::Simulation& s = Start();
    VESSELSTATUS vs{};
    // The host API throws, while the module-facing call returns null. The two attempts together
    // leave one warning naming the class and no vessel.
    EXPECT_THROW(s.createVessel("X", "Tests/NoSuchClass", vs), sim::Error);
    EXPECT_EQ(oapiCreateVessel("X", "Tests/NoSuchClass", vs), nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Tests/NoSuchClass"), std::string::npos);
    EXPECT_TRUE(s.vessels().empty());
}

TEST_F(LifecycleTest, ClassNamesWithEitherSeparatorFindTheirConfiguration) {
    sim::Simulation& s = Start();
    VESSELSTATUS vs{};
    // The backslash form and the doubled slash both find the probe's configuration. The class name
    // is kept as written, and both vessels share one module.
    s.createVessel("A", "Tests\\Probe", vs);
    s.createVessel("B", "Tests//Probe", vs);
    EXPECT_STREQ(s.findVessel("B")->iface->GetClassNameA(), "Tests//Probe");
    EXPECT_EQ(s.findVessel("A")->iface->Version(), 2);
    EXPECT_EQ(s.findVessel("A")->module, s.findVessel("B")->module);  // one module for both
}

}  // namespace
}  // namespace runtime_test
