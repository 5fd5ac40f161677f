/*
 * Owns a temporary tree and at most one simulation on it, held in a unique pointer: Sim() starts
 * one lazily, Start() and Load() replace it, and EndSimulation() drops it so the next Sim() begins
 * afresh. Every simulation started reports its warning lines into the shared warnings list. The
 * vessel and state helpers go through Sim(), so each starts a simulation when none runs, while
 * Write and WriteClass pass straight to the tree.
 */
#include "support/tree_session.h"

#include <stdexcept>

#include "support/vessel_states.h"

namespace support {

TreeSession::TreeSession(const std::string& name, unsigned parts, std::vector<std::string> plugins)
    : tree_(name, parts), plugins_(std::move(plugins)), root(tree_.root()) {}

TreeSession::~TreeSession() {
    // Ends the simulation while the tree, the plug-in list and the warnings list it writes to
    // still exist.
    simulation_.reset();
}

sim::Simulation& TreeSession::Sim() {
    return simulation_ ? *simulation_ : Start();
}

sim::Simulation& TreeSession::Start() {
    // The old simulation ends before the new one starts, so two never run at once.
    simulation_.reset();
    simulation_ = StartSimulation(root, plugins_,
                                  [this](const std::string& line) { warnings.push_back(line); });
    return *simulation_;
}

void TreeSession::EndSimulation() {
    simulation_.reset();
}

sim::Simulation& TreeSession::Load(const std::string& text, const std::string& source) {
    // Always a fresh simulation, so vessels of the one before are gone.
    Start().loadScenarioText(text, source);
    return *simulation_;
}

sim::HostVessel& TreeSession::Vessel(const std::string& name) {
    sim::HostVessel* vessel = Sim().findVessel(name);
    if (vessel == nullptr) throw std::runtime_error("no vessel " + name);
    return *vessel;
}

std::vector<std::string> TreeSession::Names() {
    std::vector<std::string> names;
    for (const sim::HostVessel* v : Sim().vessels()) names.push_back(v->name);
    return names;
}

sim::HostVessel& TreeSession::Create(const std::string& name, const std::string& className,
                                     const VESSELSTATUS& status) {
    return Sim().createVessel(name, className, status);
}

VESSELSTATUS TreeSession::LowOrbit() {
    return support::LowOrbit(Sim().earth());
}

VESSELSTATUS TreeSession::OverPole(double altitude, double descentSpeed) {
    return support::OverPole(Sim().earth(), altitude, descentSpeed);
}

VESSELSTATUS TreeSession::Landed() {
    return support::Landed(Sim().earth());
}

void TreeSession::Write(const std::filesystem::path& relative, const std::string& text) const {
    tree_.Write(relative, text);
}

std::string TreeSession::WriteClass(const std::string& folder, const std::string& name,
                                    const std::string& items) const {
    return tree_.WriteClass(folder, name, items);
}

}  // namespace support
