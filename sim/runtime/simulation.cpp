/*
 * Runs the headless host: a Simulation owns the World, makes itself the active simulation and
 * loads plug-ins from the options and from the tree's Orbiter.cfg. Each step removes vessels
 * marked earlier, reads the held pilot keys, and runs every vessel's steering and pre-step. It
 * then integrates flight, runs the post-steps, removes marked vessels, finishes flight and tells
 * each service the frame has ended. Deletions asked for during a frame only mark vessels, which go
 * at these fixed points or once a key handler returns. Most other members forward to the World.
 */
#include "runtime/simulation.h"

#include <array>
#include <cmath>

#include "files/scenario_file.h"
#include "files/scenario_loader.h"
#include "files/scenario_saver.h"
#include "files/output_file.h"
#include "files/text.h"
#include "files/text_file.h"
#include "physics/date.h"
#include "physics/flight_integration.h"
#include "runtime/celestial.h"
#include "runtime/error.h"
#include "runtime/pilot_keys.h"
#include "runtime/world.h"
#include "vessel/pilot_controls.h"

namespace fs = std::filesystem;

namespace sim {

namespace {

fs::path checkedTree(const fs::path& tree) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(tree, ec);
    // A path that can't be made absolute, or isn't a directory, fails at once, before any world
    // exists.
    if (ec || !fs::is_directory(absolute))
        throw Error(tree.string() + ": the runtime tree is not a folder");
    return absolute.lexically_normal();
}

// Plug-ins named in the tree's Orbiter.cfg between "ACTIVE_MODULES" and "END_MODULES"; a tree
// without one has none.
std::vector<std::string> configuredPlugins(const fs::path& tree) {
    std::vector<std::string> names;
    const fs::path file = tree / "Orbiter.cfg";
    if (!fs::exists(file)) return names;
    bool inList = false;
    // Comments are stripped and lines trimmed before matching; several lists in one file all add
    // their names, and blank lines inside a list are skipped.
    text::forEachLine(text::withoutByteOrderMark(readTextFile(file, "configuration file")),
                      [&](std::string_view line) {
                          const std::string_view t = text::trim(text::stripComment(line));
                          if (text::equalsNoCase(t, "ACTIVE_MODULES")) {
                              inList = true;
                          } else if (text::equalsNoCase(t, "END_MODULES")) {
                              inList = false;
                          } else if (inList && !t.empty()) {
                              names.emplace_back(t);
                          }
                      });
    return names;
}

// The focus vessel's held keys, unless its module takes them (clbkConsumeDirectKey).
// Only the vessel the keys reached in the last frame has inputs to clear.
void readPilotKeys(World& w, double dt) {
    // The last vessel is found again by its handle, so a vessel deleted since then is skipped
    // rather than touched.
    if (HostVessel* last = w.find(w.piloted)) {
        last->pilot.rotationInput.fill(0.0);
        last->pilot.linearInput.fill(0.0);
    }
    w.piloted = nullptr;
    HostVessel* focus = w.focus;
    if (focus == nullptr || focus->markedForDeletion()) return;
    // The module gets a copy, so it can't change the held-key state for later frames.
    std::array<char, 256> kstate = w.keyboard;
    if (VESSEL2* v2 = focus->callbacks()) {
        // When the module takes the keys, piloted stays null and the next frame clears nothing.
        if (v2->clbkConsumeDirectKey(kstate.data()) != 0) return;
    }
    hostHeldKeys(*focus, kstate.data(), dt);
    w.piloted = focus->handle;
}

}  // namespace

Simulation::Simulation(const fs::path& tree, SimulationOptions options) {
    if (activeSimulation() != nullptr) throw Error("a simulation is already active");
    // The world is built before the simulation becomes active, so a bad tree throws while no
    // simulation is registered.
    world_ = std::make_unique<World>(*this, checkedTree(tree), std::move(options));
    setActiveSimulation(this);
    // Plug-ins named in the options load first, then those from Orbiter.cfg; a failed load is only
    // a warning, and the rest still load.
    std::vector<std::string> plugins = world_->options.plugins;
    if (world_->options.loadConfiguredPlugins) {
        for (std::string& name : configuredPlugins(world_->tree))
            plugins.push_back(std::move(name));
    }
    for (const std::string& name : plugins) {
        try {
            world_->modules.loadPlugin(name);
        } catch (const Error& e) {
            world_->warn(std::string("plug-in \"") + name + "\" not loaded: " + e.what());
        }
    }
}

