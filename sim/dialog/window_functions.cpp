// The Windows window functions that dialog procedures call, over the open dialogs of the active
// simulation. A handle that names no open dialog or control does nothing and answers 0.
#include <algorithm>
#include <cstring>
#include <string>

#include "dialog/dialog_service.h"
#include <commctrl.h>

using sim::dialog::activeDialogService;

// Null when no simulation is active, the dialog is not open, or the dialog has no control with
// that id.
HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
    const auto* service = activeDialogService();
    const auto dialog = service != nullptr ? service->dialog(hDlg) : nullptr;
    const sim::dialog::Control* control = dialog != nullptr ? dialog->control(nIDDlgItem) : nullptr;
    return control != nullptr ? control->handle() : nullptr;
}

LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    const auto* service = activeDialogService();
    if (service == nullptr) return 0;
    // The handle is tried as a dialog first, then as a control of some open dialog.
    if (const auto dialog = service->dialog(hWnd)) return dialog->send(Msg, wParam, lParam);
    if (const auto dialog = service->dialogOfControl(hWnd)) {
        return dialog->control(hWnd)->message(Msg, wParam, lParam);
    }
    return 0;
}

LRESULT SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // Resolves the id with GetDlgItem and forwards to SendMessageA, so the same handle lookups
    // apply.
    return SendMessageA(GetDlgItem(hDlg, nIDDlgItem), Msg, wParam, lParam);
}

BOOL SetWindowTextA(HWND hWnd, const char* lpString) {
    const auto* service = activeDialogService();
    if (service == nullptr) return FALSE;
    // A null string sets an empty title or text.
    const char* text = lpString != nullptr ? lpString : "";
    if (const auto dialog = service->dialog(hWnd)) {
        dialog->setTitle(text);
        return TRUE;
    }
    if (const auto dialog = service->dialogOfControl(hWnd)) {
        dialog->control(hWnd)->setText(text);
        return TRUE;
    }
    return FALSE;
}

// Copies at most nMaxCount - 1 characters and a terminator; answers the number copied.
int GetWindowTextA(HWND hWnd, char* lpString, int nMaxCount) {
    // A null buffer or a count below 1 leaves no room even for the terminator, so nothing is
    // written.
    if (lpString == nullptr || nMaxCount <= 0) return 0;
    std::string text;
    // An unknown handle leaves `text` empty, so the buffer gets only a terminator and 0 is
    // returned.
    if (const auto* service = activeDialogService()) {
        if (const auto dialog = service->dialog(hWnd)) {
            text = dialog->title();
        } else if (const auto owner = service->dialogOfControl(hWnd)) {
            text = owner->control(hWnd)->text();
        }
    }
    // nMaxCount is at least 1 here, so the subtraction cannot wrap. With nMaxCount 4 and the text
    // "Hello", the three characters "Hel" are copied and 3 is returned.
    const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(nMaxCount) - 1);
    std::memcpy(lpString, text.data(), copied);
    lpString[copied] = '\0';
    return static_cast<int>(copied);
}
