// Everything a module needs of the host: the drawing, host, vessel and MFD interfaces. Modules
// include it as "orbitersdk.h" or "Orbitersdk.h".
#pragma once

#include "draw_api.h"
#include "mfd_api.h"
#include "orbiter_api.h"
#include "vessel_api.h"

// The one source file of a module that defines ORBITER_MODULE before including this header gets
// the module's build date, and draws the SDK library's part of the module into it: the load
// handler that hands the module to the host (InitLib), and GetModuleVersion.
#ifdef ORBITER_MODULE
void oapiModuleGlue();
void oapiUseModuleGlue() {
    oapiModuleGlue();
}

DLLCLBK char* ModuleDate() {
    static char date[] = __DATE__;
    return date;
}
#endif