Simulation::~Simulation() {
    // Vessels go first, then plug-ins in reverse load order; the simulation stays active until the
    // world itself is gone.
    world_->destroyAll();
    world_->modules.releasePlugins();
    world_.reset();
    setActiveSimulation(nullptr);
}

Simulation* Simulation::current() {
    return activeSimulation();
}

void Simulation::loadScenario(const fs::path& path) {
    fs::path file = path;
    // A relative path that doesn't exist from the current directory is tried below Scenarios/. If
    // that is missing too, the original path is kept, so the read error names it.
    if (path.is_relative() && !fs::exists(path)) {
        const fs::path inTree = world_->tree / "Scenarios" / path;
        if (fs::exists(inTree)) file = inTree;
    }
    loadScenarioText(readTextFile(file, "scenario file"), file.string());
}

void Simulation::loadScenarioText(std::string_view content, const std::string& sourceName) {
    loadScenarioFile(*world_, ScenarioFile::parse(content, sourceName));
}

std::string Simulation::saveScenarioText() const {
    return scenarioText(*world_);
}

void Simulation::saveScenario(const fs::path& path) const {
    writeFileAtomically(path, saveScenarioText());
}

HostVessel& Simulation::createVessel(const std::string& name, const std::string& className,
                                     const VESSELSTATUS& status) {
    return createVesselFromStatus(*world_, name, className, status);
}

void Simulation::deleteVessel(HostVessel& vessel) {
    world_->markForDeletion(vessel);
    // Between frames nothing else would remove the vessel, so it goes at once; inside a frame,
    // step removes it at its next removal point.
    if (!world_->inFrame) world_->removeMarkedVessels();
}

std::vector<HostVessel*> Simulation::vessels() const {
    std::vector<HostVessel*> list;
    for (const auto& v : world_->vessels) list.push_back(v.get());
    return list;
}

std::size_t Simulation::vesselCount() const {
    return world_->vessels.size();
}

HostVessel& Simulation::vessel(std::size_t index) const {
    return *world_->vessels.at(index);
}

HostVessel* Simulation::findVessel(std::string_view name) const {
    return world_->findByName(name);
}

HostVessel* Simulation::findVessel(OBJHANDLE handle) const {
    return world_->find(handle);
}

HostVessel* Simulation::focus() const {
    return world_->focus;
}

void Simulation::setFocus(HostVessel* vessel) {
    world_->setFocus(vessel);
}

OBJHANDLE Simulation::earth() const {
    return earthHandle();
}

void Simulation::step(double dt) {
    // A frame of no number, or of infinite length, would turn the time and every state into
    // no number.
    if (!std::isfinite(dt) || dt < 0.0)
        throw Error("the frame length must be a finite number of 0 or more seconds");
    World& w = *world_;
    // Vessels marked between frames or by key handlers go before any callback of this frame sees
    // them.
    w.removeMarkedVessels();
    w.inFrame = true;
    const double t0 = w.simTime;
    const double t1 = t0 + dt;
    // The date is taken before simTime advances, so pre-steps get the start of the frame and
    // post-steps get its end.
    const double mjd0 = mjd();
    w.simStep = dt;
    readPilotKeys(w, dt);
    // The count is re-read: a vessel created during the pre-step loop gets its pre-step too. The
    // pilot's input and the autopilots set each vessel's levels before its own pre-step.
    for (std::size_t i = 0; i < w.vessels.size(); ++i) {
        HostVessel& v = *w.vessels[i];
        steerVessel(v);
        if (VESSEL2* v2 = v.callbacks()) v2->clbkPreStep(t0, dt, mjd0);
    }
    physics::IntegrateFlight(w, t0, dt);
    w.simTime = t1;
    const double mjd1 = mjd();
    // Vessels created from a post-step join the next frame.
    const std::size_t count = w.vessels.size();
    // The second bound keeps the index inside the list should it shrink during the loop.
    for (std::size_t i = 0; i < count && i < w.vessels.size(); ++i) {
        if (VESSEL2* v2 = w.vessels[i]->callbacks()) v2->clbkPostStep(t1, dt, mjd1);
    }
    w.removeMarkedVessels();
    physics::FinaliseFlight(w);
    w.inFrame = false;
    // Services run outside the frame, and vessels they mark are removed before step returns.
    for (std::size_t i = 0; i < w.services.size(); ++i) w.services[i].second->frameEnd();
    w.removeMarkedVessels();
}

