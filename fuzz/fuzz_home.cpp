#include "fuzz_home.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "runtime/error.h"
#include "support/built_tree.h"
#include "support/simulation_start.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

// Keeps every module of the tree loaded for the life of the process. The host loads and
// unloads its modules with every simulation, and each unload costs more than the rest of a
// deep target's input (its exit handlers, the sanitizer's bookkeeping); a module that stays
// loaded is also one whose coverage the fuzzer can follow. The host still runs InitModule and
// ExitModule for each simulation, as it would with a fresh load.
void pinModules(const fs::path& modules) {
    for (const auto& entry : fs::recursive_directory_iterator(modules)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".so") continue;
        if (dlopen(entry.path().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE) == nullptr)
            throw std::runtime_error(std::string("cannot load module: ") + dlerror());
    }
}

}  // namespace

Home& Home::instance() {
    static Home home;
    return home;
}

Home::Home()
    : tree_("fuzz",
            support::kModules | support::kClasses | support::kPreferences | support::kScenarios) {
    pinModules(support::BuiltTree() / "Modules");
}

void Home::write(const fs::path& relative, std::string_view content) const {
    tree_.Write(relative, content);
}

std::unique_ptr<sim::Simulation> startSimulation(std::initializer_list<const char*> plugins) {
    return support::StartSimulation(Home::instance().root(), {plugins.begin(), plugins.end()},
                                    [](const std::string&) {});
}

std::string_view asText(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

namespace {

// The first line where the two texts differ, from each, and the whole save.
std::string firstDifference(const std::string& saved, const std::string& again) {
    std::size_t at = 0;
    while (at < saved.size() && at < again.size() && saved[at] == again[at]) ++at;
    const auto line = [&](const std::string& text) {
        const std::size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        return text.substr(from, text.find('\n', from) - from);
    };
    return "saved:    " + line(saved) + "\nreloaded: " + line(again) + "\n\n" + saved;
}

}  // namespace

void expectSaveLoadsBack(std::unique_ptr<sim::Simulation>& simulation,
                         std::initializer_list<const char*> plugins) {
    const std::string saved = simulation->saveScenarioText();
    simulation.reset();
    simulation = startSimulation(plugins);
    try {
        simulation->loadScenarioText(saved, "saved.scn");
    } catch (const sim::Error& e) {
        fail(std::string("a scenario the host saved does not load again: ") + e.what(), saved);
    }
    const std::string again = simulation->saveScenarioText();
    if (again != saved)
        fail("a scenario the host saved loads back to another state",
             firstDifference(saved, again));
}

void fail(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "FINDING: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

}  // namespace fuzz

// Under libFuzzer the folder is made, and the modules loaded, before the first input, so that
// the fuzzer counts the modules' coverage from the start.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Home::instance();
    return 0;
}
