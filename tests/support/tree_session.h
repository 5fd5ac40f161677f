// A simulation on a temporary tree of the test's own: started on first use, ended and started
// again at will, one at a time; it collects its warnings. Test fixtures derive from it together
// with ::testing::Test.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/simulation.h"
#include "support/simulation_start.h"
#include "support/temporary_tree.h"

namespace support {

class TreeSession {
  public:
    // A tree named after `name` holding the given parts (TreePart) of the built one; its
    // simulations load the plug-ins named.
    explicit TreeSession(const std::string& name, unsigned parts = kModules | kClasses,
                         std::vector<std::string> plugins = {});
    ~TreeSession();  // ends the simulation before the tree goes
    TreeSession(const TreeSession&) = delete;
    TreeSession& operator=(const TreeSession&) = delete;

    // The simulation, started on first use.
    sim::Simulation& Sim();
    // A new simulation, in place of the one before.
    sim::Simulation& Start();
    // Ends the simulation; the next Sim() starts a fresh one on the same tree.
    void EndSimulation();
    // A new simulation holding the scenario.
    sim::Simulation& Load(const std::string& text, const std::string& source = "test.scn");

    // The vessel of that name; throws when there is none.
    sim::HostVessel& Vessel(const std::string& name);
    // The names of the vessels, in list order.
    std::vector<std::string> Names();

    sim::HostVessel& Create(const std::string& name, const std::string& className,
                            const VESSELSTATUS& status);
    VESSELSTATUS LowOrbit();
    VESSELSTATUS OverPole(double altitude, double descentSpeed = 0.0);
    VESSELSTATUS Landed();

    void Write(const std::filesystem::path& relative, const std::string& text) const;
    std::string WriteClass(const std::string& folder, const std::string& name,
                           const std::string& items) const;

  private:
    TemporaryTree tree_;  // made before, and removed after, all below
    std::vector<std::string> plugins_;
    std::unique_ptr<sim::Simulation> simulation_;

  public:
    const std::filesystem::path root;   // of the tree
    std::vector<std::string> warnings;  // of every simulation started, in order
};

}  // namespace support
