/*
 * Builds an open dialog from its resource, giving the dialog and each control a fresh serial
 * handle. Messages go to the module's procedure, and controls are found by identifier or handle
 * with a linear scan.
 */
#include "dialog/dialog_window.h"

#include <cstdint>

namespace sim::dialog {

HWND newWindowHandle() {
    // The counter is incremented before use, so the first handle is 1 and no handle equals null;
    // dialogs and controls share it.
    static std::uintptr_t lastSerial = 0;
    return reinterpret_cast<HWND>(++lastSerial);
}

DialogWindow::DialogWindow(const DialogResource& resource, HINSTANCE instance, DLGPROC procedure,
                           DWORD flags, void* context)
    : handle_(newWindowHandle()),
      instance_(instance),
      resourceId_(resource.id),
      procedure_(procedure),
      flags_(flags),
      context_(context),
      title_(resource.caption),
      width_(resource.rect.width),
      height_(resource.rect.height),
      style_(resource.style),
      fontFace_(resource.fontFace),
      fontPoints_(resource.fontPoints) {
    for (const ControlResource& control : resource.controls) {
        // Each control receives the one built just before it, so an auto-buddy up-down binds to
        // its predecessor in template order.
        Control* previous = controls_.empty() ? nullptr : controls_.back().get();
        controls_.push_back(std::make_unique<Control>(control, newWindowHandle(), previous));
    }
}

INT_PTR DialogWindow::send(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return procedure_(handle_, msg, wParam, lParam);
}

Control* DialogWindow::control(int id) const {
    for (const auto& c : controls_) {
        if (c->id() == id) return c.get();
    }
    return nullptr;
}

Control* DialogWindow::control(HWND handle) const {
    for (const auto& c : controls_) {
        if (c->handle() == handle) return c.get();
    }
    return nullptr;
}

}  // namespace sim::dialog
