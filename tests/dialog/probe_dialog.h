// A test module with one dialog resource holding a control of every kind, and a procedure that
// records every message it receives together with the context the host hands out meanwhile.
#pragma once

#include <commctrl.h>

#include <vector>

#include "orbitersdk.h"
#include "probe_resource.h"

namespace probe {

inline constexpr int kDialogId = IDD_PROBE;
inline constexpr int kButton = IDC_GO;
inline constexpr int kEdit = IDC_EDIT;
inline constexpr int kSpin = IDC_SPIN;  // buddy: kEdit
inline constexpr int kCombo = IDC_COMBO;
inline constexpr int kDropDownList = IDC_DROP_DOWN_LIST;
inline constexpr int kLabel = IDC_LABEL;
inline constexpr int kFrame = IDC_FRAME;

struct Received {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    void* context;    // oapiGetDialogContext while the message was handled
    NMUPDOWN change;  // the up-down notification, for WM_NOTIFY with UDN_DELTAPOS
};

// Exported by the module: opens dialog `resourceId` of the module with the probe procedure,
// which closes the dialog on IDCANCEL and answers TRUE to everything.
using OpenFunction = HWND (*)(int resourceId, DWORD flags, void* context);
using LogFunction = std::vector<Received>& (*)();

}  // namespace probe
