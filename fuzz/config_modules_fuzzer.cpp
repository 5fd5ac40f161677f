// Class configurations as the real host and modules read them: the input becomes the
// configuration of a vessel class of each of the four vessel modules in turn, read by the
// host's generic items and the module's clbkSetClassCaps. A vessel of the class is created on
// the pad, given a visual, staged by the pilot's keys, flown two frames and saved.
#include <array>
#include <string>

#include "fuzz_home.h"
#include "runtime/error.h"
#include "support/frames.h"
#include "support/names.h"
#include "support/temporary_tree.h"
#include "support/vessel_states.h"

namespace {

constexpr int kFrames = 2;

// The module line comes first, so the fuzzed text can add items but never load a library
// from elsewhere (the first "Module" item wins).
const std::array<std::string, 4> kModuleLines = {
    support::ModuleItem(support::kCoreModule), support::ModuleItem(support::kStageModule),
    support::ModuleItem(support::kBoosterModule), support::ModuleItem(support::kSpentModule)};

// Staging and payload release: the keys the vessels answer to.
constexpr std::array<DWORD, 3> kPilotKeys = {OAPI_KEY_J, OAPI_KEY_K, OAPI_KEY_C};

void flyClass(const std::string& moduleLine, std::string_view items) {
    fuzz::Home::instance().write("Config/Fuzz/Fuzzed.cfg", moduleLine + std::string(items));
    auto simulation = fuzz::startSimulation();
    try {
        sim::HostVessel& vessel =
            simulation->createVessel("Fuzzed", "Fuzz/Fuzzed", support::OnPad(simulation->earth()));
        simulation->createVisual(vessel);
        simulation->setFocus(&vessel);
        for (DWORD key : kPilotKeys) simulation->pressKey(key);
        for (int i = 0; i < kFrames; ++i) simulation->step(support::kFrame);
    } catch (const sim::Error&) {
        return;
    }
    fuzz::expectSaveLoadsBack(simulation);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    for (const std::string& moduleLine : kModuleLines)
        flyClass(moduleLine, fuzz::asText(data, size));
    return 0;
}
