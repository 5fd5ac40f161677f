// The part of <windows.h> that the host interface, the modules and their dialog scripts use, for
// systems without it. The types are those of Windows (DWORD is unsigned long here too, handles
// are pointers to distinct structures), the functions are the headless host's, with C linkage.
// Only on the include path where the system has no <windows.h> of its own.
#pragma once

#include <strings.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

typedef unsigned long DWORD;
typedef unsigned short WORD;
typedef unsigned char BYTE;
typedef unsigned int UINT;
typedef int BOOL;
typedef long LONG;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;

struct HWND__;
struct HINSTANCE__;
struct HDC__;
struct HFONT__;
struct HPEN__;
typedef HWND__* HWND;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef HDC__* HDC;
typedef HFONT__* HFONT;
typedef HPEN__* HPEN;

// Calling conventions: __stdcall on 32-bit x86 Windows only.
#define WINAPI
#define CALLBACK
#define APIENTRY
#define PASCAL

typedef INT_PTR(WINAPI* FARPROC)();
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagRECT {
    LONG left, top, right, bottom;
} RECT;

#define TRUE 1
#define FALSE 0
#define MAX_PATH 260

#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD>(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD>(l) >> 16) & 0xffff))
#define MAKEWPARAM(lo, hi)                                   \
    (static_cast<WPARAM>((static_cast<DWORD>(lo) & 0xffff) | \
                         ((static_cast<DWORD>(hi) & 0xffff) << 16)))

// The narrow-character forms, as <windows.h> maps them without UNICODE.
#define GetClassName GetClassNameA

#define WINAPI_EXPORT extern "C" __attribute__((visibility("default")))

WINAPI_EXPORT DWORD WINAPI GetCurrentDirectoryA(DWORD nBufferLength, char* lpBuffer);
WINAPI_EXPORT DWORD WINAPI GetPrivateProfileStringA(const char* lpAppName, const char* lpKeyName,
                                                    const char* lpDefault, char* lpReturnedString,
                                                    DWORD nSize, const char* lpFileName);
WINAPI_EXPORT HMODULE WINAPI GetModuleHandleA(const char* lpModuleName);
WINAPI_EXPORT FARPROC WINAPI GetProcAddress(HMODULE hModule, const char* lpProcName);

WINAPI_EXPORT HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem);
WINAPI_EXPORT LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
WINAPI_EXPORT LRESULT WINAPI SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam,
                                                 LPARAM lParam);
WINAPI_EXPORT BOOL WINAPI SetWindowTextA(HWND hWnd, const char* lpString);
WINAPI_EXPORT int WINAPI GetWindowTextA(HWND hWnd, char* lpString, int nMaxCount);

#undef WINAPI_EXPORT

// Window messages
#define WM_DESTROY 0x0002
#define WM_CLOSE 0x0010
#define WM_SHOWWINDOW 0x0018
#define WM_NOTIFY 0x004E
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_USER 0x0400

#define IDOK 1
#define IDCANCEL 2
#define IDHELP 9

// Control notifications (WM_COMMAND high word)
#define BN_CLICKED 0
#define EN_CHANGE 0x0300
#define CBN_SELCHANGE 1
#define CBN_EDITCHANGE 5

// The header of every WM_NOTIFY message (lParam points to it)
typedef struct tagNMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
} NMHDR;

// Combo box messages
#define CB_ERR (-1)
#define CB_ADDSTRING 0x0143
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_RESETCONTENT 0x014B
#define CB_SETCURSEL 0x014E

// Window styles
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_STATICEDGE 0x00020000L

// Dialog styles
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_SETFONT 0x0040L
#define DS_MODALFRAME 0x0080L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// Control styles
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_GROUPBOX 0x00000007L
#define BS_AUTORADIOBUTTON 0x00000009L
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_SORT 0x0100L
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_AUTOHSCROLL 0x0080L
#define ES_READONLY 0x0800L
#define ES_NUMBER 0x2000L
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L

// What modules written for Windows take from <windows.h> and its C library. Windows offers min
// and max as macros; here they are function templates, so that std::min, (std::min) and a
// min of one's own stay what they are: with both in view, std::min is the better match for
// arguments of one type, and this one serves mixed types as the macro would.
// Both are compared in their common type, as the macro's arithmetic does.
template <typename A, typename B>
constexpr std::common_type_t<A, B> min(const A& a, const B& b) {
    using T = std::common_type_t<A, B>;
    return static_cast<T>(b) < static_cast<T>(a) ? static_cast<T>(b) : static_cast<T>(a);
}
template <typename A, typename B>
constexpr std::common_type_t<A, B> max(const A& a, const B& b) {
    using T = std::common_type_t<A, B>;
    return static_cast<T>(a) < static_cast<T>(b) ? static_cast<T>(b) : static_cast<T>(a);
}

inline int _stricmp(const char* a, const char* b) {
    return strcasecmp(a, b);
}
inline int _strnicmp(const char* a, const char* b, std::size_t n) {
    return strncasecmp(a, b, n);
}
