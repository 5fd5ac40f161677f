/*
 * Collects the names of the simulation's vessels that resolve to Arvex objects into the module
 * state. It also connects the launcher whose name the pilot types, then redraws the MFD that
 * asked.
 */
#include "launcher_selection.h"

#include "arvex.h"
#include "arvex_mfd.h"
#include "core_probe.h"
#include "mfd_state.h"

Arvex* AsLauncher(OBJHANDLE vessel) {
    if (vessel == nullptr) return nullptr;
    // A null handle, or a null result from CoreVesselCallbacks, means the vessel is no launcher.
    return static_cast<Arvex*>(CoreVesselCallbacks(oapiGetVesselInterface(vessel)));
}

void RebuildLauncherList() {
    std::vector<std::string>& names = ModuleState().launcherNames;
    names.clear();
    // The count is asked again after every vessel, as a probe may change the vessel list.
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        if (Arvex* launcher = AsLauncher(oapiGetVesselByIndex(static_cast<int>(i)))) {
            names.emplace_back(launcher->GetName());
        }
    }
}

bool LauncherNameEntered(void*, char* text, void* userData) {
    const OBJHANDLE vessel = oapiGetVesselByName(text);
    Arvex* launcher = AsLauncher(vessel);
    if (launcher == nullptr) return true;
    ConnectLauncher(launcher, vessel);
    // After connecting, the module returns to the selection page. The MFD named by userData is
    // redrawn only while OpenInstance still finds it.
    ModuleState().currentPage = kSelectionPage;
    if (Arvex_MFD* instance = OpenInstance(userData)) {
        instance->InvalidateButtons();
        instance->InvalidateDisplay();
    }
    return true;
}
