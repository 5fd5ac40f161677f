#include "program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "support/built_tree.h"

namespace fs = std::filesystem;

namespace apptest {

namespace {

std::string shellQuoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The folder's name: the test's, so that a folder left behind tells whose it was.
std::string scratchName() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test != nullptr ? test->name() : "setup";
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests: "Sweep/3"
    return "arvex-app-" + name;
}

}  // namespace

Scratch::Scratch() : folder_(scratchName()) {}

void Scratch::write(const std::string& name, const std::string& text) const {
    support::WriteFile(path() / name, text);
}

std::string Scratch::read(const std::string& name) const {
    return support::ReadFile(path() / name);
}

nlohmann::json Scratch::readJson(const std::string& name) const {
    return nlohmann::json::parse(read(name));
}

ProgramResult Scratch::run(const std::vector<std::string>& args) const {
    std::string commandLine = "\"$ARVEX_SIM\"";
    for (const std::string& arg : args) commandLine += " " + shellQuoted(arg);
    return shell(commandLine);
}

ProgramResult Scratch::shell(const std::string& commandLine) const {
    const std::string command =
        "cd " + shellQuoted(path().string()) +
        " && export ARVEX_TREE=" + shellQuoted(support::BuiltTree().string()) +
        " ARVEX_SIM=" + shellQuoted(ARVEX_SIM_PROGRAM) + " && (" + commandLine +
        ") > program.out 2> program.err";
    const int status = std::system(command.c_str());
    ProgramResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = read("program.out");
    result.err = read("program.err");
    return result;
}

fs::path demoScript() {
    return support::SourceTree() / "scripts" / "arvex-launch.script";
}

bool hasVessel(const nlohmann::json& state, const std::string& name) {
    for (const auto& v : state.at("vessels")) {
        if (v.at("name") == name) return true;
    }
    return false;
}

const nlohmann::json& vesselIn(const nlohmann::json& state, const std::string& name) {
    for (const auto& v : state.at("vessels")) {
        if (v.at("name") == name) return v;
    }
    ADD_FAILURE() << "no vessel " << name << " in the state dump";
    static const nlohmann::json none = nlohmann::json::object();
    return none;
}

std::vector<std::string> linesWith(const std::string& text, const std::string& needle) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find(needle) != std::string::npos) lines.push_back(line);
    }
    return lines;
}

}  // namespace apptest
