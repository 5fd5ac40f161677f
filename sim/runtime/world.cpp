/*
 * Builds, lists, focuses and destroys the vessels of the active world. construct checks the name,
 * reads the class configuration, makes the module object or a plain VESSEL, and returns a
 * PendingVessel that destroys itself through the world unless insert takes it. Class
 * configurations are cached under the normalised lower-case class and reused while the file's
 * stamp is unchanged and settled. markForDeletion only flags a vessel; removeMarkedVessels later
 * unlists it, moves the focus on and calls destroy, which tears down in a fixed order and releases
 * the module last. setActiveSimulation keeps g_active and g_activeWorld naming the same
 * simulation.
 */
#include "runtime/world.h"

#include <algorithm>
#include <iostream>

#include "files/text.h"
#include "runtime/error.h"
#include "runtime/tree_paths.h"
#include "ui/mfd_service.h"
#include "vessel/attachments.h"
#include "vessel/docking.h"
#include "vessel/generic_config.h"

namespace sim {

// setActiveSimulation sets this together with g_active, so activeWorld() and world() agree.
World* g_activeWorld = nullptr;

namespace {

// Null when no simulation is active: world() then throws, activeSimulation() returns null.
Simulation* g_active = nullptr;

using OvcInit = VESSEL* (*)(OBJHANDLE, int);
using OvcExit = void (*)(VESSEL*);

// Flight model handed to ovcInit: 1 = realistic, the host's default.
constexpr int kFlightModel = 1;

// Whether a saved scenario can name the vessel again: the ship list splits "name:class" at the
// first ':' and trims blanks, lines that refer to a vessel (ATTACHED, the focus) end at a ';',
// and modules take names as C strings, which end at a zero byte.
bool scenarioCanName(std::string_view name) {
    // The length 3 keeps the zero byte in the set; built from the literal alone, the view would
    // end before it.
    constexpr std::string_view kReserved(":;\0", 3);
    // Examples: "" fails on emptiness, "Arvex:1" on the ':', and " Arvex" because trimming changes
    // it.
    return !name.empty() && name.find_first_of(kReserved) == std::string_view::npos &&
           text::trim(name) == name;
}

}  // namespace

World::World(Simulation& owner_, const std::filesystem::path& tree_, SimulationOptions options_)
    : owner(owner_), tree(tree_), options(std::move(options_)), modules(tree_) {}

void World::giveHandle(HostVessel& vessel) {
    // The serial is the slot push_back is about to fill; bySerial starts with one null slot, so
    // the first vessel gets serial 1, handle 0x10000 + 16 = 0x10010, and the next 0x10020.
    // serialOf reverses this, and since slots are nulled but never erased, a serial is never given
    // twice.
    vessel.handle = reinterpret_cast<OBJHANDLE>(kHandleBase + kHandleStride * bySerial.size());
    bySerial.push_back(&vessel);
}

// Every warning is kept in warnings; the sink, when set, replaces the stderr line.
void World::warn(const std::string& message) {
    warnings.push_back(message);
    if (options.warningSink) {
        options.warningSink(message);
    } else {
        std::cerr << "warning: " << message << '\n';
    }
}

PendingVessel World::construct(const std::string& name, const std::string& className) {
    // Checked before anything is read or loaded, so a bad name costs no configuration or module.
    if (!scenarioCanName(name)) {
        throw Error("vessel " + text::quoted(name) +
                    ": a vessel name holds no ':', ';' or zero byte and neither starts nor "
                    "ends with a blank, or a saved scenario could not name it again");
    }
    // The shared_ptr keeps the file alive for the whole build even if the cache entry is replaced
    // meanwhile.
    const std::shared_ptr<ConfigFile> configFile = classConfig(name, className);
    ConfigFile& config = *configFile;

    // From here on a throw runs ~PendingVessel, which hands the record to destroy: ovcExit, the
    // handle slot cleared, the module released.
    PendingVessel vessel(*this, std::make_unique<HostVessel>());
    vessel->name = name;
    vessel->className = className;
    giveHandle(*vessel);
    makeModuleObject(*vessel, config);
    // makeModuleObject sets iface on every path (module object or plain VESSEL), so Version()
    // always has an object.
    vessel->ifaceVersion = vessel->iface->Version();
    if (VESSEL2* v2 = vessel->callbacks()) v2->clbkSetClassCaps(config.handle());
    applyGenericConfig(*vessel, config);
    return vessel;
}

std::shared_ptr<ConfigFile> World::classConfig(const std::string& vesselName,
                                               const std::string& className) {
    // Example: "Arvex\\Misc//Arvex-LRB" gives the key "arvex/misc/arvex-lrb", so spellings that
    // differ only in separators or case share one entry.
    const std::string relative = normaliseRelativePath(className);
    const std::string key = text::toLower(relative);
    if (const auto known = classConfigs.find(key); known != classConfigs.end()) {
        const std::optional<FileStamp> stamp = stampOf(known->second.path);
        // A file that can no longer be stamped, has changed, or is not yet settled falls through
        // and is found and read again.
        if (stamp && *stamp == known->second.stamp && settled(*stamp)) return known->second.file;
    }
    const auto configPath = findClassConfig(tree, className);
    if (!configPath) {
        throw Error("vessel " + text::quoted(vesselName) + ": class " + text::quoted(className) +
                    " has no configuration file (" +
                    text::quoted("Config/Vessels/" + relative + ".cfg") + " or " +
                    text::quoted("Config/" + relative + ".cfg") + ")");
    }
    const std::optional<FileStamp> stamp = stampOf(*configPath);
    auto file = std::make_shared<ConfigFile>(ConfigFile::load(configPath->string()));
    // The new entry replaces any earlier one for the key; an unreadable stamp is stored as a
    // default FileStamp.
    classConfigs[key] = {*configPath, stamp.value_or(FileStamp{}), file};
    return file;
}

void World::makeModuleObject(HostVessel& vessel, const ConfigFile& config) {
    // The warning comes once per class (the set's insert reports the first time) and never for an
    // empty reason, which is the silent case of a class with no Module item. Resetting module
    // releases a library that loaded but gave no vessel.
    auto makePlain = [&](const std::string& reason) {
        if (!reason.empty() &&
            warnedClasses.insert(text::toLower(normaliseRelativePath(vessel.className))).second) {
            warn("class " + text::quoted(vessel.className) + ": " + reason +
                 "; its vessels are plain vessels driven by " + config.path());
        }
        vessel.module.reset();
        vessel.plainInterface = std::make_unique<VESSEL>(vessel.handle, kFlightModel);
        vessel.iface = vessel.plainInterface.get();
    };

    const auto item = config.readString("Module");
    if (!item) return makePlain("");
    try {
        // Only sim::Error is turned into a plain vessel; other exceptions leave construct.
        vessel.module = modules.acquire(modulePath(tree, *item));
    } catch (const Error& e) {
        return makePlain(std::string("module \"") + *item + "\" not loaded: " + e.what());
    }
    const auto init = vessel.module->function<OvcInit>("ovcInit");
    if (init == nullptr) return makePlain("module " + text::quoted(*item) + " has no ovcInit");
    vessel.iface = init(vessel.handle, kFlightModel);
    if (vessel.iface == nullptr)
        return makePlain("module " + text::quoted(*item) + " returned no vessel from ovcInit");
}

// After release, or in a moved-from PendingVessel, vessel_ is null, so only a vessel that never
// reached the list is destroyed.
PendingVessel::~PendingVessel() {
    if (vessel_) world_.destroy(std::move(vessel_));
}

HostVessel* World::findByName(std::string_view name) const {
    const auto listed = byName.find(text::toLower(name));
    // front() needs a non-empty list; unlistName erases a key as soon as its list empties.
    return listed != byName.end() ? listed->second.front() : nullptr;
}

bool World::nameInUse(std::string_view name) const {
    const auto listed = byName.find(text::toLower(name));
    if (listed == byName.end()) return false;
    // Marked vessels do not count, so a new vessel may take a deleted one's name in the same
    // frame.
    return std::any_of(listed->second.begin(), listed->second.end(),
                       [](const HostVessel* v) { return !v->markedForDeletion(); });
}

void World::unlistName(const HostVessel& vessel) {
    const auto listed = byName.find(text::toLower(vessel.name));
    if (listed == byName.end()) return;
    std::erase(listed->second, &vessel);
    if (listed->second.empty()) byName.erase(listed);
}

HostVessel& World::insert(PendingVessel vessel) {
    // The reference is taken before release() empties the PendingVessel, whose destructor then
    // does nothing.
    HostVessel& ref = *vessel;
    vessels.push_back(vessel.release());
    byName[text::toLower(ref.name)].push_back(&ref);
    // The first focus-enabled vessel to arrive while nothing has the focus takes it by plain
    // assignment, with no clbkFocusChanged.
    if (focus == nullptr && ref.focusEnabled) focus = &ref;
    // Deleted while it was being built: it goes at the next removal.
    if (ref.markedForDeletion()) deletionPending_ = true;
    return ref;
}

void World::postCreation(HostVessel& vessel) {
    if (VESSEL2* v2 = vessel.callbacks()) v2->clbkPostCreation();
}

void World::destroy(std::unique_ptr<HostVessel> vessel) {
    // Services hear of the deletion first, while the record is still whole; visual, docking and
    // attachments go while the module object still exists.
    for (auto& [type, service] : services) service->vesselDeleted(*vessel);
    destroyVisual(*vessel);
    undockAll(*vessel);
    detachAll(*vessel);
    if (vessel->plainInterface) {
        vessel->plainInterface.reset();
    } else if (vessel->iface != nullptr) {
        // No plainInterface with a non-null iface means ovcInit made the object, so module is set.
        if (const auto exit = vessel->module->function<OvcExit>("ovcExit")) {
            exit(vessel->iface);
        } else {
            warn("vessel \"" + vessel->name +
                 "\": its module has no ovcExit; the vessel object is not freed");
        }
    }
    vessel->iface = nullptr;
    // The MFD modes the vessel registered for itself go with it.
    if (auto* mfds = owner.existingService<ui::MfdService>()) {
        for (int mode : vessel->mfdModes) mfds->unregisterMode(mode);
    }
    // find() on this handle now returns null.
    bySerial[serialOf(vessel->handle)] = nullptr;
    // The module goes last: the records may still point into it.
    auto module = std::move(vessel->module);
    // The record is freed here; the local module is released on return, after it.
    vessel.reset();
}

VISHANDLE World::createVisual(HostVessel& vessel) {
    // The visual is made once: later calls return the same record without a second
    // clbkVisualCreated.
    if (!vessel.visual) {
        vessel.visual = std::make_unique<VisualRecord>();
        if (VESSEL2* v2 = vessel.callbacks()) v2->clbkVisualCreated(vessel.visual.get(), 1);
    }
    return vessel.visual.get();
}

void World::destroyVisual(HostVessel& vessel) {
    if (!vessel.visual) return;
    // The callback comes before the reset so the module still sees a live visual handle.
    if (VESSEL2* v2 = vessel.callbacks()) v2->clbkVisualDestroyed(vessel.visual.get(), 1);
    vessel.visual.reset();
}

void World::setFocus(HostVessel* vessel) {
    // A null vessel clears the focus; a vessel with focus disabled is refused silently.
    if (vessel == focus || (vessel != nullptr && !vessel->focusEnabled)) return;
    HostVessel* old = focus;
    // focus changes before either callback, so both vessels already see the new focus; the old one
    // is told first, and both get the same gaining and losing handles.
    focus = vessel;
    const OBJHANDLE gaining = vessel != nullptr ? vessel->handle : nullptr;
    const OBJHANDLE losing = old != nullptr ? old->handle : nullptr;
    if (old != nullptr) {
        if (VESSEL2* v2 = old->callbacks()) v2->clbkFocusChanged(false, gaining, losing);
    }
    if (vessel != nullptr) {
        if (VESSEL2* v2 = vessel->callbacks()) v2->clbkFocusChanged(true, gaining, losing);
    }
}

void World::markForDeletion(HostVessel& vessel) {
    // The vessel stays listed, named and reachable by handle until removeMarkedVessels.
    vessel.markedForDeletion_ = true;
    deletionPending_ = true;
}

void World::removeMarkedVessels() {
    // Each pass restarts the search, so vessels marked while another is destroyed are removed in
    // the same call; the flag clears only when a search finds none.
    while (deletionPending_) {
        const auto it = std::find_if(vessels.begin(), vessels.end(),
                                     [](const auto& v) { return v->markedForDeletion(); });
        if (it == vessels.end()) {
            deletionPending_ = false;
            return;
        }
        std::unique_ptr<HostVessel> dying = std::move(*it);
        vessels.erase(it);  // keeps the order of the others
        unlistName(*dying);
        if (focus == dying.get()) {
            // The dying vessel is not told; the one taking over the focus is.
            focus = nullptr;
            const auto next = std::find_if(vessels.begin(), vessels.end(), [](const auto& v) {
                return v->focusEnabled && !v->markedForDeletion();
            });
            // With focus already null, setFocus tells only the new vessel, giving it a null losing
            // handle.
            if (next != vessels.end()) setFocus(next->get());
        }
        destroy(std::move(dying));
    }
}

void World::destroyAll() {
    // Services are shut down before any vessel goes; vessels are then destroyed from the back,
    // newest first.
    for (auto& [type, service] : services) service->shutdown();
    while (!vessels.empty()) {
        std::unique_ptr<HostVessel> last = std::move(vessels.back());
        vessels.pop_back();
        unlistName(*last);
        destroy(std::move(last));
    }
    focus = nullptr;
}

World& world() {
    if (g_active == nullptr) throw Error("no simulation is active");
    return g_active->world();
}

Simulation* activeSimulation() {
    return g_active;
}

// Null clears both globals.
void setActiveSimulation(Simulation* simulation) {
    g_active = simulation;
    g_activeWorld = simulation != nullptr ? &simulation->world() : nullptr;
}

}  // namespace sim
