// Scenario files: the host's number format, reading and writing vessels, and bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/scenario_writer.h"
#include "runtime/error.h"
#include "runtime_fixture.h"

namespace runtime_test {
namespace {

TEST(ScenarioFloat, SixDecimalsTrimmedWithOneKept) {
    // Values are rounded to six decimals and trailing zeros trimmed, keeping one. 0.1234567
    // becomes 0.123457. Values below half a millionth become "0.0", and -1e-9 loses its sign.
    const std::pair<double, const char*> cases[] = {
        {1.0, "1.0"},   {0.25, "0.25"},          {1e-7, "0.0"},          {-2.5, "-2.5"},
        {-1e-9, "0.0"}, {0.1234567, "0.123457"}, {250000.0, "250000.0"}, {-15.3, "-15.3"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(sim::formatScenarioFloat(value), text) << value;
}

// P1 is a probe with its 100-unit tank at half level and a thruster level followed by a comment.
// It also has its own VALUE line, which only the probe module reads. Box is a plain vessel landed
// on the pad, and it holds the focus.
const char* const kHandWritten =
    "BEGIN_DESC\n"
    "Two vessels for the round trip.\n"
    "END_DESC\n"
    "\n"
    "BEGIN_ENVIRONMENT\n"
    "  System Sol\n"
    "  Date MJD 60000.2500000000\n"
    "END_ENVIRONMENT\n"
    "\n"
    "BEGIN_FOCUS\n"
    "  Ship Box\n"
    "END_FOCUS\n"
    "\n"
    "BEGIN_MFD Left\n"
    "  TYPE User\n"
    "  MODE Tessaron control\n"
    "END_MFD\n"
    "\n"
    "BEGIN_SHIPS\n"
    "P1:Tests/Probe\n"
    "  STATUS Orbiting Earth\n"
    "  RPOS 6771000.000 0.000 0.000\n"
    "  RVEL 0.0000 7672.5000 0.0000\n"
    "  AROT 10.000 -20.000 30.000\n"
    "  VROT 0.5000 0.0000 -1.2500\n"
    "  PRPLEVEL 0:0.500000\n"
    "  THLEVEL 0:0.250000   ; main engine\n"
    "  VALUE 3.5\n"
    "END\n"
    "Box:Tests/Plain\n"
    "  STATUS Landed Earth\n"
    "  POS -80.6041000 28.6084000\n"
    "  HEADING 90.00\n"
    "END\n"
    "END_SHIPS\n";

class ScenarioTest : public RuntimeTest {};

TEST_F(ScenarioTest, HandWrittenScenarioIsReadIntoTheVessels) {
    sim::Simulation& s = Start();
    s.loadScenarioText(kHandWritten, "round.scn");
    // Vessels are listed in the order of their scenario blocks.
    ASSERT_EQ(Names(), (std::vector<std::string>{"P1", "Box"}));
    // The lookup ignores case, so "p1" finds "P1".
    const sim::HostVessel& probe = *s.findVessel("p1");
    // The tank's 100-unit capacity times PRPLEVEL 0.5 gives 50.
    EXPECT_DOUBLE_EQ(probe.tanks.at(0)->mass, 50.0);
    EXPECT_DOUBLE_EQ(probe.thrusters.at(0)->permanentLevel, 0.25);
    // ProbeMass = 250 from the Tests/Probe class file, read in clbkSetClassCaps.
    EXPECT_DOUBLE_EQ(probe.emptyMass, 250.0);
    const sim::HostVessel& box = *s.findVessel("Box");
    EXPECT_EQ(box.emptyMass, 500.0);
    EXPECT_TRUE(box.body.landed);
    EXPECT_EQ(s.focus(), &box);
    EXPECT_NEAR(s.mjd(), 60000.25, 1e-9);
}

TEST_F(ScenarioTest, SavedScenarioReloadsToTheSameText) {
    std::string first;
    {
        // The first simulation is ended inside this block, before Start() is called again for the
        // reload.
        sim::Simulation& s = Start();
        s.loadScenarioText(kHandWritten, "round.scn");
        first = s.saveScenarioText();
        EndSimulation();
    }
    // Each line must appear in the saved text. THLEVEL loses its "; main engine" comment. VALUE
    // 3.5 is written by the probe's clbkSaveState.
    for (const char* line :
         {"P1:Tests/Probe\n", "  STATUS Orbiting Earth\n", "  PRPLEVEL 0:0.500000\n",
          "  THLEVEL 0:0.250000\n", "  VALUE 3.5\n", "Box:Tests/Plain\n", "  STATUS Landed Earth\n",
          "  POS -80.6041000 28.6084000\n", "  HEADING 90.00\n", "BEGIN_MFD Left\n",
          "  Date MJD 60000.2500000000\n", "  Ship Box\n", "Two vessels for the round trip.\n"}) {
        EXPECT_NE(first.find(line), std::string::npos) << line << "missing from\n" << first;
    }
    sim::Simulation& again = Start();
    again.loadScenarioText(first, "saved.scn");
    // Saving what was loaded from a save must give the identical text.
    EXPECT_EQ(again.saveScenarioText(), first);
}

// Kid's ATTACHED line names Mum before Mum's block is read. Binding therefore waits until every
// vessel of the scenario exists.
TEST_F(ScenarioTest, AttachedChildrenAreBoundOnceAllVesselsExist) {
    sim::Simulation& s = Start();
    // The child comes first: its parent does not exist yet when its block is read.
    s.loadScenarioText(
        scenarioWithShips("Kid:Tests/Probe\n  ATTACHED 0:0,Mum\nEND\nMum:Tests/Probe\nEND\n"),
        "attached.scn");
    const sim::HostVessel& mum = *s.findVessel("Mum");
    const sim::HostVessel& kid = *s.findVessel("Kid");
    // Mum's first child point, the probe's first CreateAttachment call, holds Kid.
    EXPECT_EQ(mum.childPoints.at(0)->connected, &kid);
    EXPECT_EQ(kid.attachedTo(), mum.childPoints.at(0).get());
    EXPECT_EQ(mum.iface->GetAttachmentStatus(mum.iface->GetAttachmentHandle(false, 0)), kid.handle);
    EXPECT_NE(s.saveScenarioText().find("Kid:Tests/Probe\n  STATUS"), std::string::npos);
    EXPECT_NE(s.saveScenarioText().find("  ATTACHED 0:0,Mum\n"), std::string::npos);

    // A missing parent fails the whole load, and the vessel that named it is removed again.
    EXPECT_THROW(
        s.loadScenarioText(scenarioWithShips("Orphan:Tests/Probe\n  ATTACHED 0:0,Nobody\nEND\n"),
                           "o.scn"),
        sim::Error);
    EXPECT_EQ(s.findVessel("Orphan"), nullptr);
}

TEST_F(ScenarioTest, ScenarioFileWrittenWholeOrNotAtAll) {
    sim::Simulation& s = Start();
    s.loadScenarioText(kHandWritten, "round.scn");
    const fs::path target = root / "saved.scn";
    // saveScenario writes exactly the text that saveScenarioText returns.
    s.saveScenario(target);
    std::ifstream in(target);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), s.saveScenarioText());
    fs::remove(target);

    const fs::path nowhere = root / "no_such_folder" / "x.scn";
    // Saving into a folder that does not exist throws and creates no file, not even a partial one.
    EXPECT_THROW(s.saveScenario(nowhere), sim::Error);
    EXPECT_FALSE(fs::exists(nowhere));
}

// The real host ignores lines it does not understand; this one also says so, once per vessel,
// and a save still leaves them out.
TEST_F(ScenarioTest, LinesNobodyUnderstoodAreNamedOncePerVesselAndDroppedWhenSaved) {
    sim::Simulation& s = Start();
    s.loadScenarioText(scenarioWithShips("Box:Tests/Plain\n"
                                         "  STATUS Landed Earth\n"
                                         "  POS -80.6041 28,6084\n"  // line 9
                                         "  HEADNIG 90\n"
                                         "  IDS 0:1 100\n"
                                         "  NAVFREQ 0 0\n"
                                         "  XPDR 0\n"
                                         "  RCSMODE 1\n"
                                         "  AFCMODE 0\n"
                                         "  FLIGHTDATA\n"
                                         "END\n"
                                         "P1:Tests/Probe\n"
                                         "  VALUE 3.5\n"  // the module's own, line 19
                                         "  PRPLEVEL 0:1.O\n"
                                         "  FOO bar ; a comment\n"
                                         "END\n"),
                       "typo.scn");
    // There is one warning per vessel, each naming all of that vessel's unread lines.
    ASSERT_EQ(warnings.size(), 2u) << testing::PrintToString(warnings);
    EXPECT_EQ(warnings[0],
              "typo.scn: vessel \"Box\": neither the host nor the vessel's module understood line "
              "9 \"POS -80.6041 28,6084\" (text after the values), line 10 \"HEADNIG 90\" (unknown "
              "key); ignored, and left out when the scenario is saved");
    // rfind(..., 0) == 0 checks that the warning starts with this text.
    EXPECT_EQ(warnings[1].rfind("typo.scn: vessel \"P1\": neither the host nor the vessel's module "
                                "understood line 20 \"PRPLEVEL 0:1.O\" (text after the values), "
                                "line 21 \"FOO bar\" (unknown key);",
                                0),
              0u)
        << warnings[1];
    // What could be read was: the tank is full, the latitude the whole degrees before the comma.
    EXPECT_DOUBLE_EQ(s.findVessel("P1")->tanks.at(0)->mass,
                     s.findVessel("P1")->tanks.at(0)->maxMass);
    // "28,6084" reads as 28 with ",6084" left over, so the latitude is 28°. "1.O" reads as 1, so
    // the tank is full.
    EXPECT_NEAR(s.findVessel("Box")->body.surface.latitude, 28.0 * RAD, 1e-12);
    const std::string saved = s.saveScenarioText();
    for (const char* dropped : {"HEADNIG", "FOO", "1.O", "28,6"}) {
        EXPECT_EQ(saved.find(dropped), std::string::npos) << dropped;
    }
}

struct BadScenario {
    const char* name;
    std::string text;
    // The error starts with "bad.scn:" followed by this line number and text.
    std::string message;  // expected start of the error, after "bad.scn:"
};

TEST_F(ScenarioTest, BadInputGivesOneLineNamingFileAndLine) {
    const BadScenario cases[] = {
        {"class without configuration", scenarioWithShips("X:Tests/NoSuchClass\nEND\n"),
         "7: vessel \"X\": class \"Tests/NoSuchClass\" has no configuration file"},
        {"vessel without END", scenarioWithShips("X:Tests/Plain\n  STATUS Landed Earth\n"),
         "9: vessel \"X\" has no END line"},
        {"text outside blocks", "BEGIN_SHIPS\nEND_SHIPS\nhello\n", "3: unexpected line \"hello\""},
        {"unreadable RPOS",
         scenarioWithShips("X:Tests/Plain\n  STATUS Orbiting Earth\n  RPOS 1 2\nEND\n"),
         "9: vessel \"X\": unreadable RPOS line"},
        {"unknown body", scenarioWithShips("X:Tests/Plain\n  STATUS Orbiting Mars\nEND\n"),
         "8: vessel \"X\": unknown body \"Mars\""},
        {"same name twice", scenarioWithShips("X:Tests/Plain\nEND\nx:Tests/Plain\nEND\n"),
         "9: a vessel named \"x\" already exists"},
        {"no END_SHIPS", "BEGIN_SHIPS\nX:Tests/Plain\nEND\n",
         "1: block \"BEGIN_SHIPS\" has no END_SHIPS"},
        {"unreadable date", "BEGIN_ENVIRONMENT\n  Date MJD soon\nEND_ENVIRONMENT\n",
         "2: unreadable date"},
    };
    sim::Simulation& s = Start();
    // Keep is loaded first. Each failed load must leave it as the only vessel, so nothing from the
    // bad text may stay.
    s.loadScenarioText(scenarioWithShips("Keep:Tests/Plain\nEND\n"), "good.scn");
    for (const BadScenario& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            s.loadScenarioText(c.text, "bad.scn");
            // ADD_FAILURE lets the check of Names() below still run, where FAIL would end the
            // whole test.
            ADD_FAILURE() << "no error";
        } catch (const sim::Error& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("bad.scn:" + c.message, 0), 0u) << message;
            // The error must fit on one line.
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
        EXPECT_EQ(Names(), std::vector<std::string>{"Keep"});  // nothing of the bad scenario stays
    }
}

TEST_F(ScenarioTest, MissingScenarioFileIsNamed) {
    sim::Simulation& s = Start();
    try {
        s.loadScenario("No such scenario.scn");
        FAIL() << "no error";
    } catch (const sim::Error& e) {
        // A file that cannot be read is reported under the name it was asked for.
        EXPECT_NE(std::string(e.what()).find("No such scenario.scn: cannot read the scenario file"),
                  std::string::npos);
    }
}

TEST_F(ScenarioTest, ScenariosAreFoundBelowTheTree) {
    sim::Simulation& s = Start();
    // The file is written below the tree's Scenarios folder. The relative name given to
    // loadScenario is looked up there.
    Write("Scenarios/Tests/Runtime plain.scn", scenarioWithShips("Crate:Tests/Plain\nEND\n"));
    s.loadScenario("Tests/Runtime plain.scn");
    EXPECT_EQ(Names(), std::vector<std::string>{"Crate"});
}

}  // namespace
}  // namespace runtime_test
