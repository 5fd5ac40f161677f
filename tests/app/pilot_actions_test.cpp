// What a pilot does besides the MFD, played from a script: the configuration dialog (another
// fairing, the launch offset, a fairing half hidden) and the keys of the core and the upper stage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "program.h"

namespace apptest {
namespace {

// Matches a mesh whose name holds part anywhere in it and whose visibility equals the given value
// exactly.
bool hasMesh(const nlohmann::json& vessel, const std::string& part, int visibility) {
    for (const auto& mesh : vessel.at("meshes")) {
        if (mesh.at("name").get<std::string>().find(part) != std::string::npos &&
            mesh.at("visibility") == visibility) {
            return true;
        }
    }
    return false;
}

TEST(PilotActions, ConfigurationDialogAndKeysOfTheCore) {
    // Each test gets its own folder, so the script and state files of one test never meet
    // another's.
    Scratch scratch;
    scratch.write("pilot.txt",
                  "at 0: dialog open Arvex1\n"
                  "at 0: dialog pick 1021 \"Arvex 8.4 m extended fairing\"\n"
                  "at 0: dialog press Select\n"
                  "at 0: dialog type 1027 3.25\n"
                  "at 0: dialog press Set\n"
                  "at 0: dialog press \"Hide / Show\"\n"
                  "at 0: dialog close\n"
                  "at 0: state configured.json\n"
                  "at 1: key Arvex1 J\n"
                  "at 1: key Arvex1 K\n"
                  "at 2: key Arvex1 Ctrl+J\n"
                  "at 3: stop\n");
    // The script is read from the scratch folder, where the program starts.
    const ProgramResult result = scratch.run({"run", "Arvex launch", "--script=pilot.txt"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const nlohmann::json configured = scratch.readJson("configured.json");
    const auto& core = vesselIn(configured, "Arvex1");
    // The state is taken right after the dialog closed at 0 s, before any key, so it shows only
    // what the dialog changed.
    EXPECT_TRUE(hasMesh(core, "fairing-8m-extended", 0)) << core.at("meshes");  // the hidden half
    EXPECT_TRUE(hasMesh(core, "fairing-8m-extended", 3)) << core.at("meshes");
    // Picking the extended fairing must have replaced the standard one, not added a second.
    EXPECT_FALSE(hasMesh(core, "fairing-8m-standard", 3));
    // Every touchdown point's height follows the launch offset typed into control 1027.
    for (const auto& point : core.at("touchdownPoints")) EXPECT_DOUBLE_EQ(point[2], -18.25);

    // The keys pressed at 1 s and 2 s must each log their event exactly once, at that second, with
    // the time padded to four places before the point.
    for (const char* event : {"t =    1.0 s  booster separation", "t =    1.0 s  fairing jettison",
                              "t =    2.0 s  payload release"}) {
        EXPECT_EQ(linesWith(result.out, event).size(), 1u) << event << "\n" << result.out;
    }
}

TEST(PilotActions, KeysOfTheUpperStageInOrbit) {
    Scratch scratch;
    // The second J is triggered by the first payload release, 10 s after it.
    scratch.write("pilot.txt",
                  "at 5: key EDS1 K\n"
                  "at 10: key EDS1 J\n"
                  "after payload release + 10: key EDS1 J\n"
                  "after payload release + 20: stop\n");
    const ProgramResult result = scratch.run(
        {"run", "Arvex upper stage in orbit", "--script=pilot.txt", "--state=end.json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The K at 5 s jettisons the fairing at that moment.
    EXPECT_EQ(linesWith(result.out, "t =    5.0 s  fairing jettison").size(), 1u) << result.out;
    // The needle has no time in it, so both releases are counted, whenever they happened.
    EXPECT_EQ(linesWith(result.out, "s  payload release").size(), 2u) << result.out;
    const nlohmann::json end = scratch.readJson("end.json");
    for (const char* name : {"Comsat 3", "Comsat 4"}) {
        // After both releases neither payload is attached to anything.
        EXPECT_TRUE(vesselIn(end, name).at("attachedTo").is_null()) << name;
    }
}

// The pilot keys the host handles itself, on a vessel module of another add-on: kill rotation by
// its key, the main throttle while its key is held.
TEST(PilotActions, HostPilotKeysFlyAnotherAddonsCraft) {
    Scratch scratch;
    scratch.write("pilot.txt",
                  "at 1: key Craft1 Numpad5\n"
                  "at 1: hold Craft1 Add\n"
                  "at 4: release Add\n"
                  "at 20: state end.json\n"
                  "at 20: stop\n");
    const ProgramResult result =
        scratch.run({"run", "AddonTest/Spinning craft", "--script=pilot.txt"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const nlohmann::json end = scratch.readJson("end.json");
    const auto& craft = vesselIn(end, "Craft1");
    // The throttle rose only while Add was held, from 1 s to 4 s, and keeps the level it reached.
    EXPECT_NEAR(craft.at("thrusters").at(0).at("level").get<double>(), 0.6, 0.01);
    bool stopping = false;
    for (const auto& line : craft.at("scenarioLines")) {
        const std::string text = line.get<std::string>();
        // Once seen, the tag stays seen for the remaining lines.
        stopping = stopping || text == "  TAG stopping";
        double x = 0, y = 0, z = 0;  // [deg/s]
        // Lines that do not hold three numbers after VROT are skipped; each line that does must
        // show almost no rotation left.
        if (std::sscanf(text.c_str(), "  VROT %lf %lf %lf", &x, &y, &z) == 3) {
            EXPECT_LT(std::fabs(x) + std::fabs(y) + std::fabs(z), 0.05) << text;
        }
    }
    // Only a VROT line leads to a rotation check, so this tag is what proves the craft reported
    // its stopping at all.
    EXPECT_TRUE(stopping) << craft.at("scenarioLines");
}

}  // namespace
}  // namespace apptest
