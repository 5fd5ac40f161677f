// Runs the arvex-sim program as a user does, in a scratch folder of its own, and reads what it
// wrote.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temporary_folder.h"

namespace apptest {

struct ProgramResult {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// A scratch folder removed with the object; the program starts in it.
class Scratch {
  public:
    Scratch();

    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path operator/(const std::string& name) const { return path() / name; }
    void write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;
    nlohmann::json readJson(const std::string& name) const;

    // `arvex-sim <args>` started in this folder with the test's runtime tree.
    ProgramResult run(const std::vector<std::string>& args) const;
    // A shell command line started in this folder, with the program in $ARVEX_SIM and the
    // test's runtime tree in $ARVEX_TREE.
    ProgramResult shell(const std::string& commandLine) const;
    // The same, left running: its process id. Its outputs go to program.out and program.err.
    pid_t start(const std::vector<std::string>& args) const;
    // Waits for a program start() began to end.
    ProgramResult finish(pid_t program) const;
    // Waits until the file holds `text` (a line of the flight log, say); false after `limit`.
    bool waitFor(const std::string& name, const std::string& text,
                 std::chrono::seconds limit = std::chrono::seconds(120)) const;
    // Names in this folder starting with a dot: what a writer builds beside its target.
    std::vector<std::string> temporaries() const;

  private:
    support::TemporaryFolder folder_;
};

// The demo's pilot script from the source tree.
std::filesystem::path demoScript();

// The vessel of that name in a state dump; fails the test when it is not there.
const nlohmann::json& vesselIn(const nlohmann::json& state, const std::string& name);
bool hasVessel(const nlohmann::json& state, const std::string& name);

// Lines of `text` that hold `needle`.
std::vector<std::string> linesWith(const std::string& text, const std::string& needle);

}  // namespace apptest
