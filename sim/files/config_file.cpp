/*
 * Loads a class configuration file into a list of trimmed, comment-free lines and answers item
 * lookups against that list. parse stops keeping lines at END_PARSE, so nothing after it can be
 * found. find scans the list in order and takes the first "item = value" line. Each typed reader
 * converts that text and yields nullopt when the item is missing or the text does not convert.
 */
#include "files/config_file.h"

#include <cstdio>

#include "files/text.h"
#include "files/text_file.h"
#include "runtime/error.h"

namespace sim {

ConfigFile ConfigFile::load(const std::string& path) {
    return parse(readTextFile(path, "configuration file"), path);
}

ConfigFile ConfigFile::parse(std::string_view content, std::string path) {
    ConfigFile file;
    file.path_ = std::move(path);
    // Once set, every later line is skipped, including further END_PARSE lines. The marker itself
    // is not stored.
    bool ended = false;
    // A file saved by a Windows editor starts with a byte order mark, which is not its text.
    text::forEachLine(text::withoutByteOrderMark(content), [&](std::string_view raw) {
        if (ended) return;
        const std::string_view line = text::trim(text::stripComment(raw));
        if (text::equalsNoCase(line, "END_PARSE")) {
            ended = true;
            return;
        }
        // Empty lines are kept as well. block skips them, and find passes over them because they
        // hold no '='.
        file.lines_.emplace_back(line);
    });
    return file;
}

// The first line equal to begin opens the block, and the first line equal to end after it closes
// it. Without a closing line the block runs to the last kept line. Only the first such block is
// ever returned.
std::vector<std::string> ConfigFile::block(std::string_view begin, std::string_view end) const {
    std::vector<std::string> inside;
    bool in = false;
    for (const std::string& line : lines_) {
        if (!in) {
            in = text::equalsNoCase(line, begin);
        } else if (text::equalsNoCase(line, end)) {
            break;
        } else if (!line.empty()) {
            inside.push_back(line);
        }
    }
    return inside;
}

std::optional<std::string> ConfigFile::find(std::string_view item) const {
    for (const std::string& line : lines_) {
        // The item is the text before the first '=', so a value may itself contain '='.
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (text::equalsNoCase(text::trim(std::string_view(line).substr(0, eq)), item)) {
            return std::string(text::trim(std::string_view(line).substr(eq + 1)));
        }
    }
    return std::nullopt;
}

std::optional<std::string> ConfigFile::readString(std::string_view item) const {
    auto value = find(item);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

std::optional<double> ConfigFile::readFloat(std::string_view item) const {
    const auto value = find(item);
    double d = 0.0;
    // sscanf reads a leading number and ignores whatever follows, so "2.5 kg" gives 2.5. An empty
    // value fails and gives nullopt.
    if (!value || std::sscanf(value->c_str(), "%lf", &d) != 1) return std::nullopt;
    return d;
}

std::optional<int> ConfigFile::readInt(std::string_view item) const {
    const auto value = find(item);
    int i = 0;
    // %d stops at the first non-digit, so "3.9" gives 3.
    if (!value || std::sscanf(value->c_str(), "%d", &i) != 1) return std::nullopt;
    return i;
}

std::optional<bool> ConfigFile::readBool(std::string_view item) const {
    const auto value = find(item);
    if (!value) return std::nullopt;
    // Only the start is compared, so "TRUE" and "trueish" both read as true. Any other text gives
    // nullopt rather than false.
    if (text::startsWithNoCase(*value, "true")) return true;
    if (text::startsWithNoCase(*value, "false")) return false;
    return std::nullopt;
}

// Exactly count numbers are read. Fewer give nullopt, and extra ones are ignored. A count of 0
// gives an empty vector for any item that is present.
std::optional<std::vector<double>> ConfigFile::readNumbers(std::string_view item,
                                                           std::size_t count) const {
    const auto value = find(item);
    if (!value) return std::nullopt;
    std::istringstream in(*value);
    std::vector<double> numbers(count);
    for (double& d : numbers) {
        if (!(in >> d)) return std::nullopt;
    }
    return numbers;
}

}  // namespace sim
