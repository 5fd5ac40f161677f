// The runtime's internals behind sim::Simulation, shared by the files that implement the
// host's functions.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "files/config_file.h"
#include "files/file_stamp.h"
#include "runtime/module_registry.h"
#include "runtime/simulation.h"
#include "vessel/host_vessel.h"
#include "vessel/vessel_load.h"

namespace sim {

class World;

// A vessel built but not yet in the vessel list. If it never gets there (a callback or the
// scenario fails), it is destroyed through the host: ovcExit, module released, handle dropped.
class PendingVessel {
  public:
    PendingVessel(World& world, std::unique_ptr<HostVessel> vessel)
        : world_(world), vessel_(std::move(vessel)) {}
    ~PendingVessel();
    PendingVessel(PendingVessel&&) = default;
    PendingVessel(const PendingVessel&) = delete;
    PendingVessel& operator=(const PendingVessel&) = delete;

    HostVessel& operator*() const { return *vessel_; }
    HostVessel* operator->() const { return vessel_.get(); }
    std::unique_ptr<HostVessel> release() { return std::move(vessel_); }

  private:
    World& world_;
    std::unique_ptr<HostVessel> vessel_;
};

class World {
  public:
    World(Simulation& owner, const std::filesystem::path& tree, SimulationOptions options);

    Simulation& owner;
    std::filesystem::path tree;
    SimulationOptions options;
    ModuleRegistry modules;

    // Vessel list in host order; a handle is a serial number that is never reused.
    std::vector<std::unique_ptr<HostVessel>> vessels;
    // By the serial number in the handle (from 1; 0 stands for no vessel), null once the vessel
    // is gone; includes vessels under construction. Modules ask for vessels by handle all the
    // time: a look-up is an index.
    std::vector<HostVessel*> bySerial = {nullptr};
    // Vessels of the list by name without regard to case, in list order: a name is held twice
    // only while a deleted vessel waits for the end of its frame. Looked up once per vessel a
    // scenario loads, so a long list loads in linear time.
    std::unordered_map<std::string, std::vector<HostVessel*>> byName;
    HostVessel* focus = nullptr;
    std::set<std::string> warnedClasses;  // classes already reported as plain vessels
    // Class configurations by class (normalised, lower case), read again only when the file may
    // have changed (files/file_stamp.h): a scenario of many vessels of one class reads its file
    // once.
    struct ClassConfig {
        std::filesystem::path path;
        FileStamp stamp;
        std::shared_ptr<ConfigFile> file;
    };
    std::map<std::string, ClassConfig, std::less<>> classConfigs;

    // Time.
    double simTime = 0.0;
    double simStep = 0.0;
    double startMjd = 51544.5;
    double timeAcceleration = 1.0;
    bool inFrame = false;

    // Camera: cockpit (internal) or external view, and the cockpit view angles [rad] relative
    // to the vessel's default camera direction.
    bool cameraInternal = true;
    double cockpitPolar = 0.0;
    double cockpitAzimuth = 0.0;

    // Scenario environment and blocks kept for saving.
    std::string system = "Sol";
    std::vector<std::string> description;
    std::vector<std::vector<std::string>> otherBlocks;

    // The keys held down (bit 0x80), as the focus vessel sees them in each frame.
    std::array<char, 256> keyboard{};
    OBJHANDLE piloted = nullptr;  // the vessel whose manual input the keys set in the last frame

    std::vector<std::string> warnings;
    std::vector<std::string> log;  // the host's log lines (modules attached, ...)
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services;
    VesselLoad* activeLoad = nullptr;  // the vessel whose scenario block is being read

    // The flight integration's lists of a frame, kept so that a frame allocates nothing.
    std::vector<HostVessel*> frameRoots;
    std::vector<const HostVessel*> framePlaced;

    // Registers the vessel under a handle of its own.
    void giveHandle(HostVessel& vessel);
    HostVessel* find(OBJHANDLE handle) const { return bySerial[serialOf(handle)]; }
    std::size_t serialOf(OBJHANDLE handle) const;  // 0 for a handle the host never gave out
    // The first vessel of the list with that name (case-insensitive), marked ones included.
    HostVessel* findByName(std::string_view name) const;
    // True when a vessel not marked for deletion has that name.
    bool nameInUse(std::string_view name) const;
    void warn(const std::string& message);

    // Builds a vessel up to (not including) its insertion into the list: configuration,
    // module object, class caps, generic configuration items. Throws sim::Error.
    PendingVessel construct(const std::string& name, const std::string& className);
    HostVessel& insert(PendingVessel vessel);
    void postCreation(HostVessel& vessel);
    void destroy(std::unique_ptr<HostVessel> vessel);
    // Marks the vessel for removal by the next removeMarkedVessels.
    void markForDeletion(HostVessel& vessel);
    void removeMarkedVessels();
    VISHANDLE createVisual(HostVessel& vessel);
    void destroyVisual(HostVessel& vessel);
    // Moves the focus, telling both vessels (clbkFocusChanged).
    void setFocus(HostVessel* vessel);
    void destroyAll();

  private:
    // The class's configuration; throws sim::Error when it has none.
    std::shared_ptr<ConfigFile> classConfig(const std::string& vesselName,
                                            const std::string& className);
    void makeModuleObject(HostVessel& vessel, const ConfigFile& config);

    // Whether a vessel may be marked: the frame looks for marked vessels three times, which
    // would otherwise be three walks over every vessel.
    bool deletionPending_ = false;
    void unlistName(const HostVessel& vessel);
};

// Handles are opaque to modules; each is distinct from every earlier one, so a dead vessel's
// handle is never mistaken for a live one.
inline constexpr std::uintptr_t kHandleBase = 0x10000;
inline constexpr std::uintptr_t kHandleStride = 16;

inline std::size_t World::serialOf(OBJHANDLE handle) const {
    const auto h = reinterpret_cast<std::uintptr_t>(handle);
    if (h < kHandleBase || (h - kHandleBase) % kHandleStride != 0) return 0;
    const std::size_t serial = (h - kHandleBase) / kHandleStride;
    return serial < bySerial.size() ? serial : 0;
}

World& world();  // the active simulation's; throws when none is active

// The active simulation's world, kept at hand: modules reach it on every call, the look-ups
// below inline.
extern World* g_activeWorld;   // set by setActiveSimulation alone
inline World* activeWorld() {  // nullptr when none is active
    return g_activeWorld;
}

// The record behind a handle the host gave out; nullptr for an unknown or dead handle.
inline HostVessel* findVessel(OBJHANDLE handle) {
    World* w = activeWorld();
    return w != nullptr ? w->find(handle) : nullptr;
}

Simulation* activeSimulation();
void setActiveSimulation(Simulation* simulation);

}  // namespace sim
