// The entry points of the four vessel modules as the host finds them when it loads them.
#include <dlfcn.h>

#include <cstring>

#include "runtime/module_registry.h"
#include "runtime/world.h"
#include "vessel_tree.h"

namespace vesseltest {
namespace {

class ModuleEntry : public VesselTree {};

struct ModuleCase {
    const char* className;
    const char* file;
    std::vector<const char*> exports;
    bool versioned;  // publishes its version and build date and hands itself to InitLib
};

// The module's base address: its handle on Windows, and the address its load handler hands on.
HINSTANCE BaseAddress(const sim::ModuleLibrary& module) {
    Dl_info info{};
    if (dladdr(module.symbol("ovcInit"), &info) == 0) return nullptr;
    return static_cast<HINSTANCE>(info.dli_fbase);
}

TEST_F(ModuleEntry, ModulesExportTheirEntryPointsAndHandThemselvesToTheHost) {
    const std::string upperStage = Class("Stage", support::kStageModule);
    const ModuleCase modules[] = {
        {kFairingHalfClass, "Arvex-Spent", {}, true},
        {kBoosterClass, "Arvex-LRB", {}, true},
        {upperStage.c_str(), "Arvex-EDS", {"InitModule", "secInit"}, true},
        {support::kCoreClass, "Arvex-Core", {"InitModule", "secInit"}, false},
    };
    for (const ModuleCase& m : modules) {
        SCOPED_TRACE(m.file);
        Create("Vessel", m.className, OverPole(300e3));
        sim::ModuleLibrary* module = Sim().modules().find(m.file);
        ASSERT_NE(module, nullptr);
        for (const char* name : {"ovcInit", "ovcExit"})
            EXPECT_NE(module->symbol(name), nullptr) << name;
        for (const char* name : m.exports) EXPECT_NE(module->symbol(name), nullptr) << name;
        EXPECT_EQ(module->instance(), BaseAddress(*module));
        EXPECT_EQ(GetModuleHandleA(m.file), module->instance());

        const auto version = module->function<int (*)()>("GetModuleVersion");
        const auto date = module->function<char* (*)()>("ModuleDate");
        // The host logs each module handed to it by its file.
        const std::string attached = std::string("/") + m.file + ".so";
        bool logged = false;
        for (const std::string& line : Sim().world().log) {
            logged = logged || line.find(attached) != std::string::npos;
        }
        if (m.versioned) {
            ASSERT_NE(version, nullptr);
            EXPECT_EQ(version(), 160828);  // "Aug 28 2016"
            ASSERT_NE(date, nullptr);
            EXPECT_EQ(std::strlen(date()), 11u);  // "Mmm dd yyyy"
            EXPECT_TRUE(logged) << "the module did not hand itself to InitLib";
        } else {
            EXPECT_EQ(version, nullptr);
            EXPECT_EQ(date, nullptr);
            EXPECT_FALSE(logged) << "the module handed itself to InitLib";
        }
        EndSimulation();
    }
}

}  // namespace
}  // namespace vesseltest
