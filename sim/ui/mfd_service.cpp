/*
 * Owns the mode registry and one lazily made MfdDisplay per display id, and routes calls to them.
 * Operations by name resolve the mode in the registry and the display by id, then call open,
 * close, pressButton or servePending on that display. The frame loop's frameEnd, vessel deletion
 * and shutdown fan out to every display made so far. The two OAPI registration functions at the
 * end reach the service of the active simulation, if there is one.
 */
#include "ui/mfd_service.h"

#include <charconv>

#include "files/output_file.h"
#include "files/text.h"
#include "runtime/error.h"

namespace sim::ui {

namespace {

// Bounds setDisplaySize so both sides fit the 16-bit halves of the plain opened message's WPARAM.
constexpr int kMaxDisplaySize = 0xFFFF;  // the opening message carries 16 bits each [pixels]

}  // namespace

MfdService::MfdService(Simulation& simulation) : simulation_(simulation) {}

MfdService::~MfdService() {
    shutdown();
}

MfdService* MfdService::active() {
    Simulation* simulation = Simulation::current();
    return simulation != nullptr ? &simulation->service<MfdService>() : nullptr;
}

int MfdService::displayId(std::string_view name) {
    const std::string_view t = text::trim(name);
    if (text::equalsNoCase(t, "left")) return MFD_LEFT;
    if (text::equalsNoCase(t, "right")) return MFD_RIGHT;
    const bool user = text::startsWithNoCase(t, "user");
    // "user 3" and "User3" both give the digits "3"; a name without the prefix is parsed as a bare
    // display number.
    const std::string_view digits = user ? text::trim(t.substr(4)) : t;
    int number = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole-string check rejects "3a" and the empty digits of a bare "user".
    const bool whole = error == std::errc() && end == digits.data() + digits.size();
    // "user 3" gives MFD_USER1 + 2; "user 0" falls below MFD_USER1 and is rejected.
    const int id = user ? MFD_USER1 + number - 1 : number;
    if (!whole || id < (user ? MFD_USER1 : 0) || id >= MAXMFD) {
        throw Error("\"" + std::string(name) +
                    "\" names no MFD display (left, right, user1 to user10, or 0 to 11)");
    }
    return id;
}

int MfdService::registerMode(const MFDMODESPECEX& spec) {
    if (spec.msgproc == nullptr) {
        simulation_.warn(std::string("MFD mode \"") + (spec.name != nullptr ? spec.name : "") +
                         "\" has no message procedure: not registered");
        // 0 means not registered, which is also what oapiRegisterMFDMode returns with no active
        // simulation.
        return 0;
    }
    return modes_.add(spec);
}

bool MfdService::unregisterMode(int id) {
    for (auto& display : displays_) {
        // These displays are closed before removal, because close sends the closed message through
        // the mode's procedure.
        if (display != nullptr && display->isOpen() && display->modeId() == id) display->close();
    }
    return modes_.remove(id);
}

MfdDisplay& MfdService::display(int mfd) {
    if (mfd < 0 || mfd >= MAXMFD) {
        throw Error("MFD display " + std::to_string(mfd) + " does not exist (0 to 11)");
    }
    auto& display = displays_[static_cast<std::size_t>(mfd)];
    if (display == nullptr)
        display = std::make_unique<MfdDisplay>(mfd, kDefaultWidth, kDefaultHeight);
    return *display;
}

MfdDisplay& MfdService::shownDisplay(int mfd) {
    MfdDisplay& shown = display(mfd);
    if (!shown.isOpen()) throw Error("the " + shown.name() + " MFD shows no mode");
    return shown;
}

const RegisteredMode& MfdService::mode(std::string_view name) const {
    const RegisteredMode* found = modes_.find(name);
    if (found == nullptr) {
        throw Error("MFD mode \"" + std::string(name) +
                    "\" is not registered (is its plug-in module loaded?)");
    }
    return *found;
}

void MfdService::setDisplaySize(int mfd, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxDisplaySize || height > kMaxDisplaySize) {
        throw Error("MFD size " + std::to_string(width) + "x" + std::to_string(height) +
                    " is out of range (1 to 65535 pixels each way)");
    }
    MfdDisplay& target = display(mfd);
    if (!target.isOpen()) {
        target.resize(width, height);
        return;
    }
    // The mode and vessel are looked up before close, which clears the display's mode id and
    // vessel handle.
    const RegisteredMode* shownMode = modes_.find(target.modeId());
    VESSEL* vessel = oapiGetVesselInterface(target.vessel());
    target.close();
    target.resize(width, height);
    // If the mode is no longer registered or the vessel interface is gone, the display stays
    // closed at the new size.
    if (shownMode != nullptr && vessel != nullptr) target.open(*shownMode, vessel);
}

void MfdService::setRefreshInterval(double seconds) {
    // The negated comparison also rejects NaN.
    if (!(seconds >= 0.0)) throw Error("the MFD refresh interval must not be negative");
    refreshInterval_ = seconds;
}

void MfdService::openMode(int mfd, std::string_view modeName, HostVessel& vessel) {
    display(mfd).open(mode(modeName), vessel.iface);
}

void MfdService::openMode(int mfd, std::string_view modeName) {
    HostVessel* focus = simulation_.focus();
    if (focus == nullptr) {
        throw Error("no focus vessel to open MFD mode " + text::quoted(modeName) + " for");
    }
    openMode(mfd, modeName, *focus);
}

void MfdService::closeMode(int mfd) {
    display(mfd).close();
}

bool MfdService::pressButton(int mfd, int button, int event) {
    return shownDisplay(mfd).pressButton(button, event);
}

const DisplayList& MfdService::redraw(int mfd) {
    MfdDisplay& shown = shownDisplay(mfd);
    // Marking the display pending and serving it also serves any pending label request before
    // returning.
    shown.invalidateDisplay();
    shown.servePending(simulation_.time());
    return shown.displayList();
}

void MfdService::refresh() {
    for (auto& display : displays_) {
        // Only displays made so far are visited.
        if (display != nullptr) display->servePending(simulation_.time());
    }
}

void MfdService::writeSvg(int mfd, const std::filesystem::path& file) {
    writeFileAtomically(file, shownDisplay(mfd).svg());
}

void MfdService::frameEnd() {
    for (auto& display : displays_) {
        if (display != nullptr) display->frameEnd(simulation_.time(), refreshInterval_);
    }
}

void MfdService::vesselDeleted(HostVessel& vessel) {
    for (auto& display : displays_) {
        // Closes every display showing a mode for this vessel, matched by handle.
        if (display != nullptr && display->isOpen() && display->vessel() == vessel.handle) {
            display->close();
        }
    }
}

void MfdService::shutdown() {
    for (auto& display : displays_) {
        if (display != nullptr) display->close();
    }
}

}  // namespace sim::ui

int oapiRegisterMFDMode(MFDMODESPECEX& spec) {
    sim::ui::MfdService* service = sim::ui::MfdService::active();
    return service != nullptr ? service->registerMode(spec) : 0;
}

bool oapiUnregisterMFDMode(int mode) {
    sim::ui::MfdService* service = sim::ui::MfdService::active();
    return service != nullptr && service->unregisterMode(mode);
}
