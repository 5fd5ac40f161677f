// Where the program's outputs go and when: standard output, pipes, files whole or not at all,
// every path checked before the flight, telemetry as the flight goes, report folders replaced
// whole; and a run ended by a signal, which still writes everything asked for.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <regex>

#include "program.h"
#include "support/built_tree.h"

namespace apptest {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace fs = std::filesystem;

constexpr char kCsvHeaderStart[] = "vessel,time [s],mission time [s],";

// A flight that lasts long: the vehicle stands on the pad for a year of frames, unless stopped.
const std::vector<std::string> kLongRun = {"run", "Arvex launch", "--runtime=1000000000"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The time [s] of the last telemetry row: its second field, after the vessel's name.
double lastSampleTime(const std::string& csv) {
    const std::string last = linesWith(csv, ",").back();
    return std::stod(last.substr(last.find(',') + 1));
}

TEST(Outputs, StandardOutputTakesTheTelemetryAndTheLogMovesToStandardError) {
    Scratch scratch;
    const ProgramResult result =
        scratch.run({"run", "Arvex launch", "--maxframes=30", "--fixedstep=0.1", "--csv=-"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.rfind(kCsvHeaderStart, 0), 0u) << result.out;
    EXPECT_EQ(linesWith(result.out, "").size(), 5u) << result.out;  // header, t = 0 to 3 s
    EXPECT_THAT(result.err, HasSubstr("Run ended at t = 3.0 s after 30 frame(s)"));
    EXPECT_THAT(result.err, HasSubstr("Summary of Arvex1"));
    EXPECT_FALSE(fs::exists(scratch / "-"));
}

// Names are bytes: a scenario saved on Windows names its vessels in Latin-1. Such a name never
// fails a run; JSON, HTML and SVG show its byte as the Latin-1 character.
TEST(Outputs, NamesThatAreNotUtf8AreWrittenAsLatin1) {
    Scratch scratch;
    std::string scenario =
        support::ReadFile(support::SourceTree() / "data" / "Scenarios" / "Arvex launch.scn");
    for (auto at = scenario.find("Arvex1"); at != std::string::npos; at = scenario.find("Arvex1"))
        scenario.replace(at, 6, "Arv\xe9x1");
    scratch.write("latin.scn", scenario);
    scratch.write("pilot.txt",
                  "at 0: mfd open left \"Tessaron control\"\nat 0: snapshot left pad\n");
    const ProgramResult result =
        scratch.run({"run", "latin.scn", "--maxframes=10", "--script=pilot.txt",
                     "--state=state.json", "--save=saved.scn", "--report=report"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(hasVessel(scratch.readJson("state.json"), "Arv\u00e9x1"));
    EXPECT_THAT(scratch.read("saved.scn"), HasSubstr("Arv\xe9x1:Arvex/Arvex-Core"));  // as read
    for (const char* file : {"report/index.html", "report/pad.svg"}) {
        EXPECT_THAT(scratch.read(file), HasSubstr("Arv&#xE9;x1")) << file;
        EXPECT_THAT(scratch.read(file), Not(HasSubstr("\xe9"))) << file;
    }
}

// Telemetry reaches a pipe while the flight still flies: a reader sees rows within a second
// or so, not at the end of the run.
TEST(Outputs, TelemetryIsStreamedToAPipeAsTheFlightGoes) {
    Scratch scratch;
    const fs::path pipe = scratch / "telemetry";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const pid_t program = scratch.start(with(kLongRun, {"--csv=telemetry"}));
    const int fd = open(pipe.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    std::string received;
    const auto readSome = [&](int timeoutMs) {
        pollfd wait{fd, POLLIN, 0};
        char chunk[4096];
        const ssize_t n = poll(&wait, 1, timeoutMs) > 0 ? ::read(fd, chunk, sizeof chunk) : 0;
        if (n > 0) received.append(chunk, static_cast<std::size_t>(n));
        return n > 0;
    };
    // The header and a row arrive while the vehicle still stands on the pad for its year.
    while (std::count(received.begin(), received.end(), '\n') < 2 && readSome(30000)) {
    }
    const std::string whileFlying = received;
    kill(program, SIGINT);
    while (readSome(30000)) {  // the rest, up to the interruption
    }
    close(fd);
    const ProgramResult result = scratch.finish(program);
    EXPECT_EQ(whileFlying.rfind(kCsvHeaderStart, 0), 0u) << whileFlying;
    EXPECT_GE(std::count(whileFlying.begin(), whileFlying.end(), '\n'), 2) << whileFlying;
    EXPECT_EQ(result.exitCode, 130) << result.err;
    EXPECT_TRUE(fs::is_fifo(pipe));
}

struct BadOutput {
    std::vector<std::string> args;
    const char* option;  // what the error starts with
    const char* cause;
};

void PrintTo(const BadOutput& bad, std::ostream* os) {
    for (const std::string& arg : bad.args) *os << arg << " ";
}

class OutputPathError : public testing::TestWithParam<BadOutput> {};

// Each output's place is checked before the scenario loads, and the error names the option
// and the system's cause; a folder that is no report is never replaced.
TEST_P(OutputPathError, NamesTheOptionBeforeTheFlight) {
    Scratch scratch;
    scratch.write("occupied", "a file where a folder would be\n");
    fs::create_directories(scratch / "notes");
    scratch.write("notes/mine.txt", "the user's own\n");
    const ProgramResult result =
        scratch.run(with({"run", "Arvex launch", "--maxframes=5"}, GetParam().args));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(linesWith(result.err, "").size(), 1u) << result.err;
    EXPECT_EQ(result.err.rfind(std::string("arvex-sim: ") + GetParam().option, 0), 0u)
        << result.err;
    EXPECT_THAT(result.err, HasSubstr(GetParam().cause));
    EXPECT_THAT(result.out, Not(HasSubstr("Run ended")));  // nothing was flown
    EXPECT_EQ(scratch.read("notes/mine.txt"), "the user's own\n");
    EXPECT_THAT(scratch.temporaries(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Places, OutputPathError,
    testing::Values(
        BadOutput{
            {"--csv=occupied/flight.csv"}, "--csv: ", "cannot make the folder: Not a directory"},
        BadOutput{{"--save=notes"}, "--save: ", "Is a directory"},
        BadOutput{{"--report=occupied"}, "--report: ", "Not a directory"},
        BadOutput{{"--report=notes"}, "--report: ", "not a report of arvex-sim"},
        BadOutput{{"--report=-"}, "--report: ", "\"-\" (standard output) cannot hold a folder"},
        BadOutput{{"--csv=-", "--save=-"}, "only one of --save, --state and --csv", "\"-\""},
        // Outputs opened before the one at fault leave nothing behind.
        BadOutput{{"--csv=flight.csv", "--report=report", "--save=occupied/saved.scn"},
                  "--save: ",
                  "Not a directory"}));

// A second run into the same report folder replaces it whole; a run that fails leaves the
// earlier report as it was.
TEST(Outputs, AReportFolderIsReplacedWholeOrNotAtAll) {
    Scratch scratch;
    const auto snapshotScript = [&](const std::string& name) {
        scratch.write(name + ".txt",
                      "at 0: mfd open left \"Tessaron control\" Arvex1\n"
                      "at 0: snapshot left " +
                          name + "\n");
        return "--script=" + name + ".txt";
    };
    const auto flyInto = [&](const std::string& script) {
        return scratch.run({"run", "Arvex launch", "--maxframes=3", script, "--report=report"});
    };
    ASSERT_EQ(flyInto(snapshotScript("first-run")).exitCode, 0);
    ASSERT_TRUE(fs::exists(scratch / "report/first-run.svg"));
    scratch.write("failing.txt",
                  "at 0: mfd open left \"Tessaron control\" Arvex1\n"
                  "at 0: snapshot left failing-run\nat 0.04: key Nobody J\n");
    ASSERT_EQ(flyInto("--script=failing.txt").exitCode, 1);
    EXPECT_TRUE(fs::exists(scratch / "report/first-run.svg"));
    EXPECT_FALSE(fs::exists(scratch / "report/failing-run.svg"));
    ASSERT_EQ(flyInto(snapshotScript("second-run")).exitCode, 0);
    EXPECT_TRUE(fs::exists(scratch / "report/second-run.svg"));
    EXPECT_FALSE(fs::exists(scratch / "report/first-run.svg"));
    EXPECT_THAT(scratch.temporaries(), IsEmpty());
}

struct StopSignal {
    int number;
    int exitCode;
    const char* name;
};

void PrintTo(const StopSignal& s, std::ostream* os) {
    *os << s.name;
}

class Interrupted : public testing::TestWithParam<StopSignal> {};

// Ctrl+C or SIGTERM in the middle of the ascent: the flight stops at the next frame, every
// output is written as of that moment, the report says so, and the exit status is the signal's.
TEST_P(Interrupted, StopsAtTheNextFrameAndWritesEveryOutput) {
    const StopSignal& stop = GetParam();
    Scratch scratch;
    const pid_t program = scratch.start(
        with(kLongRun, {"--script=" + demoScript().string(), "--fixedstep=0.02", "--csv=flight.csv",
                        "--state=state.json", "--save=saved.scn", "--report=report"}));
    ASSERT_TRUE(scratch.waitFor("program.out", "liftoff"));
    kill(program, stop.number);
    const ProgramResult result = scratch.finish(program);
    ASSERT_EQ(result.exitCode, stop.exitCode) << result.err;

    std::smatch at;
    const std::regex ended(std::string("Run interrupted by ") + stop.name +
                           " at t = ([0-9.]+) s after [0-9]+ frame");
    ASSERT_TRUE(std::regex_search(result.out, at, ended)) << result.out;
    const double stoppedAt = std::stod(at[1]);
    EXPECT_NEAR(scratch.readJson("state.json").at("time").get<double>(), stoppedAt, 0.05);
    EXPECT_NEAR(scratch.readJson("report/state.json").at("time").get<double>(), stoppedAt, 0.05);
    // A sample a second up to the stop; the log gives the time to a tenth.
    EXPECT_LE(lastSampleTime(scratch.read("flight.csv")), stoppedAt + 0.05);
    EXPECT_GT(lastSampleTime(scratch.read("flight.csv")), stoppedAt - 1.05);
    EXPECT_EQ(scratch.read("flight.csv"), scratch.read("report/telemetry.csv"));
    EXPECT_THAT(scratch.read("saved.scn"), HasSubstr("Arvex1:Arvex/Arvex-Core"));
    EXPECT_THAT(scratch.read("report/index.html"),
                HasSubstr(std::string("interrupted  by ") + stop.name + " at T+"));
    EXPECT_THAT(scratch.temporaries(), IsEmpty());

    // What it saved flies on.
    EXPECT_EQ(scratch.run({"run", (scratch / "saved.scn").string(), "--maxframes=10"}).exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted,
                         testing::Values(StopSignal{SIGINT, 130, "SIGINT"},
                                         StopSignal{SIGTERM, 143, "SIGTERM"}));

// A second signal ends the program at once, here while it waits for a reader of a pipe it was
// asked to write; what it was still building beside its targets goes with it.
TEST(Interrupted, ASecondSignalEndsAtOnceAndLeavesNoTemporaries) {
    Scratch scratch;
    ASSERT_EQ(mkfifo((scratch / "nobody-reads").c_str(), 0600), 0);
    const pid_t program = scratch.start(
        with(kLongRun, {"--csv=flight.csv", "--report=report", "--state=nobody-reads"}));
    const auto building = [&] { return scratch.temporaries().size() == 2; };  // CSV, report
    for (int i = 0; i < 12000 && !building(); ++i) usleep(10000);
    ASSERT_TRUE(building());
    kill(program, SIGTERM);
    usleep(100000);
    kill(program, SIGTERM);
    const ProgramResult result = scratch.finish(program);
    EXPECT_EQ(result.exitCode, 143);
    EXPECT_THAT(result.err, HasSubstr("stopped at once"));
    EXPECT_THAT(scratch.temporaries(), IsEmpty());
    EXPECT_FALSE(fs::exists(scratch / "flight.csv"));
    EXPECT_FALSE(fs::exists(scratch / "report"));
}

}  // namespace
}  // namespace apptest
