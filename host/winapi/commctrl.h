// The part of <commctrl.h> that the modules and their dialog scripts use (the up-down control),
// for systems without it. Only on the include path where the system has no <commctrl.h>.
#pragma once

#include <windows.h>

#define WC_BUTTON "Button"
#define WC_COMBOBOX "ComboBox"
#define WC_EDIT "Edit"
#define WC_STATIC "Static"
#define UPDOWN_CLASS "msctls_updown32"

// Up-down styles
#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080
#define UDS_HOTTRACK 0x0100

// Up-down messages
#define UDM_SETRANGE (WM_USER + 101)
#define UDM_GETRANGE (WM_USER + 102)
#define UDM_SETPOS (WM_USER + 103)
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)

// UDN_DELTAPOS (WM_NOTIFY): the position is about to change by iDelta
#define UDN_DELTAPOS (0U - 722)

typedef struct _NM_UPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
} NMUPDOWN;
