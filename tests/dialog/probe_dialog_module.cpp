/*
 * g_instance and g_log are the module's shared state: InitModule stores the instance that
 * OpenProbeDialog opens with, so it must run first, and ProbeLog hands the tests the very log
 * ProbeProc appends to, one entry per message.
 */
#include "probe_dialog.h"

namespace {

HINSTANCE g_instance = nullptr;
std::vector<probe::Received> g_log;

INT_PTR CALLBACK ProbeProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    probe::Received received = {msg, wParam, lParam, oapiGetDialogContext(dialog), {}};
    if (msg == WM_NOTIFY &&
        reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(UDN_DELTAPOS)) {
        // The notification is copied because the log keeps it after the call returns.
        received.change = *reinterpret_cast<const NMUPDOWN*>(lParam);
    }
    g_log.push_back(received);
    if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) oapiCloseDialog(dialog);
    return TRUE;
}

}  // namespace

DLLCLBK void InitModule(HINSTANCE instance) {
    g_instance = instance;
}

DLLCLBK HWND OpenProbeDialog(int resourceId, DWORD flags, void* context) {
    return oapiOpenDialogEx(g_instance, resourceId, ProbeProc, flags, context);
}

DLLCLBK std::vector<probe::Received>& ProbeLog() {
    return g_log;
}
