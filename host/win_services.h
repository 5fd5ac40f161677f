// Kept until the modules include <windows.h> and <commctrl.h> themselves.
#pragma once

#include <windows.h>
#include <commctrl.h>
