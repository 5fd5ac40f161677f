// The typed input of the "Tessaron control" MFD, through the host's MFD service with the real
// plug-in and a real core vessel climbing under its autopilot: the input is typed into the
// apogee box and the heading box, the guidance flies a few frames towards those targets while
// the display shows them, and the same text is then typed into the launcher-name box. The
// scenario saved then must load back to the same state: the typed targets with it.
#include "fuzz_home.h"
#include "runtime/error.h"
#include "support/frames.h"
#include "support/mfd_pilot.h"
#include "support/names.h"
#include "support/scenario_text.h"

namespace {

constexpr int kFrames = 3;
constexpr int kFirstListed = 0;  // the first launcher on the selection page

// A core vessel 60 km up in its pitch programme, boosters and fairing gone, autopilot engaged,
// and a booster that is not a launcher.
const std::string kScenario = support::Scenario(
    support::FlyingShip("Arvex1", support::kCoreClass, "6431000 0 0", "1200 0 2400",
                        "  AROT 0 -60 0\n  PRPLEVEL 0:0.6 1:0.6\n"
                        "  FC_Config 250000.000000 90.000000 1 1 35.000000\n"
                        "  FC_State 2 150.000000 10.000000\n"
                        "  LV_State 0 1 0.500000\n  Fairing 0 0\n") +
        support::FlyingShip("Arvex1-LRB1", support::kBoosterClass, "6400000 0 100", "800 0 1000"),
    "Arvex1");

// Types the text into the box the button opens; a box that refuses it is closed by Escape.
void typeInto(int button, std::string_view text) {
    support::Press(button);
    sim::ui::InputBoxService& box = support::Box();
    if (!box.isOpen()) return;
    if (!box.enter(text)) box.cancel();
    support::Mfds().refresh();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    auto simulation = fuzz::startSimulation({support::kMfdPlugin});
    try {
        simulation->loadScenarioText(kScenario, "fuzz-mfd.scn");
        support::Open(*simulation->findVessel("Arvex1"));
        support::Press(kFirstListed);
        typeInto(support::kAPA, text);
        typeInto(support::kHDG, text);
        for (int i = 0; i < kFrames; ++i) simulation->step(support::kFrame);
        support::Press(support::kSEL);
        typeInto(support::kENT, text);
        support::Draw();
    } catch (const sim::Error& e) {
        fuzz::fail("the MFD session failed", e.what());
    }
    fuzz::expectSaveLoadsBack(simulation, {support::kMfdPlugin});
    return 0;
}
