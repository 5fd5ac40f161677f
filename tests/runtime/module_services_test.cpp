// What the host offers modules besides vessels: module handles and symbols, module entry
// points, visuals and device meshes, keys, the current directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "runtime_fixture.h"
#include "support/names.h"

namespace runtime_test {
namespace {

// Adds nothing to RuntimeTest: the probe classes, Start() and Events() come from the fixture.
class ModuleServicesTest : public RuntimeTest {};

TEST_F(ModuleServicesTest, LoadedModulesAreFoundByNameAndTheirSymbols) {
    sim::Simulation& s = Start();
    VESSELSTATUS vs{};
    s.createVessel("P", kProbeClass, vs);
    // Creating the probe vessel loaded its module, so the module can now be found by name.
    const HMODULE probe = GetModuleHandleA("RuntimeProbe");
    ASSERT_NE(probe, nullptr);
    // Lookup ignores case, the extension (.dll or .so) and the slash style. It also accepts the
    // folder part, as long as that part matches the module's own path.
    for (const char* name :
         {"runtimeprobe.dll", "Tests\\RuntimeProbe", "Modules/Tests/RuntimeProbe.so"}) {
        EXPECT_EQ(GetModuleHandleA(name), probe) << name;
    }
    // A partial name, a wrong folder and a module not loaded in this test all fail.
    for (const char* name : {"Probe", "Other\\RuntimeProbe", "Arvex-Core"})
        EXPECT_EQ(GetModuleHandleA(name), nullptr) << name;
    // The exported symbol's address is returned. ProbeFlag is a const char the probe module
    // exports with value 1.
    const auto* flag = reinterpret_cast<const char*>(GetProcAddress(probe, "ProbeFlag"));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(*flag, 1);
    // A name the module does not export gives null rather than some other symbol.
    EXPECT_EQ(GetProcAddress(probe, "XRVesselCtrlFlag"), nullptr);
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);  // the host program itself
}

TEST_F(ModuleServicesTest, ModulesThatAttachThemselvesAreLoggedWithTheirBuild) {
    sim::Simulation& s = Start();
    VESSELSTATUS vs{};
    s.createVessel("Spent", support::kFairingHalfClass, vs);
    ASSERT_FALSE(s.log().empty());
    // Creating a fairing half loads Arvex-Spent. Its log line names the file and ends with the
    // build and API numbers.
    EXPECT_NE(s.log().back().find("Arvex-Spent.so [Build "), std::string::npos) << s.log().back();
    EXPECT_NE(s.log().back().find(", API 160828]"), std::string::npos) << s.log().back();
}

// Modules turn their build dates into version numbers with the host's Date2Int.
TEST(Date2Int, YearMonthDayFromABuildDate) {
    // The result is YYMMDD. "Aug 28 2016" gives 16*10000 + 8*100 + 28 = 160828. An unknown month
    // counts as 13, so "Foo 1 2020" gives 20*10000 + 13*100 + 1 = 201301.
    const std::pair<const char*, int> cases[] = {
        {"Aug 28 2016", 160828}, {"Jan 11 2024", 240111},
        {"Aug  7 2019", 190807},  // as __DATE__ pads the day
        {"dEC 31 1999", 991231},  // the month without regard to case
        {"Foo 1 2020", 201301},   // an unknown month is the thirteenth
    };
    for (const auto& [date, number] : cases) {
        std::string text = date;
        EXPECT_EQ(Date2Int(text.data()), number) << date;
    }
}

// The load callback learns whether its call loaded the mesh; later calls find the same one.
TEST(MeshTemplates, LoadCallbackTellsTheFirstLoad) {
    // The vector is static because the callback must be a capture-free lambda to convert to the
    // LoadMeshClbkFunc function pointer.
    static std::vector<std::pair<MESHHANDLE, bool>> loads;
    const LoadMeshClbkFunc note = [](MESHHANDLE mesh, bool firstLoad) {
        loads.emplace_back(mesh, firstLoad);
    };
    const MESHHANDLE first = oapiLoadMeshGlobal("Tests\\CallbackMesh", note);
    // The different-case name finds the mesh already loaded, returns the same handle and reports
    // firstLoad false.
    const MESHHANDLE again = oapiLoadMeshGlobal("tests\\callbackmesh", note);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(again, first);
    // A load without a callback records nothing, so exactly two entries are expected.
    EXPECT_EQ(oapiLoadMeshGlobal("Tests\\CallbackMesh"), first);
    EXPECT_EQ(loads, (std::vector<std::pair<MESHHANDLE, bool>>{{first, true}, {first, false}}));
}

TEST_F(ModuleServicesTest, InitModuleOnLoadAndExitModuleWhenTheLastVesselGoes) {
    // The probe's ExitModule sets this variable, and it outlives the module. It is cleared first
    // so a variable left from an earlier unload in the same process cannot pass the check below.
    unsetenv("RUNTIME_PROBE_EXITED");
    sim::Simulation& s = Start();
    VESSELSTATUS vs{};
    s.createVessel("P1", kProbeClass, vs);
    s.createVessel("P2", kProbeClass, vs);
    // The second vessel of the same class reuses the loaded module, so InitModule runs once.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "InitModule"), 1);
    s.deleteVessel(*s.findVessel("P1"));
    EXPECT_EQ(std::getenv("RUNTIME_PROBE_EXITED"), nullptr);
    s.deleteVessel(*s.findVessel("P2"));
    EXPECT_NE(std::getenv("RUNTIME_PROBE_EXITED"), nullptr);
    // After ExitModule the module is unloaded. Events() needs the module loaded, so it is not
    // called from here on.
    EXPECT_EQ(GetModuleHandleA("RuntimeProbe"), nullptr);
}

TEST_F(ModuleServicesTest, VisualsRunTheCallbacksAndKeepMaterialsOfDeviceMeshes) {
    sim::Simulation& s = Start();
    VESSELSTATUS vs{};
    sim::HostVessel& v = s.createVessel("P", kProbeClass, vs);
    const VISHANDLE vis = s.createVisual(v);
    // A second request for the same vessel returns the existing visual, not a new one.
    EXPECT_EQ(s.createVisual(v), vis);  // one visual per vessel
    ASSERT_EQ(v.visual->devMeshes.size(), 1u);
    const sim::DevMeshRecord& dev = *v.visual->devMeshes.front();
    EXPECT_EQ(v.meshes.at(dev.meshIndex).name, "Tests\\probe");
    // Material 2 is the one the probe's clbkVisualCreated set, with emissive green 0.5.
    const MATERIAL glow = dev.materials.at(2);
    EXPECT_FLOAT_EQ(glow.emissive.g, 0.5f);
    const auto oldDevMesh = reinterpret_cast<DEVMESHHANDLE>(v.visual->devMeshes.front().get());
    s.destroyVisual(v);
    EXPECT_EQ(v.visual, nullptr);
    EXPECT_EQ(v.iface->GetDevMesh(vis, 0), nullptr);
    // The old device-mesh handle is refused with result 3 instead of taking the material.
    EXPECT_EQ(oapiSetMaterial(oldDevMesh, 2, &glow), 3);  // the device mesh went with its visual
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "visualcreated P"), 1);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "visualdestroyed P"), 1);
}

