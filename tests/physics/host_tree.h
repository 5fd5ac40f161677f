// A runtime tree of a test's own beside the built one: the built modules and class
// configurations, the probe vessel class, and a simulation on it. The host reads the
// preferences from the current directory, so the test runs inside this tree.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "probe_log.h"
#include "runtime/simulation.h"

namespace physicstest {

namespace fs = std::filesystem;

inline constexpr double kFrame = 0.1;  // [s]
inline constexpr const char* kProbeClass = "PhysicsTest\\Probe";

class HostTree : public ::testing::Test {
  protected:
    // Keeps the starting directory so the destructor can return to it before the temporary tree is
    // removed.
    HostTree() : previous_directory_(fs::current_path()) {
        const char* built = std::getenv("ARVEX_TREE");
        if (built == nullptr) throw std::runtime_error("ARVEX_TREE is not set");
        const fs::path tree = built;
        // mkdtemp replaces the trailing XXXXXX in the buffer itself, so root_ is read from pattern
        // only after the call succeeds.
        std::string pattern = (fs::temp_directory_path() / "arvex-physics-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        root_ = pattern;
        // The modules, scenarios and preferences are linked, not copied. Config is a real folder
        // so the probe class file can sit beside the linked shipped configurations.
        for (const char* shared : {"Modules", "Scenarios", "Arvex_Prefs.ini"})
            fs::create_symlink(tree / shared, root_ / shared);
        fs::create_directories(root_ / "Config" / "PhysicsTest");
        fs::create_directory_symlink(tree / "Config" / "Arvex", root_ / "Config" / "Arvex");
        std::ofstream(root_ / "Config" / "PhysicsTest" / "Probe.cfg")
            << "Module = PhysicsTest\\Probe\n";
        // Done last, so if any step above throws, the working directory is left as it was.
        fs::current_path(root_);
    }

    ~HostTree() override {
        // The simulation goes first, while its tree still exists.
        simulation_.reset();
        fs::current_path(previous_directory_);
        fs::remove_all(root_);
    }

    // Built on first use; plugins named in the preferences are not loaded and warnings are
    // dropped.
    sim::Simulation& Sim() {
        if (!simulation_) {
            sim::SimulationOptions options;
            options.loadConfiguredPlugins = false;
            options.warningSink = [](const std::string&) {};
            simulation_ = std::make_unique<sim::Simulation>(root_, options);
        }
        return *simulation_;
    }

    static ProbeLog& Log(sim::HostVessel& probe) {
        // RTLD_NOLOAD only finds a module the host already loaded. The path is relative to the
        // tree, and dlclose just drops the reference this dlopen added.
        void* module = dlopen((fs::current_path() / "Modules/PhysicsTest/Probe.so").c_str(),
                              RTLD_NOW | RTLD_NOLOAD);
        if (module == nullptr) throw std::runtime_error("the probe module is not loaded");
        auto log_of = reinterpret_cast<ProbeLogOfFn>(dlsym(module, "ProbeLogOf"));
        dlclose(module);
        return *log_of(probe.iface);
    }

  private:
    fs::path previous_directory_;
    fs::path root_;
    std::unique_ptr<sim::Simulation> simulation_;
};

}  // namespace physicstest
