// The dialog templates of a module's resource script, the .rc form resource compilers take:
// DIALOG and DIALOGEX resources with their optional statements (STYLE, EXSTYLE, CAPTION, FONT)
// and their controls, given by the generic CONTROL statement or by the shorthands PUSHBUTTON,
// DEFPUSHBUTTON, GROUPBOX, AUTOCHECKBOX, LTEXT, RTEXT, CTEXT, EDITTEXT and COMBOBOX. Styles come
// out as a resource compiler makes them: the defaults of a statement, WS_CHILD | WS_VISIBLE for
// every control, WS_CAPTION with a CAPTION and DS_SETFONT with a FONT.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>

namespace sim::dialog {

struct Rect {
    int x, y, width, height;  // [dialog units]
};

struct ControlResource {
    int id;
    std::string className;  // the predefined classes by their upper-case names ("BUTTON")
    std::string text;
    Rect rect;
    DWORD style;
    DWORD exStyle;
};

struct DialogResource {
    int id;
    std::string caption;
    Rect rect;
    DWORD style;
    DWORD exStyle;
    std::string fontFace;
    int fontPoints;
    std::vector<ControlResource> controls;  // in template order
};

// The dialog resources of `script`, in script order. Throws sim::Error "<file>:<line>: <what>"
// for a script the host cannot read or that is no resource script.
std::vector<DialogResource> readDialogResources(const std::filesystem::path& script);

}  // namespace sim::dialog
