// The host's dialog functions, over the active simulation's dialog service.
#include "dialog/dialog_service.h"
#include "orbiter_api.h"

using sim::dialog::activeDialogService;

// Outside a simulation no dialog opens. Opening uses service<>, whereas the other functions here
// use activeDialogService, which answers null until a dialog was opened.
HWND oapiOpenDialogEx(HINSTANCE hDLLInst, int resourceId, DLGPROC msgProc, DWORD flag,
                      void* context) {
    sim::Simulation* simulation = sim::Simulation::current();
    if (simulation == nullptr) return nullptr;
    return simulation->service<sim::dialog::DialogService>().open(hDLLInst, resourceId, msgProc,
                                                                  flag, context);
}

HWND oapiOpenDialog(HINSTANCE hDLLInst, int resourceId, DLGPROC msgProc, void* context) {
    return oapiOpenDialogEx(hDLLInst, resourceId, msgProc, 0, context);
}

// The context stays null until the procedure has answered WM_INITDIALOG, and once a closed dialog
// has left the open list.
void* oapiGetDialogContext(HWND hDlg) {
    const auto* service = activeDialogService();
    const auto dialog = service != nullptr ? service->dialog(hDlg) : nullptr;
    return dialog != nullptr ? dialog->publishedContext() : nullptr;
}

// A handle that is unknown or already closing is ignored.
void oapiCloseDialog(HWND hDlg) {
    if (auto* service = activeDialogService()) service->close(hDlg);
}

HWND oapiFindDialog(HINSTANCE hDLLInst, int resourceId) {
    const auto* service = activeDialogService();
    return service != nullptr ? service->find(hDLLInst, resourceId) : nullptr;
}
