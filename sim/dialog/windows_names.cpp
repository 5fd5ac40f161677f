/*
 * Maps the style, control and command-identifier names a resource script may use to their numeric
 * values, grouped by the system header that defines them. Both tables are built during static
 * initialisation. The common-control table is the up-down styles merged with the whole windows
 * table. systemHeaderNames chooses a table by header name and hands back a pointer to it.
 */
#include "dialog/windows_names.h"

#include <commctrl.h>

#include "files/text.h"

namespace sim::dialog {

namespace {

// Pairs each identifier's exact spelling with its value, so a script's name is the map key as
// written. The cast gives every entry the map's value type, whatever type the macro expands to.
#define NAMED(name) \
    { #name, static_cast < long>(name) }

// The transparent comparator std::less<> lets callers look up a std::string_view without building
// a std::string.
const std::map<std::string, long, std::less<>> kWindowsNames = {
    NAMED(WS_OVERLAPPED),    NAMED(WS_POPUP),
    NAMED(WS_CHILD),         NAMED(WS_VISIBLE),
    NAMED(WS_DISABLED),      NAMED(WS_CLIPSIBLINGS),
    NAMED(WS_CAPTION),       NAMED(WS_BORDER),
    NAMED(WS_DLGFRAME),      NAMED(WS_VSCROLL),
    NAMED(WS_HSCROLL),       NAMED(WS_SYSMENU),
    NAMED(WS_THICKFRAME),    NAMED(WS_GROUP),
    NAMED(WS_TABSTOP),       NAMED(WS_EX_CLIENTEDGE),
    NAMED(WS_EX_STATICEDGE), NAMED(DS_3DLOOK),
    NAMED(DS_FIXEDSYS),      NAMED(DS_SETFONT),
    NAMED(DS_MODALFRAME),    NAMED(DS_CONTROL),
    NAMED(DS_CENTER),        NAMED(DS_SHELLFONT),
    NAMED(BS_PUSHBUTTON),    NAMED(BS_DEFPUSHBUTTON),
    NAMED(BS_CHECKBOX),      NAMED(BS_AUTOCHECKBOX),
    NAMED(BS_GROUPBOX),      NAMED(BS_AUTORADIOBUTTON),
    NAMED(CBS_SIMPLE),       NAMED(CBS_DROPDOWN),
    NAMED(CBS_DROPDOWNLIST), NAMED(CBS_AUTOHSCROLL),
    NAMED(CBS_SORT),         NAMED(ES_LEFT),
    NAMED(ES_CENTER),        NAMED(ES_RIGHT),
    NAMED(ES_MULTILINE),     NAMED(ES_AUTOHSCROLL),
    NAMED(ES_READONLY),      NAMED(ES_NUMBER),
    NAMED(SS_LEFT),          NAMED(SS_CENTER),
    NAMED(SS_RIGHT),         NAMED(IDOK),
    NAMED(IDCANCEL),         NAMED(IDHELP),
};

// Built by an immediately invoked lambda so it can start from the up-down styles and then take in
// every windows.h name.
const std::map<std::string, long, std::less<>> kCommonControlNames = [] {
    std::map<std::string, long, std::less<>> names = {
        NAMED(UDS_WRAP),      NAMED(UDS_SETBUDDYINT), NAMED(UDS_ALIGNRIGHT),
        NAMED(UDS_ALIGNLEFT), NAMED(UDS_AUTOBUDDY),   NAMED(UDS_ARROWKEYS),
        NAMED(UDS_HORZ),      NAMED(UDS_NOTHOUSANDS), NAMED(UDS_HOTTRACK),
    };
    // insert keeps a key that is already present, so a name found in both tables would keep its
    // up-down value.
    names.insert(kWindowsNames.begin(), kWindowsNames.end());  // <commctrl.h> includes <windows.h>
    return names;
}();

#undef NAMED

}  // namespace

// The returned pointer refers to a static table and stays valid for the program's lifetime. The
// whole header name is compared, so "Windows.h" matches but a longer path naming the same header
// does not.
const std::map<std::string, long, std::less<>>* systemHeaderNames(std::string_view header) {
    if (text::equalsNoCase(header, "windows.h")) return &kWindowsNames;
    if (text::equalsNoCase(header, "commctrl.h")) return &kCommonControlNames;
    return nullptr;
}

}  // namespace sim::dialog
