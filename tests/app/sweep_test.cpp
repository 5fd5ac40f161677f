// The autopilot flown to every target the pilot may reasonably set: apoapsis 200, 250 and
// 400 km, heading 45, 90 and 135 degrees, on the four-booster and the two-booster vehicle. Each
// flight ends on a lasting orbit, except where the programmed guidance cannot reach one. The
// closed-loop guidance flies a part of the whole table (boosters, targets up to 600 km,
// headings, payloads up to 20 t) through `arvex-sim sweep` and ends each flight on the target
// orbit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <tuple>

#include "program.h"

namespace apptest {
namespace {

constexpr double kLowestPeriapsis = 150000.0;  // a lasting orbit [m]

struct Vehicle {
    const char* scenario;
    const char* core;  // the core vessel's name in it
};

const Vehicle kFourBoosters{"Arvex launch", "Arvex1"};
const Vehicle kTwoBoosters{"Arvex two-booster launch", "Arvex2B"};

using Case = std::tuple<Vehicle, int, int>;  // vehicle, target apoapsis [km], heading [deg]

// The four-booster vehicle's pitch program reaches a 200 km apoapsis early and steep (cut-off
// near 163 km at 6.7 km/s); at the apoapsis the circularisation then needs about 1.1 km/s, a
// minute at the 19.6 m/s^2 limit, during which the vessel sinks below the apoapsis until the
// apoapsis passes the target plus 1 km and ends the burn with the periapsis at 35 to 50 km.
bool guidanceFallsShort(const Vehicle& vehicle, int apoapsisKm) {
    return vehicle.core == kFourBoosters.core && apoapsisKm == 200;
}

class Sweep : public testing::TestWithParam<Case> {};

TEST_P(Sweep, ReachesALastingOrbit) {
    const auto& [vehicle, apoapsisKm, heading] = GetParam();
    Scratch scratch;
    const std::string core = vehicle.core;
    scratch.write("pilot.txt", "at 0: mfd open left \"Tessaron control\" " + core +
                                   "\n"
                                   "at 0: mfd button left 0\n"
                                   "at 0: mfd button left APA\n"
                                   "at 0: input " +
                                   std::to_string(apoapsisKm) +
                                   "\n"
                                   "at 0: mfd button left HDG\n"
                                   "at 0: input " +
                                   std::to_string(heading) +
                                   "\n"
                                   "at 1: mfd button left LCH\n");
    const ProgramResult result =
        scratch.run({"run", vehicle.scenario, "--script=pilot.txt", "--until=autopilot off",
                     "--fixedstep=0.2", "--state=end.json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const nlohmann::json end = scratch.readJson("end.json");
    const auto& state = vesselIn(end, core);
    const double apoapsis = state.at("apoapsisAltitude").get<double>();
    const double periapsis = state.at("periapsisAltitude").get<double>();
    RecordProperty("apoapsis_km", std::to_string(apoapsis / 1000.0));
    RecordProperty("periapsis_km", std::to_string(periapsis / 1000.0));
    EXPECT_LT(apoapsis, (apoapsisKm + 50) * 1000.0) << result.out;
    if (guidanceFallsShort(vehicle, apoapsisKm)) {
        EXPECT_LT(periapsis, kLowestPeriapsis) << "reaches orbit now: update the table";
        EXPECT_NE(result.out.find("cut-off      apoapsis"), std::string::npos) << result.out;
    } else {
        EXPECT_GT(periapsis, kLowestPeriapsis) << result.out;
    }
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
    const auto& [vehicle, apoapsisKm, heading] = info.param;
    return std::string(vehicle.core == kTwoBoosters.core ? "TwoBoosters" : "FourBoosters") + "_" +
           std::to_string(apoapsisKm) + "km_" + std::to_string(heading) + "deg";
}

INSTANTIATE_TEST_SUITE_P(Targets, Sweep,
                         testing::Combine(testing::Values(kFourBoosters, kTwoBoosters),
                                          testing::Values(200, 250, 400),
                                          testing::Values(45, 90, 135)),
                         caseName);

// Fields of a summary.csv row; the quoted scenario and texts hold no commas.
std::vector<std::string> fieldsOf(const std::string& row) {
    std::vector<std::string> fields;
    std::stringstream in(row);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    return fields;
}

// Corners of the table: each vehicle at a low and a high target, every heading and payload met
// at least once, at the step the measurements of the guidance use.
TEST(ClosedLoopSweep, EveryFlightEndsWithinTwoKilometresAndATenthOfADegree) {
    Scratch scratch;
    scratch.write("cases.csv",
                  "scenario,apoapsis,heading,payload\n"
                  "Arvex launch,200,90,0\n"
                  "Arvex launch,400,45,20000\n"
                  "Arvex two-booster launch,250,135,20000\n"
                  "Arvex two-booster launch,600,90,5000\n");
    const ProgramResult result =
        scratch.run({"sweep", "--cases=cases.csv", "--guidance=closed-loop", "--fixedstep=0.02",
                     "--out=table"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> rows =
        linesWith(scratch.read("table/summary.csv"), "closed-loop");
    ASSERT_EQ(rows.size(), 4u);
    for (const std::string& row : rows) {
        const std::vector<std::string> f = fieldsOf(row);
        ASSERT_GE(f.size(), 23u) << row;
        const double target = std::atof(f[2].c_str());
        const double apoapsis = std::atof(f[13].c_str()), periapsis = std::atof(f[14].c_str());
        const double inclination = std::atof(f[15].c_str()), estimate = std::atof(f[16].c_str());
        EXPECT_NEAR(apoapsis, target, 2.0) << row;
        EXPECT_NEAR(periapsis, target, 2.0) << row;
        EXPECT_NEAR(inclination, estimate, 0.1) << row;
        EXPECT_EQ(f[22], "yes") << row;  // passed
    }
}

}  // namespace
}  // namespace apptest