TEST_F(ModuleServicesTest, KeysGoToTheFocusVesselDownThenUp) {
    sim::Simulation& s = Start();
    VESSELSTATUS vs{};
    s.createVessel("P", kProbeClass, vs);
    // The probe returns 1 for a key going down. The key code 36 in the events is OAPI_KEY_J, and
    // "ctrl" comes from the held left Control.
    EXPECT_EQ(s.pressKey(OAPI_KEY_J, {OAPI_KEY_LCONTROL}), 1);
    EXPECT_EQ(Events().back(), "keyup 36 ctrl P");
    EXPECT_EQ(Events()[Events().size() - 2], "keydown 36 ctrl P");
}

TEST(WindowsServices, CurrentDirectoryOrTheSizeNeeded) {
    const std::string cwd = fs::current_path().string();
    char small[2] = {'x', 'y'};
    // With a 2-byte buffer the result is the size needed, including the terminator, and the buffer
    // is left untouched.
    EXPECT_EQ(GetCurrentDirectoryA(sizeof small, small), cwd.size() + 1);
    EXPECT_EQ(small[0], 'x');
    char buffer[4096];
    // When the buffer is big enough the result is the length without the terminator.
    EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), cwd.size());
    EXPECT_EQ(std::string(buffer), cwd);
}

}  // namespace
}  // namespace runtime_test
