/*
 * Runs the simulator in a scratch folder of the test's own and collects its exit code, standard
 * output and standard error from files there. run quotes each argument and hands the command line
 * to shell, which changes into the folder, exports ARVEX_TREE and ARVEX_SIM and sends the two
 * outputs to program.out and program.err. start does much the same with fork and execv and returns
 * at once; finish must then be given that process id to reap it and read the same two files.
 * waitFor polls a file the running program writes, and the free helpers pick vessels and lines out
 * of what was read.
 */
#include "program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "support/built_tree.h"

namespace fs = std::filesystem;

namespace apptest {

namespace {

// Wraps a word in single quotes so the shell takes it literally; each quote inside closes the
// quoting, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The folder's name: the test's, so that a folder left behind tells whose it was.
std::string scratchName() {
    // Outside a running test there is no test info, and the folder is then named after "setup".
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
    // Left in double quotes so the shell expands the variable that shell() exports, not this
    // process.
    std::string commandLine = "\"$ARVEX_SIM\"";
    for (const std::string& arg : args) commandLine += " " + shellQuoted(arg);
    return shell(commandLine);
}

ProgramResult Scratch::shell(const std::string& commandLine) const {
    // The user's command line runs in a subshell, so the redirections catch the output of every
    // command in it, and a failed cd or export skips the program.
    const std::string command =
        "cd " + shellQuoted(path().string()) +
        " && export ARVEX_TREE=" + shellQuoted(support::BuiltTree().string()) +
        " ARVEX_SIM=" + shellQuoted(ARVEX_SIM_PROGRAM) + " && (" + commandLine +
        ") > program.out 2> program.err";
    const int status = std::system(command.c_str());
    ProgramResult result;
    // A program ended by a signal has no exit status and is reported as -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Both files are read back from the folder, so an earlier run's output there is overwritten by
    // this one.
    result.out = read("program.out");
    result.err = read("program.err");
    return result;
}

pid_t Scratch::start(const std::vector<std::string>& args) const {
    std::vector<std::string> words = {ARVEX_SIM_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    // The paths and the tree are made into strings before the fork, so the child only copies them.
    const std::string out = (path() / "program.out").string(),
                      err = (path() / "program.err").string(), folder = path().string();
    const std::string tree = support::BuiltTree().string();
    const pid_t child = fork();
    // The parent returns the child's id here; a failed fork's -1 also returns here.
    if (child != 0) return child;
    // The child: only calls a forked process may make until it runs the program.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Any failure to redirect, change folder or set the tree ends the child with 127, which finish
    // then reports as the exit code, as it does when execv fails.
    if (outFd < 0 || errFd < 0 || dup2(outFd, STDOUT_FILENO) < 0 ||
        dup2(errFd, STDERR_FILENO) < 0 || chdir(folder.c_str()) != 0 ||
        setenv("ARVEX_TREE", tree.c_str(), 1) != 0)
        _exit(127);
    // execv takes no search path: argv[0] must be the program's full path.
    execv(argv[0], argv.data());
    _exit(127);
}

ProgramResult Scratch::finish(pid_t program) const {
    int status = 0;
    // Blocks until the child started by start ends; without this call the child is never reaped.
    waitpid(program, &status, 0);
    ProgramResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = read("program.out");
    result.err = read("program.err");
    return result;
}

bool Scratch::waitFor(const std::string& name, const std::string& text,
                      std::chrono::seconds limit) const {
    // The deadline is checked only after a miss, so the file is looked at at least once even with
    // a zero limit.
    const auto end = std::chrono::steady_clock::now() + limit;
    // The started program makes the file itself, maybe after the first look.
    const auto shows = [&] {
        // The existence check comes first because read would fail on a file the program has not
        // made yet.
        return std::filesystem::exists(path() / name) && read(name).find(text) != std::string::npos;
    };
    while (!shows()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // Polls every 10 ms until the text shows or the limit passes.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::vector<std::string> Scratch::temporaries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path())) {
        const std::string name = entry.path().filename().string();
        // Directory entries always have a file name, so front() has a character to read.
        if (name.front() == '.') names.push_back(name);
    }
    return names;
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
    // Records a failure but lets the test go on with an empty object; a later at() on it throws
    // instead of reading a stray vessel.
    ADD_FAILURE() << "no vessel " << name << " in the state dump";
    static const nlohmann::json none = nlohmann::json::object();
    return none;
}

std::vector<std::string> linesWith(const std::string& text, const std::string& needle) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A last line without a newline is still looked at.
    for (std::string line; std::getline(in, line);) {
        if (line.find(needle) != std::string::npos) lines.push_back(line);
    }
    return lines;
}

}  // namespace apptest
