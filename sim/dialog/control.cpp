/*
 * Classifies a control by its window class and style, and gives combo boxes and up-down controls
 * the state that answers their messages. Every other kind answers each message with 0.
 */
#include "dialog/control.h"

#include <commctrl.h>

#include "files/text.h"

namespace sim::dialog {

namespace {

// A button's type fills the low four style bits, so BS_GROUPBOX is compared whole rather than
// tested as a flag.
constexpr DWORD kButtonTypeMask = 0x0000000F;
// The low two bits choose simple, drop-down or drop-down-list.
constexpr DWORD kComboTypeMask = 0x00000003;

ControlKind kindOf(std::string_view className, DWORD style) {
    // Class names match without regard to case; an unrecognised class becomes Other and gets no
    // behaviour.
    if (text::equalsNoCase(className, WC_BUTTON)) {
        return (style & kButtonTypeMask) == BS_GROUPBOX ? ControlKind::GroupBox
                                                        : ControlKind::Button;
    }
    if (text::equalsNoCase(className, WC_EDIT)) return ControlKind::Edit;
    if (text::equalsNoCase(className, WC_STATIC)) return ControlKind::Static;
    if (text::equalsNoCase(className, WC_COMBOBOX)) return ControlKind::ComboBox;
    if (text::equalsNoCase(className, UPDOWN_CLASS)) return ControlKind::UpDown;
    return ControlKind::Other;
}

}  // namespace

Control::Control(const ControlResource& resource, HWND handle, Control* previous)
    : handle_(handle),
      id_(resource.id),
      className_(resource.className),
      kind_(kindOf(className_, resource.style)),
      style_(resource.style),
      rect_(resource.rect),
      text_(resource.text) {
    if (kind_ == ControlKind::ComboBox) behaviour_.emplace<ComboBox>();
    if (kind_ == ControlKind::UpDown) {
        // With UDS_AUTOBUDDY, the preceding control becomes the buddy; for a first control that is
        // null.
        behaviour_.emplace<UpDown>(style_, (style_ & UDS_AUTOBUDDY) != 0 ? previous : nullptr);
    }
}

bool Control::takesTyping() const {
    return kind_ == ControlKind::Edit ||
           (kind_ == ControlKind::ComboBox && (style_ & kComboTypeMask) != CBS_DROPDOWNLIST);
}

LRESULT Control::message(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (ComboBox* combo = comboBox()) return combo->message(msg, wParam, lParam, text_);
    if (UpDown* spin = upDown()) return spin->message(msg, wParam, lParam);
    return 0;
}

}  // namespace sim::dialog
