// The configuration dialog of a core vessel: fairing choice, fairing-half visibility and the
// launch height offset. Opened through the host's dialog service with the module's dialog
// resource IDD_CONFIGURATION and the vessel (Arvex*) as the dialog's context.
#pragma once

#include "orbitersdk.h"
#include "resource.h"

INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
