// The offset text of the core vessel's configuration dialog, through the host's dialog service
// with the real core module: the input is typed into the offset box and applied with "Set",
// which moves the vessel's touchdown points; the vessel then stands two frames on the pad and
// is saved.
#include "dialog/dialog_service.h"
#include "fuzz_home.h"
#include "resource.h"
#include "runtime/error.h"
#include "support/frames.h"
#include "support/names.h"
#include "support/scenario_text.h"

namespace {

constexpr int kFrames = 2;

const std::string kScenario =
    support::Scenario(support::PadShip("Arvex1", support::kCoreClass), "Arvex1");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    auto simulation = fuzz::startSimulation();
    try {
        simulation->loadScenarioText(kScenario, "fuzz-dialog.scn");
        simulation->pressKey(OAPI_KEY_SPACE, {OAPI_KEY_LCONTROL});
        auto& dialogs = simulation->service<sim::dialog::DialogService>();
        const auto open = dialogs.openDialogs();
        if (open.empty()) fuzz::fail("Ctrl+Space opened no dialog", "");
        const HWND dialog = open.front()->handle();
        dialogs.typeText(dialog, IDC_OFFSET_EDIT, fuzz::asText(data, size));
        dialogs.pressButton(dialog, IDC_OFFSET_SET);
        for (int i = 0; i < kFrames; ++i) simulation->step(support::kFrame);
    } catch (const sim::Error& e) {
        fuzz::fail("the dialog session failed", e.what());
    }
    fuzz::expectSaveLoadsBack(simulation);
    return 0;
}
