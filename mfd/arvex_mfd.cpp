/*
 * Creates and removes the MFD mode's display object and keeps its entry in the module state that
 * every instance reaches through ModuleState. The constructor sizes both fonts and the layout
 * units from the display size, points the state at its vessel, starts on the selection page with
 * no launcher, and registers itself in openInstances. The destructor releases the fonts and
 * removes that entry. StoreStatus and RecallStatus save and restore the page and launcher for each
 * vessel. Launcher wraps LiveLauncher so that a page change it causes also refreshes the buttons.
 */
#include "arvex_mfd.h"

#include <algorithm>

#include "host_text.h"
#include "mfd_state.h"

namespace {

// The font height is one column unit: a display 440 wide gives 20-pixel columns and a 20-pixel
// font.
constexpr int kColumns = 22;  // horizontal layout units across the display
constexpr int kRows = 20;     // text rows down the display
constexpr char kFontFace[] = "Fixed";

}  // namespace

Arvex_MFD::Arvex_MFD(DWORD width, DWORD height, VESSEL* vessel)
    : MFD2(width, height, vessel),
      normalFont(oapiCreateFont(static_cast<int>(width / kColumns), true, HostText(kFontFace),
                                FONT_NORMAL)),
      underlineFont(oapiCreateFont(static_cast<int>(width / kColumns), true, HostText(kFontFace),
                                   FONT_UNDERLINE)) {
    MfdModuleState& state = ModuleState();
    state.ownVessel = vessel;
    state.currentPage = kSelectionPage;
    ConnectLauncher(nullptr, nullptr);
    columnUnit = static_cast<int>(width / kColumns);
    rowUnit = static_cast<int>(height / kRows);
    state.openInstances.push_back(this);
}

Arvex_MFD::~Arvex_MFD() {
    oapiReleaseFont(normalFont);
    oapiReleaseFont(underlineFont);
    auto& open = ModuleState().openInstances;
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

void Arvex_MFD::StoreStatus() const {
    MfdModuleState& state = ModuleState();
    for (MfdStatusRecord& record : state.statusRecords) {
        if (record.vessel == state.ownVessel) {
            record.page = state.currentPage;
            record.launcher = state.launcher;
            record.launcherHandle = state.launcherHandle;
            return;
        }
    }
    state.statusRecords.push_back(
        {state.currentPage, state.ownVessel, state.launcher, state.launcherHandle});
}

void Arvex_MFD::RecallStatus() {
    MfdModuleState& state = ModuleState();
    // There is no break, so every matching record is applied, but StoreStatus updates a vessel's
    // record instead of adding a second; with no match the page and launcher stay as the
    // constructor set them.
    for (const MfdStatusRecord& record : state.statusRecords) {
        if (record.vessel == state.ownVessel) {
            state.currentPage = record.page;
            ConnectLauncher(record.launcher, record.launcherHandle);
        }
    }
}

Arvex* Arvex_MFD::Launcher() {
    const int page = ModuleState().currentPage;
    Arvex* launcher = LiveLauncher();
    if (ModuleState().currentPage != page) InvalidateButtons();
    return launcher;
}

// The result is truncated toward zero: with a 20-pixel unit, 7.5 gives 150.
int Arvex_MFD::Columns(double units) const {
    return static_cast<int>(units * columnUnit);
}

int Arvex_MFD::Rows(double units) const {
    return static_cast<int>(units * rowUnit);
}
