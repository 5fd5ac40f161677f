/*
 * Runs one MFD display. open asks the registered mode's message procedure for an MFD object, binds
 * it to this display and recalls its status; close stores that status, sends the closed message
 * and deletes the object. Between the two, the mode's invalidate requests only set pending flags,
 * which servePending or frameEnd serve by re-querying the labels or calling Update. An MFD2 mode
 * draws through a RecordingSketchpad into one of two display lists, which swap after each update,
 * so list_ changes only once an update is finished. The default fonts and pens a mode asks for are
 * owned here.
 */
#include "ui/mfd_display.h"

#include <algorithm>
#include <utility>

#include "runtime/error.h"
#include "ui/mfd_instrument_access.h"
#include "ui/recording_sketchpad.h"
#include "ui/svg_writer.h"
#include "vessel_api.h"

namespace sim::ui {

namespace {

// Default font heights as a share of the display height: the standard font fills one of
// twenty rows, the small ones one of twenty-six.
constexpr int kStandardFontRows = 20;
constexpr int kSmallFontRows = 26;
constexpr int kRotatedOrientation = 900;  // [0.1 deg]
constexpr int kDefaultPenWidth = 1;       // [pixels]

constexpr int kDefaultColours = 5;  // green, yellow, white, red, blue
// 0xBBGGRR, bright and dark.
constexpr DWORD kColourTable[kDefaultColours][2] = {
    {0x00FF00, 0x008000},  // green
    {0x00FFFF, 0x008080},  // yellow
    {0xFFFFFF, 0x808080},  // white
    {0x0000FF, 0x000080},  // red
    {0xFF0000, 0x800000},  // blue
};

}  // namespace

MfdDisplay::MfdDisplay(int id, int width, int height) : id_(id), width_(width), height_(height) {}

MfdDisplay::~MfdDisplay() {
    close();
}

std::string MfdDisplay::name() const {
    if (id_ == MFD_LEFT) return "left";
    if (id_ == MFD_RIGHT) return "right";
    // User displays are numbered from 1: MFD_USER1 gives "user 1", and the id after it gives "user
    // 2".
    return "user " + std::to_string(id_ - MFD_USER1 + 1);
}

void MfdDisplay::resize(int width, int height) {
    // The mode was opened at the old size and keeps it, so a resize must close and reopen the
    // mode, as MfdService::setDisplaySize does.
    if (instance_ != nullptr)
        throw Error("the " + name() + " MFD cannot change size while it shows a mode");
    width_ = width;
    height_ = height;
}

void MfdDisplay::makeDefaultFonts() {
    // Integer division: a 256-pixel display gets a 12-pixel standard font and 9-pixel small ones.
    const int standard = height_ / kStandardFontRows;
    const int small = height_ / kSmallFontRows;
    defaultFonts_[0] =
        std::make_unique<HostFont>(FontSpec{"Fixed", standard, false, FONT_NORMAL, 0});
    defaultFonts_[1] = std::make_unique<HostFont>(FontSpec{"Sans", small, true, FONT_NORMAL, 0});
    // Index 2 repeats index 1 turned by kRotatedOrientation tenths of a degree, which is 90
    // degrees.
    defaultFonts_[2] =
        std::make_unique<HostFont>(FontSpec{"Sans", small, true, FONT_NORMAL, kRotatedOrientation});
}

void MfdDisplay::open(const RegisteredMode& mode, VESSEL* vessel) {
    // Closing first leaves the display closed if this open throws. The fonts are remade afterwards
    // so they match the current height.
    close();
    makeDefaultFonts();
    const auto mfd = static_cast<UINT>(id_);
    // The mode may keep the record it is shown; the registry's copy lives as long as the mode.
    auto& spec = const_cast<MFDMODESPECEX&>(mode.spec);
    MFDMODEOPENSPEC openSpec{width_, height_, &spec};
    const auto vesselParam = reinterpret_cast<LPARAM>(vessel);
    OAPI_MSGTYPE made =
        spec.msgproc(OAPI_MSG_MFD_OPENEDEX, mfd, reinterpret_cast<WPARAM>(&openSpec), vesselParam);
    // The extended message carries the size and the spec. A mode that does not answer it gets the
    // plain message, whose WPARAM packs width and height into 16 bits each.
    if (made == 0)
        made = spec.msgproc(OAPI_MSG_MFD_OPENED, mfd, MAKEWPARAM(width_, height_), vesselParam);
    if (made == 0) {
        throw Error("MFD mode \"" + mode.name + "\" made no display object on the " + name() +
                    " MFD of vessel " + vessel->GetName());
    }
    // A nonzero answer is the mode's MFD object, which is owned from here on and deleted in close.
    instance_ = reinterpret_cast<MFD*>(made);
    modeId_ = mode.id;
    modeName_ = mode.name;
    // Kept so close can send the closed message through the same procedure.
    msgproc_ = spec.msgproc;
    vessel_ = vessel->GetHandle();
    const HostFont& standard = *defaultFonts_[0];
    // Gives the mode the standard font's character width and height as its text cell.
    MfdInstrumentAccess::bind(*instance_, this, static_cast<DWORD>(standard.charWidth()),
                              static_cast<DWORD>(standard.spec().height));
    instance_->RecallStatus();
    // Both flags are set so the first servePending or frameEnd after opening queries the labels
    // and draws.
    displayPending_ = true;
    buttonsPending_ = true;
}

void MfdDisplay::close() {
    if (instance_ == nullptr) return;
    // StoreStatus runs while the object is whole, before the mode is told it is closed.
    instance_->StoreStatus();
    msgproc_(OAPI_MSG_MFD_CLOSED, static_cast<UINT>(id_), 0, 0);
    // instance_ is already null when the destructor runs, so isOpen() reports false during it.
    delete std::exchange(instance_, nullptr);
    modeId_ = 0;
    modeName_.clear();
    msgproc_ = nullptr;
    vessel_ = nullptr;
    displayPending_ = false;
    buttonsPending_ = false;
    // Minus infinity makes the first frameEnd after the next open draw, whatever the refresh
    // interval.
    lastDraw_ = -std::numeric_limits<double>::infinity();
    labels_ = {};
    // Only the shown list is emptied; drawing_ keeps its items for reuse.
    list_.clear();
}

void MfdDisplay::queryLabels() {
    buttonsPending_ = false;
    for (int i = 0; i < kButtons; ++i) {
        const char* label = instance_->ButtonLabel(i);
        // A null label from the mode becomes an empty button.
        labels_[static_cast<std::size_t>(i)] = label != nullptr ? label : "";
    }
}

void MfdDisplay::draw(double simTime) {
    if (instance_ == nullptr) return;
    displayPending_ = false;
    lastDraw_ = simTime;
    if (auto* mfd2 = dynamic_cast<MFD2*>(instance_)) {
        // Drawn over the picture before last, which keeps its buffers.
        {
            // The surface writes over drawing_ from its first item and cuts it to what was drawn
            // in its destructor. The block ends that destructor before the swap, and the old
            // picture's strings are reused.
            RecordingSketchpad surface(*defaultFonts_[0], drawing_);
            mfd2->Update(&surface);
        }
        // After the swap, list_ holds the new picture and drawing_ holds the previous one.
        std::swap(list_, drawing_);
    } else {
        // A mode of the older kind draws on a device context, which a headless host has not.
        instance_->Update(static_cast<HDC>(nullptr));
        // Nothing is recorded, so the picture is left empty.
        list_.clear();
    }
}

void MfdDisplay::servePending(double simTime) {
    if (instance_ == nullptr) return;
    if (buttonsPending_) queryLabels();
    if (displayPending_) draw(simTime);
}

void MfdDisplay::frameEnd(double simTime, double refreshInterval) {
    if (instance_ == nullptr) return;
    servePending(simTime);
    // With a 0.5 s interval and a last draw at 1.0 s, a frame at 1.4 s draws only if asked, and
    // one at 1.5 s redraws. A draw just made by servePending sets lastDraw_ to simTime, so for a
    // positive interval it is not repeated.
    if (simTime - lastDraw_ >= refreshInterval) draw(simTime);
}

bool MfdDisplay::pressButton(int button, int event) {
    if (instance_ == nullptr)
        throw Error("the " + name() + " MFD shows no mode to press a button of");
    if (button < 0 || button >= kButtons) {
        throw Error("MFD button " + std::to_string(button) + " does not exist (0 to 11)");
    }
    // The mode's answer tells whether it handled the press.
    return instance_->ConsumeButton(button, event);
}

std::vector<ButtonMenuEntry> MfdDisplay::buttonMenu() const {
    std::vector<ButtonMenuEntry> entries;
    if (instance_ == nullptr) return entries;
    const MFDBUTTONMENU* menu = nullptr;
    // The mode returns its entry count and points menu at its own array.
    const int count = instance_->ButtonMenu(&menu);
    // A mode without a menu leaves menu null and gets an empty list, whatever count it returned.
    if (menu == nullptr) return entries;
    for (int i = 0; i < count; ++i) {
        const MFDBUTTONMENU& entry = menu[i];
        entries.push_back({entry.line1 != nullptr ? entry.line1 : "",
                           entry.line2 != nullptr ? entry.line2 : "", entry.selchar});
    }
    return entries;
}

std::string MfdDisplay::svg() const {
    // Uses the last-drawn list and the last-queried labels, so a request not yet served is not
    // reflected.
    return displaySvg({width_, height_, &list_, labels_});
}

oapi::Font* MfdDisplay::defaultFont(DWORD index) const {
    // Indexes 0 to 2 come from makeDefaultFonts; any other index gives null.
    return index < defaultFonts_.size() ? defaultFonts_[index].get() : nullptr;
}

oapi::Pen* MfdDisplay::defaultPen(DWORD colour, DWORD intensity, DWORD style) {
    // There is one pen per colour, intensity and style. It is made on the first request and never
    // dropped, so a mode may hold the pointer across frames and reopenings.
    auto& pen = defaultPens_[{colour, intensity, style}];
    if (pen == nullptr) {
        pen = std::make_unique<HostPen>(defaultColour(colour, intensity), kDefaultPenWidth,
                                        static_cast<int>(style));
    }
    return pen.get();
}

DWORD MfdDisplay::defaultColour(DWORD colour, DWORD intensity) {
    // Out-of-range inputs clamp: colour 9 gives blue, the last entry, and any intensity above 1
    // gives the dark shade. Intensity 0 is bright.
    const DWORD c = std::min<DWORD>(colour, kDefaultColours - 1);
    const DWORD i = std::min<DWORD>(intensity, 1);
    return kColourTable[c][i];
}

}  // namespace sim::ui
