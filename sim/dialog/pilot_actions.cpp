// What the pilot does to a dialog, as tests and the program ask for it, and what the controls
// show. Each action sends the dialog the messages Windows sends for it.
#include <cstdlib>
#include <string>

#include "dialog/dialog_service.h"
#include "runtime/error.h"

namespace sim::dialog {

namespace {

// Error texts name the dialog by caption and template number, e.g. dialog "Settings" (template
// 101), control 1002.
std::string describe(const DialogWindow& dialog) {
    return "dialog \"" + dialog.title() + "\" (template " + std::to_string(dialog.resourceId()) +
           ")";
}

std::string describe(const DialogWindow& dialog, const Control& control) {
    return describe(dialog) + ", control " + std::to_string(control.id());
}

// Reading or picking on a control without ComboBox state throws sim::Error instead of answering
// empty.
const ComboBox& comboBoxOf(const DialogWindow& dialog, const Control& control) {
    const ComboBox* combo = control.comboBox();
    if (combo == nullptr) throw Error(describe(dialog, control) + " is not a combo box");
    return *combo;
}

// WM_COMMAND and WM_NOTIFY carry the sending control's window handle in lParam, as Windows does.
LPARAM handleParam(const Control& control) {
    return reinterpret_cast<LPARAM>(control.handle());
}

}  // namespace

std::shared_ptr<DialogWindow> DialogService::openDialog(HWND handle) const {
    std::shared_ptr<DialogWindow> found = dialog(handle);
    // A closing dialog still sits in the list while WM_DESTROY is handled, yet it takes no actions
    // or read-outs.
    if (found == nullptr || found->closing()) {
        throw Error("no open dialog has window handle " +
                    std::to_string(reinterpret_cast<std::uintptr_t>(handle)));
    }
    return found;
}

Control& DialogService::controlOf(const DialogWindow& dialog, int controlId) const {
    Control* control = dialog.control(controlId);
    if (control == nullptr)
        throw Error(describe(dialog) + " has no control " + std::to_string(controlId));
    return *control;
}

INT_PTR DialogService::pressButton(HWND handle, int controlId) {
    const auto dialog = openDialog(handle);
    const Control& button = controlOf(*dialog, controlId);
    if (button.kind() != ControlKind::Button)
        throw Error(describe(*dialog, button) + " is not a button");
    // Only the Button kind qualifies, so group boxes and other classes are refused; the
    // procedure's answer is returned unchanged.
    return dialog->send(WM_COMMAND, MAKEWPARAM(controlId, BN_CLICKED), handleParam(button));
}

INT_PTR DialogService::closeFromCaption(HWND handle) {
    const auto dialog = openDialog(handle);
    if ((dialog->flags() & DLG_CAPTIONCLOSE) == 0) {
        throw Error(describe(*dialog) + " has no close button in its caption");
    }
    // lParam is 0 because no control sends this command; the dialog stays open unless the
    // procedure closes it.
    return dialog->send(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void DialogService::typeText(HWND handle, int controlId, std::string_view text) {
    const auto dialog = openDialog(handle);
    Control& field = controlOf(*dialog, controlId);
    if (!field.takesTyping()) throw Error(describe(*dialog, field) + " takes no typing");
    // The text changes before the notification so the procedure reads the new text. A combo box
    // also loses its selection and sends CBN_EDITCHANGE rather than EN_CHANGE.
    field.setText(text);
    WORD notification = EN_CHANGE;
    if (ComboBox* combo = field.comboBox()) {
        combo->deselect();
        notification = CBN_EDITCHANGE;
    }
    dialog->send(WM_COMMAND, MAKEWPARAM(controlId, notification), handleParam(field));
}

void DialogService::pickComboEntry(HWND handle, int controlId, int index) {
    const auto dialog = openDialog(handle);
    Control& list = controlOf(*dialog, controlId);
    // The index is checked here so a bad one throws, instead of reaching select, which would clear
    // the selection and the edit text.
    if (index < 0 || index >= static_cast<int>(comboBoxOf(*dialog, list).entries().size())) {
        throw Error(describe(*dialog, list) + " has no entry " + std::to_string(index));
    }
    // Going through CB_SETCURSEL copies the entry into the control's text before CBN_SELCHANGE is
    // sent.
    list.message(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    dialog->send(WM_COMMAND, MAKEWPARAM(controlId, CBN_SELCHANGE), handleParam(list));
}

void DialogService::clickUpDown(HWND handle, int controlId, int clicks) {
    const auto dialog = openDialog(handle);
    Control& control = controlOf(*dialog, controlId);
    UpDown* spin = control.upDown();
    if (spin == nullptr) throw Error(describe(*dialog, control) + " is not an up-down control");
    // Each click is its own notification: clicks of -3 give three down steps, and 0 sends nothing.
    for (long long i = 0; i < std::llabs(clicks); ++i) {
        spin->takeBuddyPosition();
        NMUPDOWN change = {{control.handle(), static_cast<UINT_PTR>(controlId), UDN_DELTAPOS},
                           spin->position(),
                           spin->arrowDelta(clicks > 0)};
        dialog->send(WM_NOTIFY, static_cast<WPARAM>(controlId), reinterpret_cast<LPARAM>(&change));
        // The step uses iDelta after the procedure has seen it, so a procedure that changes the
        // delta in place changes how far the control moves.
        spin->step(change.iDelta);
    }
}

INT_PTR DialogService::sendNotify(HWND handle, int controlId, UINT code) {
    const auto dialog = openDialog(handle);
    const Control& control = controlOf(*dialog, controlId);
    // The header lives on this stack frame, so the procedure cannot keep its address beyond the
    // call.
    NMHDR header = {control.handle(), static_cast<UINT_PTR>(controlId), code};
    return dialog->send(WM_NOTIFY, static_cast<WPARAM>(controlId),
                        reinterpret_cast<LPARAM>(&header));
}

INT_PTR DialogService::sendMessage(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam) {
    return openDialog(handle)->send(msg, wParam, lParam);
}

// Read-outs also throw for a closing dialog or a missing control.
std::string DialogService::controlText(HWND handle, int controlId) const {
    const auto dialog = openDialog(handle);
    return controlOf(*dialog, controlId).text();
}

std::vector<std::string> DialogService::comboEntries(HWND handle, int controlId) const {
    const auto dialog = openDialog(handle);
    return comboBoxOf(*dialog, controlOf(*dialog, controlId)).entries();
}

int DialogService::comboSelection(HWND handle, int controlId) const {
    const auto dialog = openDialog(handle);
    return comboBoxOf(*dialog, controlOf(*dialog, controlId)).selection();
}

}  // namespace sim::dialog
