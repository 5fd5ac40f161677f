// The program's command line as a user meets it: help, one-line errors with a non-zero exit,
// and a run of no frames that still writes every output.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "program.h"
#include "run_options.h"
#include "support/temporary_tree.h"

namespace apptest {
namespace {

// One mistaken invocation; the cases expect exit 1 where input is refused and 2 where the flight
// ran but missed what was asked or never met a named vessel.
struct BadRun {
    std::vector<std::string> args;
    std::string script;   // written to pilot.txt when not empty
    const char* message;  // part of the one error line
    int exitCode;
};

// Googletest prints a parameter through this in failure messages; it shows the command as typed,
// e.g. {"run", "--bogus"} as "arvex-sim run --bogus", leaving out the script and leaving arguments
// with spaces unquoted.
void PrintTo(const BadRun& bad, std::ostream* os) {
    *os << "arvex-sim";
    for (const std::string& arg : bad.args) *os << " " << arg;
}

class CommandLineError : public testing::TestWithParam<BadRun> {};

TEST_P(CommandLineError, OneLineOnStandardErrorAndANonZeroExit) {
    const BadRun& bad = GetParam();
    Scratch scratch;
    // Cases with an empty script write no file, so --script=missing.txt really finds nothing.
    if (!bad.script.empty()) scratch.write("pilot.txt", bad.script);
    const ProgramResult result = scratch.run(bad.args);
    EXPECT_EQ(result.exitCode, bad.exitCode) << result.err;
    // Every line holds the empty fragment, so this counts all lines of standard error and demands
    // exactly one.
    EXPECT_EQ(linesWith(result.err, "").size(), 1u) << result.err;
    // rfind with position 0 only tests a match at the start, making this a prefix check.
    EXPECT_EQ(result.err.rfind("arvex-sim: ", 0), 0u) << result.err;
    // A fragment is enough: the case's message may be only part of the one line.
    EXPECT_NE(result.err.find(bad.message), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CommandLineError,
    testing::Values(
        BadRun{{}, "", "A subcommand is required", 1},
        BadRun{{"fly", "Arvex launch"}, "", "\"fly\" is not a command", 1},
        BadRun{{"scenaros"},
               "",
               "is not a command; the commands are run, scenarios, sweep, dispersions, merge and "
               "compare; did you mean \"scenarios\"?",
               1},
        BadRun{{"run", "Arvex launch", "--tree=/nowhere"},
               "",
               "--tree: the runtime tree \"/nowhere\" does not exist",
               1},
        BadRun{{"scenarios", "--tree=/"}, "", "--tree: \"/\" is not a runtime tree", 1},
        BadRun{{"run"}, "", "scenario is required", 1},
        BadRun{{"run", "Arvex launch", "--bogus"}, "", "--bogus", 1},
        BadRun{{"run", "Arvex launch", "--fixedstep=-1"}, "", "--fixedstep", 1},
        BadRun{{"run", "Arvex launch", "--fixedstep=fast"}, "", "--fixedstep", 1},
        // Numbers that are none, or out of range, name the option and the range in plain
        // figures; "nan" once passed every range check and the run never ended.
        BadRun{{"run", "Arvex launch", "--fixedstep=nan"},
               "",
               "--fixedstep: \"nan\" is not a number; the frame length is a number above 0 and "
               "at most 60 s",
               1},
        BadRun{{"run", "Arvex launch", "--runtime=nan", "--maxframes=5"},
               "",
               "--runtime: \"nan\" is not a number; the simulation time is a number from 0 to "
               "1000000000 s",
               1},
        BadRun{{"run", "Arvex launch", "--csv-rate=1e400"},
               "",
               "--csv-rate: \"1e400\" is out of range; the telemetry rate is a number above 0 "
               "and at most 1000 Hz",
               1},
        BadRun{{"run", "Arvex launch", "--maxframes=2.5"},
               "",
               "--maxframes: \"2.5\" is not a whole number; the frame count is a whole number of "
               "0 or more",
               1},
        BadRun{{"run", "Arvex launch", "--script=pilot.txt"},
               "at 0: warp nan\n",
               "pilot.txt:1: \"nan\" is not a number; the time acceleration is a number from 0.1 "
               "to 100000",
               1},
        BadRun{
            {"run", "Arvex launch", "--until=staging"}, "", "\"staging\" is not a flight event", 1},
        BadRun{{"run", "Arvex launch", "--until=boster-separation"},
               "",
               "did you mean \"booster separation\"?",
               1},
        BadRun{{"run", "No such scenario"}, "", "scenario \"No such scenario\" not found", 1},
        BadRun{{"run", "Arvex launch", "--script=missing.txt"}, "", "missing.txt", 1},
        // A file without line ends is refused at its first long line, not read until the memory
        // runs out.
        BadRun{{"run", "Arvex launch", "--script=/dev/zero"},
               "",
               "/dev/zero: cannot read the script: line 1 is longer than 65536 bytes",
               1},
        // A vessel may appear during the flight; one that never does is named at the end.
        BadRun{{"run", "Arvex launch", "--vessel=Nobody", "--maxframes=3"},
               "",
               "--vessel: no vessel named \"Nobody\" took part in the run",
               2},
        BadRun{{"run", "Arvex launch", "--script=pilot.txt"},
               "at 0: focus Arvex1\nat 1: launch now\n",
               "pilot.txt:2: \"launch\" is not an action",
               1},
        // Faults only the flight can find name the script line too.
        BadRun{{"run", "Arvex launch", "--script=pilot.txt"},
               "at 0: mfd open left \"Tessaron control\" Arvex1\nat 0.5: mfd button left FLY\n",
               "pilot.txt:2: MFD left: no button labelled \"FLY\"",
               1},
        BadRun{{"run", "Arvex launch", "--script=pilot.txt"},
               "at 0: key Nobody J\n",
               "pilot.txt:1: no vessel named \"Nobody\"",
               1},
        BadRun{{"run", "Arvex launch", "--script=pilot.txt"},
               "at 0: input 250\n",
               "pilot.txt:1: no input box is open",
               1},
        BadRun{{"run", "Arvex launch", "--script=pilot.txt"},
               "at 0: dialog press Done\n",
               "pilot.txt:1: no dialog is open",
               1},
        // Runs that end before what they were asked to reach.
        BadRun{{"run", "Arvex launch", "--runtime=1", "--until=liftoff"},
               "",
               "before the event \"liftoff\"",
               2},
        BadRun{{"run", "Arvex launch", "--maxframes=3", "--script=pilot.txt"},
               "after MECO: stop\n",
               "pilot.txt:1: not played (after MECO)",
               2}));

// Checks both the top-level help and the run command's help for the same topics.
TEST(CommandLine, HelpExplainsOptionsActionsEventsAndExitStatus) {
    Scratch scratch;
    for (const char* help : {"--help", "run --help"}) {
        // "run --help" must become two arguments, so the loop's string only picks the form; the
        // argument lists are spelled out here.
        const ProgramResult result =
            help[0] == '-' ? scratch.run({help}) : scratch.run({"run", "--help"});
        EXPECT_EQ(result.exitCode, 0) << help;
        for (const char* topic : {"--fixedstep", "--maxframes", "--csv-rate", "--trap-fpe",
                                  "mfd button <display>", "booster separation", "Exit status"}) {
            EXPECT_NE(result.out.find(topic), std::string::npos) << help << ": " << topic;
        }
    }
}

// regex_match must cover the whole output, so it is exactly one line of three dot-separated
// numbers and a newline.
TEST(CommandLine, VersionAndTheTreesScenariosWithTheirDescriptions) {
    Scratch scratch;
    const ProgramResult version = scratch.run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("arvex-sim [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;

    // A scenario of the tree's own, in a folder, with a description over two lines.
    const support::TemporaryTree tree("scenario-list", support::kScenarios);
    // A scenario in a subfolder with a two-line description, to see how the listing names and
    // joins it.
    tree.Write("Scenarios/Tests/Pad.scn",
               "BEGIN_DESC\nOne core on the pad,\nfuelled.\nEND_DESC\n"
               "BEGIN_SHIPS\nEND_SHIPS\n");
    const ProgramResult list = scratch.run({"scenarios", "--tree=" + tree.root().string()});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    // The listing names it by its folder path without the .scn ending, joins the description's
    // lines with a space and indents it four spaces; the leading newline makes the name start a
    // line.
    EXPECT_NE(list.out.find("\nTests/Pad\n    One core on the pad, fuelled.\n"), std::string::npos)
        << list.out;
    // The same listing must also show Arvex launch with the opening words of its description.
    EXPECT_NE(list.out.find("\nArvex launch\n    The Arvex heavy launch vehicle"),
              std::string::npos)
        << list.out;
}

// With --maxframes=0 no frame is flown, yet every requested output and the full report must still
// be written.
TEST(CommandLine, NoFramesStillWritesEveryOutput) {
    Scratch scratch;
    const ProgramResult result =
        scratch.run({"run", "Arvex launch", "--maxframes=0", "--save=out/saved.scn",
                     "--state=state.json", "--csv=telemetry.csv", "--report=report"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("after 0 frame(s)"), std::string::npos) << result.out;
    const nlohmann::json state = scratch.readJson("state.json");
    EXPECT_EQ(state.at("time"), 0.0);
    // At time 0 the core has not left the pad.
    EXPECT_EQ(vesselIn(state, "Arvex1").at("status"), "landed");
    // The saved scenario names the core as name:class on one line.
    EXPECT_NE(scratch.read("out/saved.scn").find("Arvex1:Arvex/Arvex-Core"), std::string::npos);
    const auto csvLines = linesWith(scratch.read("telemetry.csv"), "");
    ASSERT_EQ(csvLines.size(), 2u);  // header and the sample at the start
    // The report folder holds its own copies of the telemetry, state and final scenario beside the
    // page and a plot.
    for (const char* name :
         {"index.html", "telemetry.csv", "state.json", "final.scn", "plots/altitude.svg"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(scratch / ("report/" + std::string(name))))
            << name;
    }
}

// Every field a vessel's entry documents, with its shape; the scenario lines are exactly the
// vessel's block of the saved scenario.
TEST(StateDump, HoldsEveryDocumentedFieldOfEachVessel) {
    // One frame only, so the state is taken right after the start.
    Scratch scratch;
    ASSERT_EQ(
        scratch
            .run({"run", "Arvex launch", "--maxframes=1", "--state=state.json", "--save=saved.scn"})
            .exitCode,
        0);
    const nlohmann::json state = scratch.readJson("state.json");
    // After exactly one frame the time equals the default frame length.
    EXPECT_NEAR(state.at("time").get<double>(), app::RunOptions{}.fixedStep, 1e-9);  // a frame
    const std::string saved = scratch.read("saved.scn");
    ASSERT_EQ(state.at("vessels").size(), 2u);  // the core and its satellite
    for (const auto& v : state.at("vessels")) {
        // Each failure inside the loop then names the vessel it came from.
        SCOPED_TRACE(v.at("name").get<std::string>());
        for (const char* field : {"name",
                                  "class",
                                  "status",
                                  "position",
                                  "velocity",
                                  "rotationMatrix",
                                  "altitude",
                                  "apoapsisAltitude",
                                  "periapsisAltitude",
                                  "inclination",
                                  "mass",
                                  "emptyMass",
                                  "propellant",
                                  "thrusters",
                                  "groups",
                                  "meshes",
                                  "touchdownPoints",
                                  "animations",
                                  "pmi",
                                  "crossSections",
                                  "scenarioLines"}) {
            EXPECT_TRUE(v.contains(field)) << field;
        }
        if (v.at("attachedTo").is_null()) {  // a payload reports its carrier's altitude
            const auto& r = v.at("position");
            // For a free vessel the position's length must exceed its altitude by 6371010 m,
            // within 1 m.
            EXPECT_NEAR(std::hypot(r[0].get<double>(), r[1].get<double>(), r[2].get<double>()),
                        6371010.0 + v.at("altitude").get<double>(), 1.0);
        }
        // Each row of the matrix must have unit length; the rows' mutual angles are not checked.
        const auto& m = v.at("rotationMatrix");
        ASSERT_EQ(m.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            double norm = 0.0;
            for (int j = 0; j < 3; ++j) norm += std::pow(m[i][j].get<double>(), 2);
            EXPECT_NEAR(norm, 1.0, 1e-9);
        }
        // Both vessels report three touchdown points.
        EXPECT_EQ(v.at("touchdownPoints").size(), 3u);
        // Rebuilds the block as "name:class", the scenario lines and END; finding it whole proves
        // the lines are the saved block, in order and contiguous.
        std::string block =
            v.at("name").get<std::string>() + ":" + v.at("class").get<std::string>() + "\n";
        for (const auto& line : v.at("scenarioLines")) block += line.get<std::string>() + "\n";
        EXPECT_NE(saved.find(block + "END\n"), std::string::npos) << block;
    }
    const auto& core = vesselIn(state, "Arvex1");
    EXPECT_EQ(core.at("status"), "landed");
    ASSERT_EQ(core.at("propellant").size(), 2u);
    // Propellant entries carry their index, the first being 0; the second must have a positive
    // capacity.
    EXPECT_EQ(core.at("propellant")[0].at("index"), 0);
    EXPECT_GT(core.at("propellant")[1].at("maxMass").get<double>(), 0.0);
    // Groups are keyed by their name, so the main group appears as THGROUP_MAIN.
    EXPECT_TRUE(core.at("groups").contains("THGROUP_MAIN"));
    for (const auto& t : core.at("thrusters")) {
        EXPECT_EQ(t.at("position").size(), 3u);
        // Thruster levels are never negative, and each position has three components.
        EXPECT_GE(t.at("level").get<double>(), 0.0);
    }
    // The satellite names its carrier here, and is the vessel the altitude check above skips.
    EXPECT_EQ(vesselIn(state, "Comsat 1").at("attachedTo"), "Arvex1");
}

}  // namespace
}  // namespace apptest
