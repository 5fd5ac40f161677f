// Batches as a user runs them: a sweep from a case file, dispersions split into shards that GNU
// parallel flies and `merge` joins, reproduction from the seed, the errors a user meets, and
// `compare` of two runs. The flights are cut short (--runtime) where only the bookkeeping is
// under test; the closed-loop guidance's flights to orbit are in sweep_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program.h"

namespace apptest {
namespace {

// Short flights at the tests' coarse step: the batch machinery, not the orbit, is under test.
const std::vector<std::string> kShortFlights = {"--fixedstep=0.2", "--runtime=60"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// One run of 100 dispersed flights, and the same 100 as two shards of 50 flown by GNU parallel
// and merged: the merged report holds the same flights and the same statistics.
TEST(Batch, ShardsFlownByGnuParallelMergeIntoTheWholeRun) {
    Scratch scratch;
    const std::string common =
        "--runs=100 --seed=7 --guidance=closed-loop --fixedstep=0.2 --runtime=60";
    const ProgramResult whole =
        scratch.shell("\"$ARVEX_SIM\" dispersions " + common + " --out=whole");
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    const ProgramResult shards =
        scratch.shell("parallel --will-cite --halt now,fail=1 \"$ARVEX_SIM\" dispersions " +
                      common + " --jobs=1 --shard={}/2 --out=shards ::: 1 2");
    ASSERT_EQ(shards.exitCode, 0) << shards.err << shards.out;
    const ProgramResult merged = scratch.run(
        {"merge", "shards/shard-1-of-2.csv", "shards/shard-2-of-2.csv", "--out=merged"});
    ASSERT_EQ(merged.exitCode, 0) << merged.err;

    EXPECT_EQ(scratch.read("merged/statistics.csv"), scratch.read("whole/statistics.csv"));
    EXPECT_EQ(scratch.read("merged/summary.csv"), scratch.read("whole/summary.csv"));
    EXPECT_EQ(linesWith(scratch.read("whole/summary.csv"), "closed-loop").size(), 100u);
    EXPECT_EQ(linesWith(scratch.read("shards/shard-1-of-2.csv"), "closed-loop").size(), 50u);
    for (const char* file :
         {"index.html", "plots/histogram-apoapsis.svg", "plots/apoapsis-periapsis.svg",
          "plots/histogram-propellant-margin.svg"})
        EXPECT_TRUE(std::filesystem::exists(scratch / "merged" / file)) << file;

    // A shard missing, or given twice, makes no report.
    const ProgramResult missing =
        scratch.run({"merge", "shards/shard-1-of-2.csv", "--out=incomplete"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("hold 50 of 100 flights"), std::string::npos) << missing.err;
    const ProgramResult twice =
        scratch.run({"merge", "shards/shard-1-of-2.csv", "shards/shard-1-of-2.csv", "--out=twice"});
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_NE(twice.err.find("is in another shard file too"), std::string::npos) << twice.err;
    EXPECT_FALSE(std::filesystem::exists(scratch / "incomplete" / "index.html"));
}

// The draws follow the seed: the same seed flies the same vehicles, another seed others; each
// draw is flown with both guidance modes.
TEST(Batch, DispersionsAreReproducedFromTheSeed) {
    Scratch scratch;
    const auto run = [&](const std::string& seed, const std::string& out) {
        const ProgramResult r = scratch.run(
            with({"dispersions", "--runs=2", "--seed=" + seed, "--out=" + out}, kShortFlights));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return scratch.read(out + "/summary.csv");
    };
    const std::string first = run("11", "a"), again = run("11", "b"), other = run("12", "c");
    EXPECT_EQ(first, again);
    EXPECT_NE(first.substr(first.find("index,")), other.substr(other.find("index,")));
    EXPECT_EQ(linesWith(first, ",programmed,").size(), 2u);
    EXPECT_EQ(linesWith(first, ",closed-loop,").size(), 2u);
}

// A sweep of the cases in a CSV file, with the columns it names and the options' values for
// the others.
TEST(Batch, SweepFliesTheCasesOfAFile) {
    Scratch scratch;
    scratch.write("cases.csv",
                  "scenario,apoapsis,payload\n"
                  "Arvex launch,300,0\n"
                  "Arvex two-booster launch,400,20000\n");
    const ProgramResult r = scratch.run(with(
        {"sweep", "--cases=cases.csv", "--heading=45", "--guidance=closed-loop", "--out=sweep"},
        kShortFlights));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string summary = scratch.read("sweep/summary.csv");
    EXPECT_EQ(linesWith(summary, "\"Arvex launch\",300,45,closed-loop,0,").size(), 1u) << summary;
    EXPECT_EQ(linesWith(summary, "\"Arvex two-booster launch\",400,45,closed-loop,20000,").size(),
              1u)
        << summary;
    // Cut short, no flight reaches its orbit: each says what it did instead.
    EXPECT_EQ(linesWith(summary, "still in phase 2 at the end of the run").size(), 2u) << summary;
    EXPECT_TRUE(std::filesystem::exists(scratch / "sweep" / "plots" / "periapsis-error.svg"));
    EXPECT_NE(scratch.read("sweep/index.html").find("Arvex two-booster launch"), std::string::npos);
}

TEST(Batch, MistakesAreNamedOnOneLine) {
    Scratch scratch;
    scratch.write("cases.csv", "scenario,apoapsis\nArvex launch,high\n");
    scratch.write("spread.cfg", "thrust = normal 0.01\nisp = lognormal 0.1\n");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } const cases[] = {
        {{"sweep", "--cases=cases.csv", "--out=x"}, "cases.csv:2: \"high\" is no number"},
        {{"sweep", "--scenario=Nowhere", "--out=x"}, "scenario \"Nowhere\" not found"},
        {{"sweep", "--guidance=open-loop", "--out=x"}, "\"open-loop\" is not a guidance mode"},
        {{"dispersions", "--dispersions=spread.cfg", "--out=x"},
         "spread.cfg:2: \"lognormal\" is not a distribution"},
        {{"dispersions", "--shard=3/2", "--out=x"}, "--shard \"3/2\": expected I/N"},
        {{"merge", "cases.csv", "--out=x"}, "cases.csv:1: not the header of a result file"},
    };
    for (const Case& c : cases) {
        const ProgramResult r = scratch.run(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(linesWith(r.err, "arvex-sim:").size(), 1u) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(scratch / "x"));
}

// Two runs of one scenario with different targets, compared: their telemetry in the plots and
// the difference of what they achieved.
TEST(Batch, CompareOverlaysTwoRunsAndDiffsTheirSummaries) {
    Scratch scratch;
    for (const char* apoapsis : {"200", "400"}) {
        const ProgramResult r =
            scratch.run({"run", "Arvex launch", "--launch", std::string("--apoapsis=") + apoapsis,
                         "--fixedstep=0.2", "--runtime=200", std::string("--report=r") + apoapsis});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    const ProgramResult r = scratch.run({"compare", "r200", "r400/telemetry.csv", "--out=cmp"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(linesWith(r.out, "end: apoapsis").size(), 1u) << r.out;
    EXPECT_EQ(linesWith(r.out, "max dynamic pressure").size(), 1u) << r.out;
    const std::string plot = scratch.read("cmp/plots/altitude.svg");
    EXPECT_EQ(linesWith(plot, "<polyline").size() >= 2, true);
    EXPECT_NE(plot.find("r200"), std::string::npos);
    EXPECT_NE(plot.find("telemetry.csv"), std::string::npos);
}

}  // namespace
}  // namespace apptest
