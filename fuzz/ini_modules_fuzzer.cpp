// The preferences file as the real modules read it: the input is the file beside the
// simulator; the core vessel and the upper stage fit their configured fairing from it, the
// core's configuration dialog lists its fairings, fits the last one and the core jettisons it,
// and the spent halves fly with the mesh name the file gave.
#include "dialog/dialog_service.h"
#include "fuzz_home.h"
#include "resource.h"
#include "runtime/error.h"
#include "support/frames.h"
#include "support/names.h"
#include "support/scenario_text.h"

namespace {

constexpr int kFrames = 2;
constexpr char kPrefsFile[] = "Arvex_Prefs.ini";

const std::string kScenario =
    support::Scenario(support::PadShip("Core", support::kCoreClass) +
                          support::OrbitShip("Stage", support::kStageClass),
                      "Core");

void fitAndJettisonFromDialog(sim::Simulation& simulation) {
    simulation.pressKey(OAPI_KEY_SPACE, {OAPI_KEY_LCONTROL});
    auto& dialogs = simulation.service<sim::dialog::DialogService>();
    const auto open = dialogs.openDialogs();
    if (open.empty()) return;
    const HWND dialog = open.front()->handle();
    const auto entries = dialogs.comboEntries(dialog, IDC_FAIRING_LIST);
    if (entries.empty()) fuzz::fail("the fairing list lost its \"No Fairing\" entry", "");
    dialogs.pickComboEntry(dialog, IDC_FAIRING_LIST, static_cast<int>(entries.size()) - 1);
    dialogs.pressButton(dialog, IDC_FAIRING_SELECT);
    simulation.pressKey(OAPI_KEY_K);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::Home::instance().write(kPrefsFile, fuzz::asText(data, size));
    auto simulation = fuzz::startSimulation();
    try {
        simulation->loadScenarioText(kScenario, "fuzz-prefs.scn");
        fitAndJettisonFromDialog(*simulation);
        simulation->setFocus(simulation->findVessel("Stage"));
        simulation->pressKey(OAPI_KEY_K);
        for (int i = 0; i < kFrames; ++i) simulation->step(support::kFrame);
    } catch (const sim::Error& e) {
        fuzz::fail("the fixed scenario does not fly with these preferences", e.what());
    }
    fuzz::expectSaveLoadsBack(simulation);
    return 0;
}
