// The simulator folder every fuzz target runs in: a temporary tree of the process's own
// (support/temporary_tree.h) that sees the built modules, holds copies of the shipped vessel
// classes, scenarios and preferences file and the fuzzed class configurations, and is the
// current directory, as the host's installation folder is for the real modules. Inputs never
// write into the built tree, so targets can run beside the tests that read it.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/simulation.h"
#include "support/temporary_tree.h"

namespace fuzz {

class Home {
  public:
    // Created on first use; removed when the process ends.
    static Home& instance();
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

    const std::filesystem::path& root() const { return tree_.root(); }
    // Replaces a file below the folder (e.g. "Arvex_Prefs.ini", "Config/Fuzz/Fuzzed.cfg").
    void write(const std::filesystem::path& relative, std::string_view content) const;

  private:
    Home();
    support::TemporaryTree tree_;
};

// A simulation in the fuzz folder with the given plug-ins loaded and its warnings dropped:
// bad input is expected, and only a crash, a sanitizer report or a broken promise counts.
std::unique_ptr<sim::Simulation> startSimulation(std::initializer_list<const char*> plugins = {});

// The input as text.
std::string_view asText(const unsigned char* data, std::size_t size);

// The promise every save makes: loaded into a new simulation with the same plug-ins, it is the
// state it was saved from, so saved again at once it is the same text. Saves the simulation,
// ends it and leaves the reloaded one in its place; reports a finding when the promise breaks.
void expectSaveLoadsBack(std::unique_ptr<sim::Simulation>& simulation,
                         std::initializer_list<const char*> plugins = {});

// Reports a broken promise of the host with the text at fault and aborts, which the fuzzer
// records as a finding with the input that caused it.
[[noreturn]] void fail(std::string_view what, std::string_view detail);

}  // namespace fuzz
