// The scenario reader, fed through the real host with the real modules: the input is loaded as
// a scenario file, so the host's block and default-line parsers and every module's own line
// parser read it; the vessels it makes fly two frames and are saved, and what the host saved
// must load back to the same state. Text that is not a scenario at all is refused before a
// simulation starts.

#include "files/scenario_file.h"
#include "fuzz_home.h"
#include "runtime/error.h"
#include "support/frames.h"

namespace {

constexpr int kFrames = 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    try {
        sim::ScenarioFile::parse(text, "fuzz.scn");
    } catch (const sim::Error&) {
        return 0;
    }
    auto simulation = fuzz::startSimulation();
    try {
        simulation->loadScenarioText(text, "fuzz.scn");
        for (int i = 0; i < kFrames; ++i) simulation->step(support::kFrame);
    } catch (const sim::Error&) {
        return 0;  // bad input, reported as such
    }
    fuzz::expectSaveLoadsBack(simulation);
    return 0;
}
