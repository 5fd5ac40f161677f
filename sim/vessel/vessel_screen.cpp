// What only a screen would show: 2-D panels, the HUD, the virtual cockpit, drawing surfaces,
// navigation radios, the transponder and the flight recorder. The headless host has no screen
// and no radios; it accepts every call, so that modules which set them up fly unchanged.
#include "vessel/host_vessel.h"
#include "vessel/textures.h"

bool VESSEL3::SetPanelBackground(PANELHANDLE, SURFHANDLE*, DWORD, MESHHANDLE, DWORD, DWORD, DWORD,
                                 DWORD) {
    return true;
}
bool VESSEL3::SetPanelScaling(PANELHANDLE, double, double) {
    return true;
}
bool VESSEL3::RegisterPanelMFDGeometry(PANELHANDLE, int, int, int) {
    return true;
}
int VESSEL3::RegisterPanelArea(PANELHANDLE, int, const RECT&, int, int, SURFHANDLE, void*) {
    return 0;
}
int VESSEL3::RegisterPanelArea(PANELHANDLE, int, const RECT&, const RECT&, int, int, int, void*) {
    return 0;
}

void VESSEL::ClearExhaustRefs() const {}
void VESSEL::ClearAttExhaustRefs() const {}
void VESSEL::EnableTransponder(bool) const {}
void VESSEL::InitNavRadios(DWORD) const {}
bool VESSEL::Playback() const {
    return false;
}
void VESSEL::RecordEvent(const char*, const char*) const {}

// The cockpit shows the generic view, without a HUD.
int oapiCockpitMode() {
    return COCKPIT_GENERIC;
}
int oapiGetHUDMode() {
    return HUD_NONE;
}
bool oapiSetHUDMode(int) {
    return false;
}
// A texture is its name, as registered ones are (vessel/textures.h); no image is read.
SURFHANDLE oapiLoadTexture(const char* fname, bool) {
    return fname != nullptr ? sim::registerTexture(sim::TextureKind::Surface, fname) : nullptr;
}
void oapiReleaseTexture(SURFHANDLE) {}
HDC oapiGetDC(SURFHANDLE) {
    return nullptr;
}
void oapiReleaseDC(SURFHANDLE, HDC) {}
void oapiBlt(SURFHANDLE, SURFHANDLE, int, int, int, int, int, int, DWORD) {}
bool oapiColourFill(SURFHANDLE, DWORD, int, int, int, int) {
    return true;
}
void oapiRegisterPanelArea(int, const RECT&, int, int, int) {}
void oapiRegisterMFD(int, const MFDSPEC&) {}
void oapiTriggerPanelRedrawArea(int, int) {}
void oapiVCRegisterArea(int, const RECT&, int, int, int, SURFHANDLE) {}
void oapiVCRegisterArea(int, int, int) {}
void oapiVCRegisterHUD(const VCHUDSPEC*) {}
void oapiVCRegisterMFD(int, const VCMFDSPEC*) {}
void oapiVCSetAreaClickmode_Spherical(int, const VECTOR3&, double) {}
void oapiVCSetAreaClickmode_Quadrilateral(int, const VECTOR3&, const VECTOR3&, const VECTOR3&,
                                          const VECTOR3&) {}
void oapiVCTriggerRedrawArea(int, int) {}
