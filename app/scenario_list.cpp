/*
 * Lists the scenarios under a runtime tree's Scenarios folder. Every .scn file at any depth is
 * named by its path relative to that folder, with forward slashes and no extension. The names are
 * sorted, and each is followed by the description parsed from its file, wrapped into indented
 * lines.
 */
#include "scenario_list.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "files/scenario_file.h"
#include "runtime/error.h"

namespace fs = std::filesystem;

namespace app {

namespace {

constexpr std::size_t kTextWidth = 76;  // of the indented description: 80 with the indent
constexpr const char* kIndent = "    ";

// Words of `text` filled into lines of at most kTextWidth characters.
std::string wrapped(const std::string& text) {
    std::istringstream words(text);
    std::string out, line;
    for (std::string word; words >> word;) {
        // A word is never split, so one longer than kTextWidth gets a line of its own. A
        // 70-character line meeting an 8-letter word gives 70 + 1 + 8 = 79 > 76, and the line is
        // flushed first.
        if (!line.empty() && line.size() + 1 + word.size() > kTextWidth) {
            out += kIndent + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) out += kIndent + line + "\n";
    return out;
}

std::string description(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    try {
        const sim::ScenarioFile scenario = sim::ScenarioFile::parse(text.str(), file.string());
        std::string joined;
        // The trailing space left by the join does no harm, because wrapped splits on whitespace.
        for (const std::string& line : scenario.description) joined += line + " ";
        return joined.find_first_not_of(' ') == std::string::npos ? "(no description)" : joined;
    } catch (const sim::Error& e) {
        return std::string("(cannot be read: ") + e.what() + ")";
    }
}

}  // namespace

std::string scenarioList(const fs::path& tree) {
    const fs::path folder = tree / "Scenarios";
    std::vector<std::pair<std::string, fs::path>> scenarios;  // name, file
    std::error_code ec;
    // The error_code overloads end the loop on a folder that cannot be opened or a failed step,
    // and the error is reported just below.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".scn") continue;
        fs::path name = it->path().lexically_relative(folder);
        scenarios.emplace_back(name.replace_extension().generic_string(), it->path());
    }
    if (ec)
        throw sim::Error("cannot list the scenarios in " + folder.string() + ": " + ec.message());
    // Pairs sort by name first, so the file path only orders entries with equal names.
    std::sort(scenarios.begin(), scenarios.end());
    std::string out = "Scenarios in " + folder.string() + " (arvex-sim run \"<name>\"):\n";
    if (scenarios.empty()) return out + "  none\n";
    for (const auto& [name, file] : scenarios)
        out += "\n" + name + "\n" + wrapped(description(file));
    return out;
}

}  // namespace app