void Simulation::run(double seconds, double dt) {
    if (dt <= 0.0) throw Error("the frame length must be positive");
    const double end = time() + seconds;
    // Half a frame of tolerance keeps rounding from adding a frame.
    while (time() + 0.5 * dt < end) step(dt);
}

double Simulation::time() const {
    return world_->simTime;
}
double Simulation::mjd() const {
    return physics::DateAfter(world_->startMjd, world_->simTime);
}
double Simulation::lastStep() const {
    return world_->simStep;
}
double Simulation::timeAcceleration() const {
    return world_->timeAcceleration;
}

void Simulation::setTimeAcceleration(double warp) {
    // A factor that is no number would make every later frame's length none.
    if (std::isnan(warp)) return;
    // Example: 0 becomes 0.1 and 1e6 becomes 100000, and infinities are clamped to the bounds.
    world_->timeAcceleration = std::clamp(warp, kMinTimeAcceleration, kMaxTimeAcceleration);
}

bool Simulation::inFrame() const {
    return world_->inFrame;
}

VISHANDLE Simulation::createVisual(HostVessel& vessel) {
    return world_->createVisual(vessel);
}

void Simulation::destroyVisual(HostVessel& vessel) {
    world_->destroyVisual(vessel);
}

bool Simulation::cameraInternal() const {
    return world_->cameraInternal;
}
void Simulation::setCameraInternal(bool internal) {
    world_->cameraInternal = internal;
}
double Simulation::cockpitPolar() const {
    return world_->cockpitPolar;
}
double Simulation::cockpitAzimuth() const {
    return world_->cockpitAzimuth;
}

int Simulation::pressKey(DWORD key, const std::vector<DWORD>& held) {
    HostVessel* target = world_->focus;
    // Keys above 0xFF have no slot in the 256-entry state, so they return 0 with no event sent;
    // held keys above it are dropped.
    if (target == nullptr || key > 0xFF) return 0;
    std::array<char, 256> kstate{};
    for (DWORD h : held) {
        if (h <= 0xFF) kstate[h] = static_cast<char>(0x80);
    }
    int result = 0;
    kstate[key] = static_cast<char>(0x80);
    VESSEL2* v2 = target->callbacks();
    if (v2 != nullptr) result = v2->clbkConsumeBufferedKey(key, true, kstate.data());
    // The host's keys run only when the module returned 0 and its key-down handler didn't mark the
    // focus vessel for deletion.
    if (result == 0 && !target->markedForDeletion()) hostKeyDown(*target, key, kstate.data());
    kstate[key] = 0;
    // The key-up is sent whatever the key-down returned, with the key itself cleared from the
    // state.
    if (v2 != nullptr) v2->clbkConsumeBufferedKey(key, false, kstate.data());
    // Vessels deleted by the handler go now that it has returned.
    world_->removeMarkedVessels();
    return result;
}

void Simulation::holdKey(DWORD key, bool down) {
    // The state persists across frames until it is released, and readPilotKeys copies it at each
    // step.
    if (key <= 0xFF) world_->keyboard[key] = down ? static_cast<char>(0x80) : 0;
}

const fs::path& Simulation::tree() const {
    return world_->tree;
}
ModuleRegistry& Simulation::modules() {
    return world_->modules;
}
const std::vector<std::string>& Simulation::warnings() const {
    return world_->warnings;
}
void Simulation::warn(const std::string& message) {
    world_->warn(message);
}
const std::vector<std::string>& Simulation::log() const {
    return world_->log;
}
const std::string& Simulation::system() const {
    return world_->system;
}
const std::vector<std::vector<std::string>>& Simulation::otherBlocks() const {
    return world_->otherBlocks;
}
World& Simulation::world() {
    return *world_;
}

Service* Simulation::findService(std::type_index type) const {
    // A linear search; a type registered twice is found at its first entry.
    for (const auto& [t, s] : world_->services) {
        if (t == type) return s.get();
    }
    return nullptr;
}

void Simulation::addService(std::type_index type, std::unique_ptr<Service> service) {
    world_->services.emplace_back(type, std::move(service));
}

}  // namespace sim
